#pragma once

#include "Command.h"
#include "Streams.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tessiora {

// The whole of codfisc behind main(): picks the subcommand named by the first
// argument and runs it on the given streams. Tests run it in their own process.
class CodfiscProgram
{
public:
    // programPath is argv[0]; Qt, when the card command needs it, sees only that.
    CodfiscProgram(char* programPath, const Streams& streams = {});
    ~CodfiscProgram();
    CodfiscProgram(const CodfiscProgram&) = delete;
    CodfiscProgram& operator=(const CodfiscProgram&) = delete;

    // Arguments without the program's name; returns the exit status.
    int run(std::span<const std::string_view> arguments);

private:
    void printUsage(std::FILE* stream) const;
    int finish(int status) const;

    Streams m_streams;
    std::vector<std::unique_ptr<Command>> m_commands;
};

} // namespace tessiora
