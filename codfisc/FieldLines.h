#pragma once

#include "FieldSplitter.h"
#include "LineReader.h"
#include "OutputWriter.h"
#include "Utf8Check.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tessiora {

// What one line of a bulk run came to.
enum class LineOutcome
{
    Good,  // counts towards exit status 0
    Bad,   // answered, but the run ends with status 1 (a code that does not match)
    Error, // "ERRORE: " and the reason follow the line
};

// Splits a line into exactly FieldCount fields; false, with the reason
// appended, for a line that is not UTF-8 or has another number of fields.
template <std::size_t FieldCount>
bool splitLine(std::string_view line, std::array<std::string_view, FieldCount>& fields, std::string& reason)
{
    if (!isAscii(line)) {
        if (const std::size_t bad = invalidUtf8Position(line); bad != 0) {
            reason.append("la riga non è testo UTF-8 valido (byte ").append(std::to_string(bad)).append(")");
            return false;
        }
    }
    if (const std::size_t count = splitFields(line, fields); count != FieldCount) {
        reason.append("servono ")
            .append(std::to_string(FieldCount))
            .append(" campi separati da tabulazioni, trovati ")
            .append(std::to_string(count));
        return false;
    }
    return true;
}

// What a line too long to read is answered, in place of the line.
inline constexpr std::string_view LineTooLongAnswer = "\tERRORE: riga troppo lunga";
inline constexpr std::string_view ErrorPrefix = "ERRORE: ";

// The shape every bulk command over tab-separated lines shares: each line is
// echoed with a tab, then what handle writes, or "ERRORE: " and the reason.
// A line that is too long, not UTF-8, or without exactly FieldCount fields is
// an error on its own line and never reaches handle, whose signature is
// LineOutcome(std::span<const std::string_view, FieldCount> fields,
//             std::size_t lineNumber, std::string& out, std::string& reason).
// Returns whether every line was good.
template <std::size_t FieldCount, typename Handle>
bool runFieldLines(LineReader& reader, OutputWriter& writer, std::string& reason, Handle&& handle)
{
    std::array<std::string_view, FieldCount> fields;
    std::string_view line;
    bool tooLong = false;
    bool allGood = true;
    std::size_t number = 0;
    while (reader.next(line, tooLong)) {
        ++number;
        std::string& out = writer.buffer();
        if (tooLong) {
            out.append(LineTooLongAnswer);
            allGood = false;
            writer.endLine();
            continue;
        }
        out.append(line).push_back('\t');
        reason.clear();
        LineOutcome outcome = LineOutcome::Error;
        if (splitLine(line, fields, reason))
            outcome = handle(std::span<const std::string_view, FieldCount>(fields), number, out, reason);
        if (outcome == LineOutcome::Error)
            out.append(ErrorPrefix).append(reason);
        allGood = allGood && outcome == LineOutcome::Good;
        writer.endLine();
    }
    return allGood;
}

} // namespace tessiora
