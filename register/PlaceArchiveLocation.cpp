/*
 * Picks the archive path in a fixed order: the caller's path, then TESSIORA_ARCHIVIO, then
 * Data.prm beside the program when it is a regular file, else the installed path.
 */
#include "PlaceArchiveLocation.h"

#include <cstdlib>
#include <system_error>

#ifndef TESSIORA_DATA_FROM_BIN
// A build may define another folder, taken relative to the program's folder.
#define TESSIORA_DATA_FROM_BIN "../share/tessiora"
#endif

namespace tessiora {

PlaceArchiveLocation PlaceArchiveLocation::choose(std::string_view asked,
                                                  const std::filesystem::path& programDirectory)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A relative name is made absolute against the current folder.
    if (!asked.empty())
        return {fs::absolute(fs::path(asked), ec), Source::Asked};
    if (const char* named = std::getenv(EnvironmentVariable); named != nullptr && *named != '\0')
        return {fs::absolute(fs::path(named), ec), Source::Environment};
    const fs::path beside = programDirectory / FileName;
    if (fs::is_regular_file(beside, ec))
        return {beside, Source::Portable};
    // lexically_normal folds the "..": a program in /usr/bin gives /usr/share/tessiora/Data.prm.
    return {(programDirectory / TESSIORA_DATA_FROM_BIN / FileName).lexically_normal(), Source::Installed};
}

} // namespace tessiora
