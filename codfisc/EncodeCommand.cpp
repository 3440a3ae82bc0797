/*
 * Composes codes for one person from five command-line arguments, or for one person a line from
 * standard input. Each person goes through readPerson, then place resolution, then finish, which
 * composes the code and gathers warnings. In bulk, encodeLines splits this into three passes over
 * a batch: fields and person on any thread, places one thread at a time under the shared mutex,
 * then composing and output. runBulk stays on one thread unless the first batch is full and the
 * whole archive can be read, and then hands batches to workInTurns for two threads.
 */
#include "EncodeCommand.h"

#include "Composer.h"
#include "DateText.h"
#include "FieldLines.h"
#include "LineBatch.h"
#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "PersonEncoder.h"
#include "PlaceWording.h"
#include "Utf8Check.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <optional>
#include <utility>

namespace tessiora {

EncodeCommand::EncodeCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_places(programPath)
    , m_today(PersonEncoder::today())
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

void EncodeCommand::appendWarning(std::size_t line, std::string_view message, std::string& warnings)
{
    warnings.append("codfisc: ");
    if (line > 0)
        warnings.append("riga ").append(std::to_string(line)).append(": ");
    warnings.append(message).push_back('\n');
}

bool EncodeCommand::readPerson(std::span<const std::string_view, FieldCount> fields, Person& person,
                               std::string& reason) const
{
    return PersonEncoder::readPerson(fields, m_today, person, reason);
}

bool EncodeCommand::finish(Person& person, const PlaceAnswers::Outcome& place, std::size_t line,
                           std::string& out, std::string& reason, std::string& warnings)
{
    // The resolved cadastral code goes into the person before compose; on a fault only reason
    // grows and out is left as it was.
    person.cadastralCode = place.code;
    const ComposeResult result = compose(person);
    if (!result.ok()) {
        reason.append(describe(result.fault));
        return false;
    }
    out.append(result.code.view());

    if (place.place == nullptr && !m_warnedUnchecked) {
        appendWarning(0, m_places.error() + " I codici catastali non sono verificati.", warnings);
        m_warnedUnchecked = true;
    }
    // A known place that did not exist on the birth date still gets its code, with a warning
    // carrying the line number.
    if (place.place != nullptr && !place.existed)
        appendWarning(line, "attenzione: " + PlaceWording::lifetime(*place.place, person.birthDate),
                      warnings);
    return true;
}

bool EncodeCommand::encode(std::span<const std::string_view, FieldCount> fields, std::size_t line,
                           std::string& out, std::string& reason, Person* composed)
{
    Person person;
    if (!readPerson(fields, person, reason))
        return false;
    const PlaceAnswers::Outcome place = m_places.resolve(fields[4], person.birthDate, reason);
    // An unresolved birthplace ends here without a reason added by this method.
    if (!place.found)
        return false;
    // finish appends warnings only after a code was composed, so on failure nothing is printed
    // here.
    std::string warnings;
    const bool done = finish(person, place, line, out, reason, warnings);
    std::fputs(warnings.c_str(), m_io.err);
    // composed is filled only on success, so a failed call leaves the caller's person as it was.
    if (done && composed != nullptr)
        *composed = person;
    return done;
}

int EncodeCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    // A status from parseOptions means the run ends now with it.
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    // No arguments means bulk from standard input; otherwise exactly five, so the fixed-size span
    // below is sound.
    if (!positional.empty() && positional.size() != FieldCount)
        return usageError("encode vuole cinque argomenti");
    // The archive is chosen before any input is read, so both modes see the same places.
    if (const auto status = useArchive(options, m_places))
        return *status;
    if (positional.empty())
        return runBulk();
    std::string out;
    m_reason.clear();
    // Each argument is checked before encoding; a nonzero position names the first bad byte.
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

// One line of a batch between its stages, kept small: a batch's lines are
// walked three times and should stay in the processor's cache.
struct EncodeCommand::Pending
{
    Person person;
    // A view into the batch's text, read only while the line is sound.
    std::string_view placeText;
    // Taken from the places' answer in the second pass; finish is handed it again in the third.
    const Place* place = nullptr;
    std::uint32_t reason = 0;      // where its reason starts in the batch's reasons
    std::uint32_t reasonEnd = 0;   //
    std::array<char, 4> code = {}; // the cadastral code, kept here: the places' answer moves on
    bool existed = true;
    bool sound = false; // fields, person and place so far without fault
};

void EncodeCommand::encodeLines(const LineBatch& batch, Scratch& scratch, std::string& out,
                                std::string& warnings, bool& allGood)
{
    // Kept in scratch so the vectors' storage is reused from batch to batch.
    std::vector<Pending>& pending = scratch.pending;
    std::string& reasons = scratch.reasons;
    reasons.clear();
    // Grown to the batch size and never shrunk; each pass sets what the next reads, so entries
    // left from an earlier batch are not read.
    pending.resize(std::max(pending.size(), batch.size()));
    // Records the reasons appended for a line since begin as its slice of reasons.
    const auto endReason = [&reasons](Pending& line, std::size_t begin) {
        line.reason = static_cast<std::uint32_t>(begin);
        line.reasonEnd = static_cast<std::uint32_t>(reasons.size());
    };
    // The places answer one thread at a time, and only once a batch: the
    // rest of a line's work is done by both threads at once.
    std::array<std::string_view, FieldCount> fields;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Pending& line = pending[i];
        const std::size_t begin = reasons.size();
        // Short-circuits: a too-long line is never split, and a line without five fields never
        // reaches readPerson.
        line.sound = !batch.tooLong(i) && splitLine(batch.line(i), fields, reasons) &&
                     readPerson(fields, line.person, reasons);
        line.placeText = fields[4];
        endReason(line, begin);
    }
    {
        // One lock for the whole pass: the other thread's first and third passes go on meanwhile.
        const std::lock_guard lock(*scratch.resolving);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Pending& line = pending[i];
            if (!line.sound)
                continue;
            const std::size_t begin = reasons.size();
            const PlaceAnswers::Outcome place =
                m_places.resolve(line.placeText, line.person.birthDate, reasons);
            // line.code holds exactly four characters, so a found code of any other length makes
            // the line unsound with the archive's text in the reason.
            line.sound = place.found && place.code.size() == line.code.size();
            if (place.found && !line.sound)
                reasons.append("codice catastale dell'archivio non valido: «").append(place.code).append("»");
            if (line.sound) {
                place.code.copy(line.code.data(), line.code.size());
                line.place = place.place;
                line.existed = place.existed;
            }
            endReason(line, begin);
        }
    }
    bool good = true;
    std::string reason;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Pending& line = pending[i];
        // A too-long line's text was not kept, so only the answer is written for it.
        if (batch.tooLong(i)) {
            out.append(LineTooLongAnswer).push_back('\n');
            good = false;
            continue;
        }
        out.append(batch.line(i)).push_back('\t');
        reason.clear();
        // Copied to a string of its own because finish appends to the reason it is given.
        if (line.reasonEnd > line.reason)
            reason.assign(reasons, line.reason, line.reasonEnd - line.reason);
        if (line.sound) {
            // The answer is rebuilt from the copies the second pass kept.
            const PlaceAnswers::Outcome place{true, std::string_view(line.code.data(), line.code.size()),
                                              line.place, line.existed};
            line.sound = finish(line.person, place, batch.firstNumber() + i, out, reason, warnings);
        }
        if (!line.sound) {
            out.append(ErrorPrefix).append(reason);
            good = false;
        }
        out.push_back('\n');
    }
    // Only ever lowered, so one bad line in any batch makes the whole run fail.
    allGood = allGood && good;
}

