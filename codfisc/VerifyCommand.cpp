/*
 * Runs the verifica subcommand in two modes: six positional arguments check one code against one
 * person, while no arguments read tab-separated lines from the input stream. Both modes go through
 * verify, which has the embedded encode command compose the person's code and then hands the given
 * code and that person to appendVerification. The single check's verdict becomes the exit status;
 * in bulk mode runFieldLines and finishBulk decide it over all lines.
 */
#include "VerifyCommand.h"

#include "CodeVerdict.h"
#include "FieldLines.h"
#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "Utf8Check.h"

#include <array>
#include <cstdio>

namespace tessiora {

VerifyCommand::VerifyCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_encoder(programPath, streams)
{}

std::string_view VerifyCommand::usage() const
{
    return "codfisc verifica [--archivio FILE] CODICE COGNOME NOME SESSO DATA LUOGO\n"
           "    confronta il codice con i dati della persona (come per encode), omocodici\n"
           "    compresi; stampa «corrisponde», oppure «non corrisponde» e le parti diverse\n"
           "codfisc verifica [--archivio FILE] < righe\n"
           "    un codice e una persona per riga, i sei campi separati da tabulazioni\n";
}

VerifyCommand::Result VerifyCommand::verify(std::span<const std::string_view, FieldCount> fields,
                                            std::size_t line, std::string& out, std::string& reason)
{
    m_dataCode.clear();
    Person person;
    // subspan<1> drops the code in fields[0], leaving the five person fields encode takes; when
    // encode fails, a null person is passed on and reason holds why.
    const bool composed = m_encoder.encode(fields.subspan<1>(), line, m_dataCode, reason, &person);
    // Mismatch falls through to the return below, as would any other verdict value.
    switch (appendVerification(fields[0], composed ? &person : nullptr, out)) {
    case VerifyVerdict::Match:
        return Result::Match;
    case VerifyVerdict::Mismatch:
        break;
    case VerifyVerdict::InvalidData:
        return Result::InvalidData;
    }
    return Result::Mismatch;
}

int VerifyCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    // Either no argument, which means bulk input, or exactly FieldCount; five or seven arguments
    // are a usage error.
    if (!positional.empty() && positional.size() != FieldCount)
        return usageError("verifica vuole sei argomenti");
    // The archive is applied before the mode is chosen, so both modes resolve places through it.
    if (const auto status = useArchive(options, m_encoder.places()))
        return *status;
    if (positional.empty())
        return runBulk();
    // Single mode checks UTF-8 here, before any work; a result of 0 from invalidUtf8Position means
    // no bad byte.
    for (const std::string_view field : positional) {
        if (invalidUtf8Position(field) != 0)
            return failure("gli argomenti non sono testo UTF-8 valido");
    }
    std::string out;
    m_reason.clear();
    const Result result = verify(std::span<const std::string_view, FieldCount>(positional.data(), FieldCount),
                                 0, out, m_reason);
    // For InvalidData only the reason is reported; nothing is printed on standard output.
    if (result == Result::InvalidData)
        return failure(m_reason);
    std::fprintf(m_io.out, "%s\n", out.c_str());
    return result == Result::Match ? Success : Failure;
}

int VerifyCommand::runBulk()
{
    LineReader reader(m_io.in);
    OutputWriter writer(m_io.out);
    const bool allMatch =
        runFieldLines<FieldCount>(reader, writer, m_reason,
                                  [this](std::span<const std::string_view, FieldCount> fields,
                                         std::size_t number, std::string& out, std::string& reason) {
                                      // A line whose data give no code counts as an error, not as
                                      // a mismatch.
                                      switch (verify(fields, number, out, reason)) {
                                      case Result::Match:
                                          return LineOutcome::Good;
                                      case Result::Mismatch:
                                          return LineOutcome::Bad;
                                      case Result::InvalidData:
                                          break;
                                      }
                                      return LineOutcome::Error;
                                  });
    return finishBulk(reader, writer, allMatch);
}

} // namespace tessiora
