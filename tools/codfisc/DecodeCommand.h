#pragma once

#include "CodeReader.h"
#include "Command.h"
#include "PlaceAnswers.h"

#include <string>

namespace tessiora {

// codfisc decode: reads birth date, sex and birthplace out of a code, or out
// of one code a line, with the verdict on each.
class DecodeCommand : public Command
{
public:
    DecodeCommand(const std::string& programPath, const Streams& streams);

    std::string_view name() const override { return "decode"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;

    // Appends the tab-separated fields for a UTF-8 code to out (date text,
    // sex, cadastral code, place name, province, verdict); returns whether
    // the code is valid.
    bool decode(std::string_view code, std::string& out);

private:
    int runBulk();
    // Appends place name and province, each after a tab; returns whether
    // the archive knows the place (true when there is no archive to ask).
    bool appendPlace(const CodeFields& fields, std::string& out);
    void appendVerdict(const CodeFault& fault, bool placeKnown, std::string& out);

    PlaceAnswers m_places;
    bool m_warned = false;
    std::string m_scratch;
};

} // namespace tessiora
