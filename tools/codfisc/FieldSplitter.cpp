#include "FieldSplitter.h"

#include <cstring>

namespace tessiora {

std::size_t splitFields(std::string_view line, std::span<std::string_view> fields)
{
    std::size_t count = 0;
    const char* start = line.data();
    const char* const end = line.data() + line.size();
    for (;;) {
        const void* found =
            start == end ? nullptr : std::memchr(start, '\t', static_cast<std::size_t>(end - start));
        const char* tab = found != nullptr ? static_cast<const char*>(found) : end;
        if (count < fields.size())
            fields[count] = std::string_view(start, static_cast<std::size_t>(tab - start));
        ++count;
        if (tab == end)
            return count;
        start = tab + 1;
    }
}

} // namespace tessiora
