/*
 * Splits at tabs. Fields beyond the span's size are counted but not stored, a trailing tab adds an
 * empty field, and an empty line counts as one empty field.
 */
#include "TabFields.h"

namespace tessiora {

std::size_t splitTabFields(std::string_view line, std::span<std::string_view> fields)
{
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (count < fields.size())
            fields[count] = line.substr(start, tab - start);
        ++count;
        if (tab == std::string_view::npos)
            return count;
        start = tab + 1;
    }
}

} // namespace tessiora
