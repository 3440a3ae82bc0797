#include "FieldSplitter.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace tessiora {

std::size_t splitFields(std::string_view line, std::span<std::string_view> fields)
{
    std::size_t count = 0;
    std::size_t start = 0;
    const auto tabAt = [&](std::size_t at) {
        if (count < fields.size())
            fields[count] = line.substr(start, at - start);
        ++count;
        start = at + 1;
    };
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time, the tabs found without a branch per byte:
        // a byte of x is zero exactly where the line holds a tab, and its
        // high bit in zeros is set exactly then (no carry crosses bytes).
        constexpr std::uint64_t Tabs = 0x0909090909090909u;
        constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7Fu;
        for (; i + 8 <= line.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, line.data() + i, 8);
            const std::uint64_t x = word ^ Tabs;
            std::uint64_t zeros = ~(((x & Low7) + Low7) | x) & ~Low7;
            while (zeros != 0) {
                tabAt(i + static_cast<std::size_t>(std::countr_zero(zeros)) / 8);
                zeros &= zeros - 1;
            }
        }
    }
    for (; i < line.size(); ++i) {
        if (line[i] == '\t')
            tabAt(i);
    }
    if (count < fields.size())
        fields[count] = line.substr(start);
    return count + 1;
}

} // namespace tessiora
