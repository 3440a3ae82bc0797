// codfisc: the fiscal-code composer and reader for scripts and bulk work.

#include "CardCommand.h"
#include "Command.h"
#include "DecodeCommand.h"
#include "EncodeCommand.h"
#include "QtSession.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#ifndef TESSIORA_VERSION
#define TESSIORA_VERSION "0"
#endif

namespace {

using tessiora::Command;

// Every subcommand is listed here once.
std::vector<std::unique_ptr<Command>> makeCommands(tessiora::QtSession& session)
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<tessiora::EncodeCommand>(session));
    commands.push_back(std::make_unique<tessiora::DecodeCommand>(session));
    commands.push_back(std::make_unique<tessiora::CardCommand>(session));
    return commands;
}

void printUsage(std::FILE* stream, const std::vector<std::unique_ptr<Command>>& commands)
{
    std::fputs("Uso:\n", stream);
    for (const auto& command : commands)
        std::fwrite(command->usage().data(), 1, command->usage().size(), stream);
    std::fputs("codfisc --help | --version\n"
               "\n"
               "--archivio FILE  archivio dei comuni da usare; altrimenti Data.prm nella cartella\n"
               "                 corrente, poi ../share/tessiora/Data.prm accanto al programma\n"
               "Ingresso e uscita in UTF-8; in modalità a righe un esito per riga.\n"
               "Uscita: 0 tutto bene, 1 dati non validi o errore, 2 uso sbagliato.\n"
               "Vedere codfisc(1).\n",
               stream);
}

// Whatever a command printed must have reached standard output: a script
// that sends it to a full disk or a closed descriptor must not be told all
// went well.
int finish(int status)
{
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
        return status;
    if (status == tessiora::Success)
        std::fputs("codfisc: errore di scrittura sullo standard output\n", stderr);
    return tessiora::Failure;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // Made before the commands and so outliving everything they hold.
    tessiora::QtSession session(argv[0]);
    const auto commands = makeCommands(session);
    if (arguments.empty()) {
        printUsage(stderr, commands);
        return tessiora::UsageError;
    }
    const std::string_view name = arguments.front();
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(stdout, commands);
        return finish(tessiora::Success);
    }
    if (name == "--version" || name == "-V") {
        std::fputs("codfisc (Tessiora) " TESSIORA_VERSION "\n", stdout);
        return finish(tessiora::Success);
    }
    for (const auto& command : commands) {
        if (command->name() == name)
            return finish(command->run(std::span(arguments).subspan(1)));
    }
    std::fprintf(stderr, "codfisc: comando sconosciuto «%.*s»\n", static_cast<int>(name.size()), name.data());
    printUsage(stderr, commands);
    return tessiora::UsageError;
}