int EncodeCommand::runBulk()
{
    LineReader reader(m_io.in);
    OutputWriter writer(m_io.out);
    LineBatch batch;
    // A long input pays for reading the whole archive once, and then
    // encodes on two threads; a shorter one, or one without an archive, on
    // one, line by line.
    if (!batch.fill(reader, BatchLines, 1) || m_places.unavailable() || m_places.readAll() == nullptr) {
        bool allGood = true;
        std::string out;
        std::string warnings;
        // Needed even on one thread, since encodeLines always locks scratch.resolving.
        std::mutex resolving;
        Scratch scratch;
        scratch.resolving = &resolving;
        // Ends when fill reads no line at all.
        while (batch.size() > 0) {
            out.clear();
            warnings.clear();
            encodeLines(batch, scratch, out, warnings, allGood);
            writer.write(out);
            std::fputs(warnings.c_str(), m_io.err);
            // The next batch is numbered after the last line of this one.
            batch.fill(reader, BatchLines, batch.firstNumber() + batch.size());
        }
        return finishBulk(reader, writer, allGood);
    }
    std::mutex resolving;
    const bool allGood =
        workInTurns<Scratch>(reader, writer, m_io.err, batch, BatchLines,
                             [this, &resolving](const LineBatch& own, Scratch& scratch, std::string& out,
                                                std::string& warnings, bool& good) {
                                 // Set on every call, since each thread's Scratch is made by
                                 // workInTurns without the mutex.
                                 scratch.resolving = &resolving;
                                 encodeLines(own, scratch, out, warnings, good);
                             });
    return finishBulk(reader, writer, allGood);
}

} // namespace tessiora
