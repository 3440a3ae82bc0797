/*
 * Builds the fixed list of subcommands, then run picks the one named by the first argument and
 * hands it the remaining arguments, while help, version and unknown names are answered here. Every
 * path that prints to standard output ends in finish, so an output stream that failed turns a
 * success into a failure. The card, elenco and leggi entries are launchers that carry their usage
 * text and an entry symbol name, so codfisc can print their usage without loading their modules.
 */
#include "CodfiscProgram.h"

#include "CardUsage.h"
#include "DecodeCommand.h"
#include "EncodeCommand.h"
#include "ListUsage.h"
#include "ModuleLauncher.h"
#include "OmocodesCommand.h"
#include "ReadUsage.h"
#include "SystemErrorText.h"
#include "VerifyCommand.h"

#include <cerrno>

#ifndef TESSIORA_VERSION
// Fallback used when the build defines no version string.
#define TESSIORA_VERSION "0"
#endif

namespace tessiora {

CodfiscProgram::CodfiscProgram(char* programPath, const Streams& streams)
    : m_streams(streams)
{
    // A null argv[0] falls back to the plain program name, so the commands that take it always get
    // a string.
    const std::string program = programPath != nullptr ? programPath : "codfisc";
    // Every subcommand is listed here once.
    m_commands.push_back(std::make_unique<EncodeCommand>(program, m_streams));
    m_commands.push_back(std::make_unique<DecodeCommand>(program, m_streams));
    m_commands.push_back(std::make_unique<VerifyCommand>(program, m_streams));
    m_commands.push_back(std::make_unique<OmocodesCommand>(m_streams));
    // The usage text is passed in here because the launcher must answer usage() before the module
    // behind it is loaded.
    m_commands.push_back(std::make_unique<ModuleLauncher>("elenco", ListUsage, "tessiora_make_list_command",
                                                          program, m_streams));
    m_commands.push_back(std::make_unique<ModuleLauncher>("card", CardUsage, "tessiora_make_card_command",
                                                          program, m_streams));
    m_commands.push_back(std::make_unique<ModuleLauncher>("leggi", ReadUsage, "tessiora_make_read_command",
                                                          program, m_streams));
}

CodfiscProgram::~CodfiscProgram() = default;

void CodfiscProgram::printUsage(std::FILE* stream) const
{
    std::fputs("Uso:\n", stream);
    // Usage strings are string_views that need not end in a NUL, so they are written by size
    // rather than with fputs.
    for (const auto& command : m_commands)
        std::fwrite(command->usage().data(), 1, command->usage().size(), stream);
    std::fputs("codfisc --help | --version\n"
               "\n"
               "--archivio FILE  archivio dei comuni da usare; altrimenti quello che nomina\n"
               "                 TESSIORA_ARCHIVIO, poi Data.prm accanto al programma, poi\n"
               "                 ../share/tessiora/Data.prm; mai quello della cartella corrente\n"
               "Ingresso e uscita in UTF-8; in modalità a righe un esito per riga.\n"
               "Uscita: 0 tutto bene, 1 dati non validi o errore, 2 uso sbagliato.\n"
               "Vedere codfisc(1).\n",
               stream);
}

// Whatever a command printed must have reached standard output: a script
// that sends it to a full disk or a closed descriptor must not be told all
// went well.
int CodfiscProgram::finish(int status) const
{
    errno = 0;
    // fflush reports the last write, while ferror also catches an error from an earlier write that
    // already left the buffer.
    if (std::fflush(m_streams.out) == 0 && std::ferror(m_streams.out) == 0)
        return status;
    // errno is saved at once, because the fprintf below may overwrite it.
    const int error = errno;
    // A run that already failed has said why; one that thought it succeeded must say it now.
    if (status == Success)
        std::fprintf(m_streams.err, "codfisc: impossibile scrivere sullo standard output: %s\n",
                     describeSystemError(error).c_str());
    return Failure;
}

int CodfiscProgram::run(std::span<const std::string_view> arguments)
{
    // No subcommand at all is a usage error: the usage goes to standard error and the exit status
    // is 2.
    if (arguments.empty()) {
        printUsage(m_streams.err);
        return UsageError;
    }
    const std::string_view name = arguments.front();
    // Help asked for on purpose goes to standard output and exits 0, still through finish.
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(m_streams.out);
        return finish(Success);
    }
    if (name == "--version" || name == "-V") {
        std::fputs("codfisc (Tessiora) " TESSIORA_VERSION "\n", m_streams.out);
        return finish(Success);
    }
    // The first name that matches wins, and the command sees the arguments without its own name.
    for (const auto& command : m_commands) {
        if (command->name() == name)
            return finish(command->run(arguments.subspan(1)));
    }
    std::fprintf(m_streams.err, "codfisc: comando sconosciuto «%.*s»\n", static_cast<int>(name.size()),
                 name.data());
    printUsage(m_streams.err);
    return UsageError;
}

} // namespace tessiora
