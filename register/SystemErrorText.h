#pragma once

#include <string>

namespace tessiora {

// What the system said about a failed read or write (an errno value), in
// Italian and without a final full stop: the C library speaks English in
// the C locale, and users of this program read Italian.
std::string describeSystemError(int error);

} // namespace tessiora
