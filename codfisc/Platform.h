#pragma once

#include <filesystem>
#include <string>

namespace tessiora {

// What codfisc asks of the operating system, in one place, so that the rest
// of it stays standard C++ on Linux and on Windows alike.
class Platform
{
public:
    // The running program's own file: where the system says it lies, else
    // where argv[0] says.
    static std::filesystem::path executablePath(const std::string& programPath);
    // Loads a module for the rest of the process and finds one of its
    // functions; null with the system's own words in error when either fails.
    static void* loadModuleFunction(const std::filesystem::path& module, const char* function,
                                    std::string& error);
    // Makes the console show UTF-8 as it is written, where it would not.
    static void prepareConsole();
};

} // namespace tessiora
