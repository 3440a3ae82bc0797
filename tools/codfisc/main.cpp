// codfisc: the fiscal-code composer and reader for scripts and bulk work.

#include "Command.h"
#include "DecodeCommand.h"
#include "EncodeCommand.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using tessiora::Command;

// Every subcommand is listed here once.
std::vector<std::unique_ptr<Command>> makeCommands()
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<tessiora::EncodeCommand>());
    commands.push_back(std::make_unique<tessiora::DecodeCommand>());
    return commands;
}

void printUsage(std::FILE* stream, const std::vector<std::unique_ptr<Command>>& commands)
{
    std::fputs("Uso:\n", stream);
    for (const auto& command : commands)
        std::fwrite(command->usage().data(), 1, command->usage().size(), stream);
    std::fputs("Ingresso e uscita in UTF-8; in modalità a righe un esito per riga.\n", stream);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto commands = makeCommands();
    if (arguments.empty()) {
        printUsage(stderr, commands);
        return tessiora::UsageError;
    }
    const std::string_view name = arguments.front();
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(stdout, commands);
        return tessiora::Success;
    }
    for (const auto& command : commands) {
        if (command->name() == name)
            return command->run(std::span(arguments).subspan(1));
    }
    std::fprintf(stderr, "codfisc: comando sconosciuto «%.*s»\n", static_cast<int>(name.size()), name.data());
    printUsage(stderr, commands);
    return tessiora::UsageError;
}
