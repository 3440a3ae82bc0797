/*
 * Implements "codfisc verifica": it composes a code from a person's data with the encoder and
 * compares it with the code given. run parses options and opens an explicitly named database
 * first. It then checks the six positional arguments once, or hands standard input to runBulk,
 * which reads one tab-separated person per line. verify is shared by both paths: it reports Match,
 * Mismatch or InvalidData and appends the Italian text to the caller's buffer. m_dataCode is a
 * member buffer reused for every line.
 */
#include "VerifyCommand.h"

#include "LineReader.h"
#include "Omocodes.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "TabFields.h"
#include "Verification.h"

#include <array>
#include <cstdio>

namespace tessiora {

namespace {

void appendInvalidCode(const CodeFault& fault, std::string& out)
{
    out.append("non valido: ").append(describe(fault));
}

} // namespace

VerifyCommand::VerifyCommand(QtSession& session, const Streams& streams)
    : Command(streams)
    , m_encoder(session, streams)
{}

std::string_view VerifyCommand::usage() const
{
    return "codfisc verifica [--archivio FILE] CODICE COGNOME NOME SESSO DATA LUOGO\n"
           "    confronta il codice con i dati della persona (come per encode), omocodici\n"
           "    compresi; stampa «corrisponde», oppure «non corrisponde» e le parti diverse\n"
           "codfisc verifica [--archivio FILE] < righe\n"
           "    un codice e una persona per riga, i sei campi separati da tabulazioni\n";
}

// fields[0] is the code to check, and subspan<1>() passes the remaining data fields to the
// encoder.
VerifyCommand::Result VerifyCommand::verify(std::span<const std::string_view, FieldCount> fields,
                                            std::string& out)
{
    const std::string_view code = fields[0];
    m_dataCode.clear();
    const bool composed = m_encoder.encode(fields.subspan<1>(), m_dataCode);
    if (!composed) {
        // A code that is not valid is answered as such, whatever the data.
        FiscalCode base;
        // When the data cannot be composed but the code is itself malformed, the answer is about
        // the code and counts as a mismatch; otherwise the encoder's message is reported as
        // invalid data.
        if (const CodeFault fault = readBaseCode(code, base); fault.kind != CodeFault::Kind::None) {
            appendInvalidCode(fault, out);
            return Result::Mismatch;
        }
        out.append(m_dataCode);
        return Result::InvalidData;
    }
    FiscalCode dataCode;
    // Copies the first FiscalCode::Length characters of the composed code into the fixed-size
    // code.
    m_dataCode.copy(dataCode.bytes().data(), FiscalCode::Length);
    const Verification verification = tessiora::verify(code, dataCode);
    if (verification.matches()) {
        out.append("corrisponde");
        return Result::Match;
    }
    // The data composed fine, but the given code is malformed; this is reported the same way as in
    // the branch above.
    if (verification.outcome == Verification::Outcome::InvalidCode) {
        appendInvalidCode(verification.codeFault, out);
        return Result::Mismatch;
    }
    out.append("non corrisponde");
    for (const CodeDifference& difference : verification.differences())
        out.append("\t").append(describe(difference));
    return Result::Mismatch;
}

int VerifyCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    // No positional arguments means bulk input, exactly FieldCount means one check, and any other
    // count is a usage error.
    if (!positional.empty() && positional.size() != FieldCount)
        return usageError("verifica vuole sei argomenti");
    // The file is opened before either path, so a named file that cannot be used fails the command
    // before any line is read.
    if (options.has("--archivio") && !m_encoder.places().openFile(options.value("--archivio")))
        return failure(m_encoder.places().error());
    if (positional.empty())
        return runBulk();
    std::string out;
    const Result result =
        verify(std::span<const std::string_view, FieldCount>(positional.data(), FieldCount), out);
    // Invalid data exits through failure with the encoder's reason; otherwise the result is
    // printed, and only a match exits with Success.
    if (result == Result::InvalidData)
        return failure(out);
    std::fprintf(m_io.out, "%s\n", out.c_str());
    return result == Result::Match ? Success : Failure;
}

int VerifyCommand::runBulk()
{
    LineReader reader(m_io.in);
    OutputWriter writer(m_io.out);
    std::array<std::string_view, FieldCount> fields;
    std::string_view line;
    bool tooLong = false;
    bool allMatch = true;
    while (reader.next(line, tooLong)) {
        std::string& out = writer.buffer();
        // A line that is too long is not echoed; its output starts with a tab so the result still
        // sits in the second column.
        if (tooLong) {
            out.append("\tERRORE: riga troppo lunga");
            allMatch = false;
            writer.endLine();
            continue;
        }
        // Each output line echoes the input line and a tab, then the result or the error.
        out.append(line).push_back('\t');
        // splitTabFields returns the true field count, so a line with seven fields reports
        // "trovati 7".
        if (const std::size_t count = splitTabFields(line, fields); count != FieldCount) {
            out.append("ERRORE: servono 6 campi separati da tabulazioni, trovati ")
                .append(std::to_string(count));
            allMatch = false;
        } else {
            const std::size_t resultStart = out.size();
            const Result result = verify(fields, out);
            // The prefix is inserted after the echo, in front of the encoder's message.
            if (result == Result::InvalidData)
                out.insert(resultStart, "ERRORE: ");
            // Any mismatch or invalid line makes the bulk run fail, yet every later line is still
            // checked.
            allMatch = allMatch && result == Result::Match;
        }
        writer.endLine();
    }
    return finishBulk(reader, writer, allMatch);
}

} // namespace tessiora
