#pragma once

#include <string>

namespace tessiora {

// The installed archive as seen from a loaded module: relative (a path from
// the module's folder to the archive's) is resolved against the folder of
// the file that holds symbol, so that the build tree and an installation,
// laid out alike, both work.
std::string moduleArchive(const void* symbol, const char* relative);

} // namespace tessiora
