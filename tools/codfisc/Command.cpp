/*
 * Shared exit paths for codfisc's commands: usage errors and help print the command's usage()
 * text, failures print a "codfisc:" prefixed message, and finishBulk settles a line-by-line run
 * after flushing its output. parseOptions returns a status only when the command must stop now;
 * std::nullopt means the command goes on.
 */
#include "Command.h"

#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"

#include <cstdio>

namespace tessiora {

int Command::usageError(std::string_view message) const
{
    // The %.* form takes a length, since a string_view need not end in a NUL byte.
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
    // A parse error wins over --help: help is printed only when the options parsed.
    if (!options.parse(arguments))
        return usageError(options.error());
    if (options.helpRequested())
        return printHelp();
    return std::nullopt;
}

int Command::failure(const std::string& message) const
{
    std::fprintf(m_io.err, "codfisc: %s\n", message.c_str());
    return Failure;
}

int Command::finishBulk(const LineReader& reader, OutputWriter& writer, bool allGood) const
{
    // The flush comes first, so a failed write is known before the verdict; a read or write
    // failure makes the result Failure even when every line was good.
    const bool written = writer.flush();
    if (reader.failed() || !written) {
        std::fputs("codfisc: errore di lettura o di scrittura\n", m_io.err);
        return Failure;
    }
    return allGood ? Success : Failure;
}

} // namespace tessiora
