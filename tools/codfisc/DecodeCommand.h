#pragma once

#include "CodeReader.h"
#include "Command.h"
#include "PlaceDirectory.h"

#include <string>

namespace tessiora {

class QtSession;

// codfisc decode: reads birth date, sex and birthplace out of a code, or out
// of one code a line, with the verdict on each.
class DecodeCommand : public Command
{
public:
    DecodeCommand(QtSession& session, const Streams& streams);

    std::string_view name() const override { return "decode"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;

    // Appends the tab-separated fields for a UTF-8 code to out (date text,
    // sex, cadastral code, place name, province, verdict); returns whether
    // the code is valid.
    bool decode(std::string_view code, std::string& out);

private:
    int runBulk();
    void appendPlace(std::string& out);

    PlaceDirectory m_places;
    bool m_warned = false;
    CodeReading m_reading;
    std::string m_scratch;
};

} // namespace tessiora
