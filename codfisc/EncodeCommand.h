#pragma once

#include "Command.h"
#include "Person.h"
#include "PlaceAnswers.h"

#include <mutex>
#include <string>
#include <vector>

namespace tessiora {

class LineBatch;

// codfisc encode: composes the code of one person, or of one person a line.
class EncodeCommand : public Command
{
public:
    EncodeCommand(const std::string& programPath, const Streams& streams);

    std::string_view name() const override { return "encode"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;

    static constexpr std::size_t FieldCount = 5;

    // Composes from UTF-8 fields (surname, first name, sex and birth date as
    // the row engine reads them, birthplace as cadastral code or name). Appends the code to out and
    // returns true, or writes the Italian reason there is none to reason.
    // line is the input line's number for warnings, 0 for a single person.
    // With composed, also the person the code is of, which views fields and
    // the places' answer until the next call.
    bool encode(std::span<const std::string_view, FieldCount> fields, std::size_t line, std::string& out,
                std::string& reason, Person* composed = nullptr);

    // The places archive that names are resolved in (--archivio).
    PlaceAnswers& places() { return m_places; }

private:
    struct Pending;
    // What one thread keeps from batch to batch.
    struct Scratch
    {
        std::vector<Pending> pending;
        std::string reasons;
        std::mutex* resolving = nullptr; // shared by the threads
    };

    // What a line's fields say of the person before the place is known:
    // names, sex and birth date; false, with the reason, when they are not sound.
    bool readPerson(std::span<const std::string_view, FieldCount> fields, Person& person,
                    std::string& reason) const;
    // The code of a person whose birthplace is resolved; warnings, each a
    // whole line, are appended to warnings.
    bool finish(Person& person, const PlaceAnswers::Outcome& place, std::size_t line, std::string& out,
                std::string& reason, std::string& warnings);
    int runBulk();
    // The lines of batch, on any thread; the places are resolved under scratch.resolving.
    void encodeLines(const LineBatch& batch, Scratch& scratch, std::string& out, std::string& warnings,
                     bool& allGood);
    static void appendWarning(std::size_t line, std::string_view message, std::string& warnings);

    // Lines are read, encoded and written in batches this large, on two
    // threads; a shorter input is encoded on one. Small enough that a
    // batch's lines stay in the processor's cache between its stages.
    static constexpr std::size_t BatchLines = 4 * 1024;

    PlaceAnswers m_places;
    Date m_today;
    bool m_warnedUnchecked = false;
    std::string m_reason;
};

} // namespace tessiora
