// Runs codfisc's input handling on arbitrary bytes: the line reader over a
// stream of them, the field splitter and the option parser over what it
// reads.
// Besides the sanitizers' findings, it stops on a broken promise: lines come
// back whole and in order, fields join back into their line.

#include "FieldSplitter.h"
#include "LineReader.h"
#include "OptionParser.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tessiora;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkFields(std::string_view line)
{
    std::array<std::string_view, 5> fields;
    const std::size_t count = splitFields(line, fields);
    require(count >= 1 && count <= line.size() + 1);
    if (count <= fields.size()) {
        std::string joined;
        for (std::size_t i = 0; i < count; ++i)
            joined.append(i > 0 ? "\t" : "").append(fields[i]);
        require(joined == line);
    }
}

void checkOptions(const std::vector<std::string_view>& arguments)
{
    OptionParser options({"--archivio", "--pdf"});
    const bool parsed = options.parse(arguments);
    require(parsed || !options.error().empty());
    if (parsed)
        require(options.positional().size() <= arguments.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);

    LineReader reader(stream);
    std::string_view line;
    bool tooLong = false;
    // A byte order mark at the very start is no part of the first line.
    std::size_t consumed = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::vector<std::string> lines;
    while (reader.next(line, tooLong)) {
        require(!tooLong || line.empty());
        require(line.size() <= LineReader::MaxLineLength);
        if (!tooLong) {
            // A line is the input up to its end of line, without it.
            require(bytes.substr(consumed, line.size()) == line);
            consumed += line.size();
            if (consumed < bytes.size() && bytes[consumed] == '\r')
                ++consumed;
            if (consumed < bytes.size()) {
                require(bytes[consumed] == '\n');
                ++consumed;
            }
            checkFields(line);
            lines.emplace_back(line);
        } else {
            // Skipped up to its end of line.
            consumed = bytes.find('\n', consumed);
            consumed = consumed == std::string_view::npos ? bytes.size() : consumed + 1;
        }
    }
    require(!reader.failed());
    std::fclose(stream);

    // The lines as arguments, as a shell would hand them over.
    const std::vector<std::string_view> arguments(lines.begin(), lines.end());
    checkOptions(arguments);
    return 0;
}
