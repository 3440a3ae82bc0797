#include "EncodeCommand.h"

#include "FieldLines.h"
#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "Utf8Check.h"

#include <array>

namespace tessiora {

EncodeCommand::EncodeCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_places(programPath)
    , m_encoder(m_places, PersonEncoder::today())
{}

std::string_view EncodeCommand::usage() const
{
    return "codfisc encode [--archivio FILE] COGNOME NOME SESSO DATA LUOGO\n"
           "    SESSO M o F, DATA AAAA-MM-GG, LUOGO codice catastale (H501) o nome del comune\n"
           "    o dello stato estero, con la provincia tra parentesi se il nome è di più\n"
           "    comuni (\"Castro (LE)\")\n"
           "codfisc encode [--archivio FILE] < righe\n"
           "    una persona per riga, i cinque campi separati da tabulazioni\n";
}

void EncodeCommand::warn(std::size_t line, const std::string& message)
{
    if (line > 0)
        std::fprintf(m_io.err, "codfisc: riga %zu: %s\n", line, message.c_str());
    else
        std::fprintf(m_io.err, "codfisc: %s\n", message.c_str());
}

bool EncodeCommand::encode(std::span<const std::string_view, FieldCount> fields, std::size_t line,
                           std::string& out, std::string& reason)
{
    const PersonEncoder::Result result = m_encoder.encode(fields, out, reason);
    if (!result.ok)
        return false;
    const PlaceAnswers::Outcome& place = result.place;
    if (place.place == nullptr && !m_warnedUnchecked) {
        warn(0, m_places.error() + " I codici catastali non sono verificati.");
        m_warnedUnchecked = true;
    }
    if (place.place != nullptr && !place.existed) {
        std::string message = "attenzione: ";
        PlaceAnswers::appendLifetime(*place.place, message);
        message.append(": non esisteva il ").append(fields[3]).append("; il codice è scritto lo stesso");
        warn(line, message);
    }
    return true;
}

int EncodeCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    if (!positional.empty() && positional.size() != FieldCount)
        return usageError("encode vuole cinque argomenti");
    if (const auto status = useArchive(options, m_places))
        return *status;
    if (positional.empty())
        return runBulk();
    std::string out;
    m_reason.clear();
    for (const std::string_view field : positional) {
        if (invalidUtf8Position(field) != 0)
            return failure("gli argomenti non sono testo UTF-8 valido");
    }
    if (!encode(std::span<const std::string_view, FieldCount>(positional.data(), FieldCount), 0, out,
                m_reason))
        return failure(m_reason);
    std::fprintf(m_io.out, "%s\n", out.c_str());
    return Success;
}

int EncodeCommand::runBulk()
{
    LineReader reader(m_io.in);
    OutputWriter writer(m_io.out);
    const bool allGood = runFieldLines<FieldCount>(
        reader, writer, m_reason,
        [this](std::span<const std::string_view, FieldCount> fields, std::size_t number, std::string& out,
               std::string& reason) {
            return encode(fields, number, out, reason) ? LineOutcome::Good : LineOutcome::Error;
        });
    return finishBulk(reader, writer, allGood);
}

} // namespace tessiora
