#include "FieldSplitter.h"

namespace tessiora {

std::size_t splitFields(std::string_view line, std::span<std::string_view> fields)
{
    // Fields are short: a plain loop beats a library search call for each.
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\t')
            continue;
        if (count < fields.size())
            fields[count] = line.substr(start, i - start);
        ++count;
        start = i + 1;
    }
    if (count < fields.size())
        fields[count] = line.substr(start);
    return count + 1;
}

} // namespace tessiora
