#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessiora {

// Which places archive a program reads. The one that came with the program
// wins over whatever lies in the current folder: a stale or planted Data.prm
// there would otherwise change every answer without a word. Another file is
// read only when the user names it, with --archivio or the environment.
struct PlaceArchiveLocation
{
    enum class Source : unsigned char
    {
        Asked,       // named on the command line (or by the caller)
        Environment, // named by TESSIORA_ARCHIVIO
        Portable,    // Data.prm beside the program: a copy unpacked anywhere, or on Windows
        Installed    // ../share/tessiora/Data.prm from the program's folder
    };

    static constexpr const char* EnvironmentVariable = "TESSIORA_ARCHIVIO";
    static constexpr const char* FileName = "Data.prm";

    std::filesystem::path path;
    Source source = Source::Installed;

    // asked: the file the user named, or empty; programDirectory: the folder
    // of the running program. When no archive came with the program, the
    // installed path is still the answer, so that the error names it.
    static PlaceArchiveLocation choose(std::string_view asked, const std::filesystem::path& programDirectory);
};

} // namespace tessiora
