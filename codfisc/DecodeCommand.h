#pragma once

#include "CodeReader.h"
#include "Command.h"
#include "PlaceAnswers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessiora {

class LineBatch;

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
    PlaceAnswers& places() { return m_places; }

private:
    int runBulk();
    // decode(); with places, the archive has been read whole and only its
    // answers are asked, so that two threads can decode at once.
    bool decode(std::string_view code, std::string& out, const PlaceResolver* places);
    void decodeLines(const LineBatch& batch, std::string& out, const PlaceResolver* places, bool& allValid);
    // Appends place name and province, each after a tab; returns whether
    // the archive knows the place (true when there is no archive to ask).
    bool appendPlace(const CodeFields& fields, std::string& out, const PlaceResolver* places);
    // Writes the rows valid codes end in, one per cadastral code.
    void prepareRows(const PlaceResolver& places);
    // Appends the whole output line of a valid code, newline included;
    // false, with nothing appended, for any other line.
    bool appendValid(std::string_view line, std::string& out) const;

    // Lines are read, decoded and written in batches this large, on two
    // threads; a shorter input is decoded on one, without reading the
    // whole archive first.
    static constexpr std::size_t BatchLines = 16 * 1024;

    PlaceAnswers m_places;
    bool m_warned = false;
    // Per cadastral code, where m_rowTexts holds "\tname\tprovince\tverdict\n"
    // for a valid code of that place.
    struct Row
    {
        std::uint32_t begin;
        std::uint32_t length;
    };
    std::string m_rowTexts;
    std::vector<Row> m_rows;
};

} // namespace tessiora
