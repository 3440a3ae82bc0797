#pragma once

#include "Command.h"
#include "PersonEncoder.h"
#include "PlaceAnswers.h"

#include <string>

namespace tessiora {

// codfisc encode: composes the code of one person, or of one person a line.
class EncodeCommand : public Command
{
public:
    EncodeCommand(const std::string& programPath, const Streams& streams);

    std::string_view name() const override { return "encode"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;

    static constexpr std::size_t FieldCount = PersonEncoder::FieldCount;

    // Composes from UTF-8 fields (surname, first name, sex, YYYY-MM-DD,
    // birthplace as cadastral code or name). Appends the code to out and
    // returns true, or writes the Italian reason there is none to reason.
    // line is the input line's number for warnings, 0 for a single person.
    bool encode(std::span<const std::string_view, FieldCount> fields, std::size_t line, std::string& out,
                std::string& reason);

    // The places archive that names are resolved in (--archivio).
    PlaceAnswers& places() { return m_places; }

private:
    int runBulk();
    void warn(std::size_t line, const std::string& message);

    PlaceAnswers m_places;
    PersonEncoder m_encoder;
    bool m_warnedUnchecked = false;
    std::string m_reason;
};

} // namespace tessiora
