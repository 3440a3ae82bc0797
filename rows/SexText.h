#pragma once

// A person's sex as people write it in a list or on a command line. One
// table of words for every front end. Standard C++ only.

#include "Person.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessiora {

class SexText
{
public:
    // M or F, maschio or femmina, maschile or femminile, uomo or donna, in
    // any case and with blanks around; nothing for any other text.
    static std::optional<Sex> read(std::string_view text);
    // The Italian sentence for a text read() refuses.
    static std::string describe(std::string_view text);
};

} // namespace tessiora
