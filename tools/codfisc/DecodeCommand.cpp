#include "DecodeCommand.h"

#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "Windows1252.h"

#include <cstdio>

namespace tessiora {

DecodeCommand::DecodeCommand(QtSession& session, const Streams& streams)
    : Command(streams)
    , m_places(session)
{}

std::string_view DecodeCommand::usage() const
{
    return "codfisc decode [--archivio FILE] CODICE\n"
           "codfisc decode [--archivio FILE] < righe\n"
           "    un codice per riga; stampa data di nascita, sesso, codice catastale,\n"
           "    luogo di nascita, provincia ed esito\n";
}

void DecodeCommand::appendPlace(std::string& out)
{
    out.push_back('\t');
    const PlaceDirectory::Place* place =
        m_reading.placeSound ? m_places.placeOfCode(m_reading.cadastralCode) : nullptr;
    if (place != nullptr)
        out.append(place->name).append("\t").append(place->province);
    else
        out.push_back('\t');
    // The code is read all the same; without the database only the place's
    // name and province stay empty, and the user is told once.
    if (m_places.unavailable() && !m_warned) {
        std::fprintf(m_io.err, "codfisc: %s Luogo di nascita e provincia restano vuoti.\n",
                     m_places.error().c_str());
        m_warned = true;
    }
}

bool DecodeCommand::decode(std::string_view code, std::string& out)
{
    m_scratch.clear();
    AppendUtf8AsWindows1252(code, m_scratch);
    ReadFiscalCode(m_scratch, m_reading);
    if (m_reading.readable) {
        AppendWindows1252AsUtf8(m_reading.dateText, out);
        out.append("\t").push_back(m_reading.sex);
        out.append("\t");
        AppendWindows1252AsUtf8(m_reading.cadastralCode, out);
        appendPlace(out);
    } else {
        out.append("\t\t\t\t");
    }
    if (m_reading.valid) {
        out.append("\tvalido");
    } else {
        out.append("\tnon valido: ");
        AppendWindows1252AsUtf8(m_reading.reason, out);
    }
    return m_reading.valid;
}

int DecodeCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    if (positional.size() > 1)
        return usageError("decode vuole un solo codice");
    if (options.has("--archivio") && !m_places.openFile(options.value("--archivio")))
        return failure(m_places.error());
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
