/*
 * Helpers shared by every subcommand: each prints on the command's own streams and returns the
 * exit status the run should end with, so run can return it directly.
 */
#include "Command.h"

#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "PlaceAnswers.h"
#include "SystemErrorText.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tessiora {

int Command::usageError(std::string_view message) const
{
    // %.*s is used because neither the message nor the usage need end in a NUL.
    std::fprintf(m_io.err, "codfisc: %.*s\nUso:\n%.*s", static_cast<int>(message.size()), message.data(),
                 static_cast<int>(usage().size()), usage().data());
    return UsageError;
}

int Command::printHelp() const
{
    std::fprintf(m_io.out, "Uso:\n%.*s", static_cast<int>(usage().size()), usage().data());
    return Success;
}

std::optional<int> Command::parseOptions(OptionParser& options,
                                         std::span<const std::string_view> arguments) const
{
    if (!options.parse(arguments))
        return usageError(options.error());
    // Help is answered only after a successful parse, so a bad option is reported even when --help
    // is also given.
    if (options.helpRequested())
        return printHelp();
    return std::nullopt;
}

std::optional<int> Command::useArchive(const OptionParser& options, PlaceAnswers& places) const
{
    // Without --archivio, places keeps whatever archive it already had and the run goes on.
    if (!options.has("--archivio"))
        return std::nullopt;
    const std::string_view path = options.value("--archivio");
    if (path.empty())
        return usageError("--archivio vuole il percorso di un file, non un testo vuoto");
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as no directory, so a missing file
    // is left to open() and ends as a failure rather than a usage error.
    if (std::filesystem::is_directory(std::filesystem::path(path), ec))
        return usageError("«" + std::string(path) +
                          "» è una cartella: --archivio vuole il file dell'archivio");
    places.setArchive(path);
    if (!places.open())
        return failure(places.error());
    return std::nullopt;
}

int Command::failure(const std::string& message) const
{
    std::fprintf(m_io.err, "codfisc: %s\n", message.c_str());
    return Failure;
}

int Command::finishBulk(const LineReader& reader, OutputWriter& writer, bool allGood) const
{
    // Output is flushed first so that a write error is known before the status is chosen, and read
    // and write errors are each reported on their own line.
    const bool written = writer.flush();
    if (reader.failed())
        std::fprintf(m_io.err, "codfisc: impossibile leggere lo standard input: %s\n",
                     describeSystemError(reader.error()).c_str());
    if (!written)
        std::fprintf(m_io.err, "codfisc: impossibile scrivere sullo standard output: %s\n",
                     describeSystemError(writer.error()).c_str());
    if (reader.failed() || !written)
        return Failure;
    // The lines' own outcome decides the status only when both reading and writing succeeded.
    return allGood ? Success : Failure;
}

} // namespace tessiora
