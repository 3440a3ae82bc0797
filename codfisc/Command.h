#pragma once

#include "Streams.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessiora {

class LineReader;
class OptionParser;
class OutputWriter;
class PlaceAnswers;

enum ExitStatus : int
{
    Success = 0,
    Failure = 1,
    UsageError = 2
};

// One subcommand of codfisc. Arguments arrive as UTF-8, without the program
// and subcommand names; run returns the process's exit status.
class Command
{
public:
    explicit Command(const Streams& streams)
        : m_io(streams)
    {}
    virtual ~Command() = default;

    virtual std::string_view name() const = 0;
    // Italian usage lines, each starting with "codfisc <name>".
    virtual std::string_view usage() const = 0;
    virtual int run(std::span<const std::string_view> arguments) = 0;

protected:
    // Prints "codfisc: <message>" and the usage on standard error.
    int usageError(std::string_view message) const;
    // Prints the usage on standard output (--help).
    int printHelp() const;
    // Reads arguments into options. Holds the exit status when the run ends
    // here: a usage error, or --help answered.
    std::optional<int> parseOptions(OptionParser& options, std::span<const std::string_view> arguments) const;
    // Points places at the archive --archivio names, and opens it. Holds the
    // exit status when the run ends here: an empty path or a directory is a
    // usage error, an archive that cannot be used a failure.
    std::optional<int> useArchive(const OptionParser& options, PlaceAnswers& places) const;
    // Prints "codfisc: <message>" on standard error.
    int failure(const std::string& message) const;
    // Ends a run over standard input once every line is answered: a read or
    // write error fails it whatever the lines said.
    int finishBulk(const LineReader& reader, OutputWriter& writer, bool allGood) const;

    Streams m_io;
};

} // namespace tessiora
