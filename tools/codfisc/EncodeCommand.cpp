/*
 * Composes a code for one person from five command-line fields, or for each tab-separated line of
 * standard input. run checks the options and the argument count, picks the archive, then either
 * calls encode once or hands encode to runFieldLines for the lines. encode checks in order:
 * control characters, sex, date, date not in the future, birthplace, then composition; the first
 * failure writes its reason and stops. Warnings go to the error stream: the one about unchecked
 * cadastral codes once per command, the one about a place that did not exist on the birth date for
 * each person concerned.
 */
#include "EncodeCommand.h"

#include "Composer.h"
#include "DateText.h"
#include "FieldLines.h"
#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "PlaceWording.h"
#include "SexText.h"
#include "Utf8Check.h"

#include <array>
#include <ctime>
#include <optional>
#include <utility>

namespace tessiora {

namespace {

// Today on the machine's calendar: no one is born after it.
Date today()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // If the local calendar cannot be read, today becomes the largest date, so no birth date is
    // refused as future.
    if (local == nullptr)
        return {9999, 12, 31};
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

void appendQuoted(std::string_view utf8, std::string& out)
{
    // User text is set between guillemets so that blanks at its ends stay visible in the message.
    out.append("«").append(utf8).append("»");
}

} // namespace

EncodeCommand::EncodeCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_places(programPath)
    , m_today(today())
{}

std::string_view EncodeCommand::usage() const
{
    return "codfisc encode [--archivio FILE] COGNOME NOME SESSO DATA LUOGO\n"
           "    SESSO M o F (o maschio, femmina), DATA GG/MM/AAAA o AAAA-MM-GG, LUOGO codice\n"
           "    catastale (H501) o nome del comune"
           " o dello stato estero, con la provincia tra parentesi\n"
           "    se il nome è di più comuni (\"Castro (LE)\")\n"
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
    // A control character is never part of a name: refused, not dropped,
    // so that a damaged line does not pass as someone's code.
    constexpr std::array<std::pair<std::size_t, const char*>, 3> named = {
        {{0, "il cognome"}, {1, "il nome"}, {4, "il luogo di nascita"}}};
    for (const auto& [field, what] : named) {
        // A nonzero result means a control character was found, and that position is what the
        // reason reports.
        if (const std::size_t at = controlCharacterPosition(fields[field]); at != 0) {
            reason.append(what)
                .append(" contiene un carattere di controllo (byte ")
                .append(std::to_string(at))
                .append(")");
            return false;
        }
    }
    // Sex and birth date are filled in below; the cadastral code only once the birthplace has
    // resolved.
    Person person{fields[0], fields[1], {}, Sex::Male, {}};
    const std::optional<Sex> sex = SexText::read(fields[2]);
    if (!sex) {
        reason.append(SexText::describe(fields[2]));
        return false;
    }
    person.sex = *sex;
    const DateText::Reading birth = DateText::read(fields[3]);
    if (!birth.ok()) {
        reason.append(DateText::describe(birth.fault, fields[3]));
        return false;
    }
    person.birthDate = birth.date;
    // A birth on today's date passes; only a later one is refused.
    if (m_today < person.birthDate) {
        reason.append("data di nascita nel futuro: ");
        appendQuoted(fields[3], reason);
        return false;
    }
    // resolve writes its own reason when the place is not found, so encode only returns.
    const PlaceAnswers::Outcome place = m_places.resolve(fields[4], person.birthDate, reason);
    if (!place.found)
        return false;
    person.cadastralCode = place.code;

    const ComposeResult result = compose(person);
    if (!result.ok()) {
        reason.append(describe(result.fault));
        return false;
    }
    // The code reaches out only after composition succeeds, so out is untouched on every failure.
    out.append(result.code.view());

    // A place found with no Place behind it is a code taken as typed because the archive is
    // unavailable.
    if (place.place == nullptr && !m_warnedUnchecked) {
        warn(0, m_places.error() + " I codici catastali non sono verificati.");
        m_warnedUnchecked = true;
    }
    // The code is still produced when the place did not exist on the birth date; the user is only
    // warned, with the place's years.
    if (place.place != nullptr && !place.existed)
        warn(line, "attenzione: " + PlaceWording::lifetime(*place.place, person.birthDate));
    return true;
}

int EncodeCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    // No positional arguments means bulk input; any count other than five is a usage error.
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
    // The size check above ensures positional holds exactly FieldCount elements for this
    // fixed-extent span.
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
            // encode's boolean is mapped onto LineOutcome for runFieldLines.
            return encode(fields, number, out, reason) ? LineOutcome::Good : LineOutcome::Error;
        });
    return finishBulk(reader, writer, allGood);
}

} // namespace tessiora
