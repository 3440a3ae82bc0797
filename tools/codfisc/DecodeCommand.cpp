#include "DecodeCommand.h"

#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "Utf8Check.h"
#include "Windows1252.h"

#include <cstdio>

namespace tessiora {

namespace {

// "d/MM/yy", as the extraction page shows a sound date.
void appendDate(const CodeFields& fields, std::string& out)
{
    const int day = fields.dayNumber;
    char text[8];
    std::size_t length = 0;
    if (day >= 10)
        text[length++] = static_cast<char>('0' + day / 10);
    text[length++] = static_cast<char>('0' + day % 10);
    text[length++] = '/';
    text[length++] = static_cast<char>('0' + fields.month / 10);
    text[length++] = static_cast<char>('0' + fields.month % 10);
    text[length++] = '/';
    text[length++] = fields.year[0];
    text[length++] = fields.year[1];
    out.append(text, length);
}

} // namespace

DecodeCommand::DecodeCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_places(programPath)
{}

std::string_view DecodeCommand::usage() const
{
    return "codfisc decode [--archivio FILE] CODICE\n"
           "codfisc decode [--archivio FILE] < righe\n"
           "    un codice per riga; stampa data di nascita, sesso, codice catastale,\n"
           "    luogo di nascita, provincia ed esito\n";
}

bool DecodeCommand::appendPlace(const CodeFields& fields, std::string& out)
{
    const Place* place = fields.placeSound ? m_places.placeOfCode(fields.cadastralCode()) : nullptr;
    if (place != nullptr) {
        out.push_back('\t');
        out.append(place->name).push_back('\t');
        out.append(place->province);
        return true;
    }
    out.append("\t\t");
    // The code is read all the same; without the archive only the place's
    // name and province stay empty, and the user is told once.
    if (m_places.unavailable()) {
        if (!m_warned) {
            std::fprintf(m_io.err, "codfisc: %s Luogo di nascita e provincia restano vuoti.\n",
                         m_places.error().c_str());
            m_warned = true;
        }
        return true;
    }
    return false;
}

void DecodeCommand::appendVerdict(const CodeFault& fault, bool placeKnown, std::string& out)
{
    if (fault.kind == CodeFault::Kind::None) {
        // The code's form is right whatever the archive says: scripts that
        // look for "valido" at the start keep working.
        out.append(placeKnown ? "\tvalido" : "\tvalido (luogo non in archivio)");
        return;
    }
    out.append("\tnon valido: ").append(describe(fault));
}

bool DecodeCommand::decode(std::string_view code, std::string& out)
{
    std::string_view text = code;
    if (!isAscii(code)) {
        if (const std::size_t bad = invalidUtf8Position(code); bad != 0) {
            CodeFault fault;
            fault.kind = CodeFault::Kind::InvalidUtf8;
            fault.position = static_cast<int>(bad);
            out.append("\t\t\t\t");
            appendVerdict(fault, true, out);
            return false;
        }
        m_scratch.clear();
        AppendUtf8AsWindows1252(code, m_scratch);
        text = m_scratch;
    }
    const CodeFields fields = readCode(text);
    bool placeKnown = true;
    if (fields.readable) {
        // Date and sex both come from the day field: shown only when the date is sound, as the window does.
        if (fields.dateSound) {
            appendDate(fields, out);
            out.push_back('\t');
            out.push_back(fields.sex);
        } else {
            out.push_back('\t');
        }
        out.push_back('\t');
        AppendWindows1252AsUtf8(fields.cadastralCode(), out);
        placeKnown = appendPlace(fields, out);
    } else {
        out.append("\t\t\t\t");
    }
    appendVerdict(fields.fault, placeKnown, out);
    return fields.valid();
}

int DecodeCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    if (positional.size() > 1)
        return usageError("decode vuole un solo codice");
    if (const auto status = useArchive(options, m_places))
        return *status;
    if (positional.empty())
        return runBulk();
    std::string out;
    const bool valid = decode(positional.front(), out);
    std::fprintf(m_io.out, "%s\n", out.c_str());
    return valid ? Success : Failure;
}

int DecodeCommand::runBulk()
{
    LineReader reader(m_io.in);
    OutputWriter writer(m_io.out);
    std::string_view line;
    bool tooLong = false;
    bool allValid = true;
    while (reader.next(line, tooLong)) {
        std::string& out = writer.buffer();
        if (tooLong) {
            out.append("\t\t\t\t\t\tnon valido: riga troppo lunga");
            allValid = false;
        } else {
            out.append(line).push_back('\t');
            allValid = decode(line, out) && allValid;
        }
        writer.endLine();
    }
    return finishBulk(reader, writer, allValid);
}

} // namespace tessiora
