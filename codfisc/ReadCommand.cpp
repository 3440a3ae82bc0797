/*
 * Runs the leggi subcommand: once the options and the places archive are settled, Qt's GUI layer
 * is started, each file's barcodes are read, and every code found goes to the embedded decode
 * command, which fills the rest of that code's output line. A file with no code is reported and
 * turns the exit status to Failure, but the remaining files are still read.
 */
#include "ReadCommand.h"

#include "CodeImageReader.h"
#include "OptionParser.h"
#include "QtSession.h"

#include <QString>

#include <cstdio>

namespace tessiora {

ReadCommand::ReadCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_session(std::make_unique<QtSession>(programPath))
    , m_decoder(programPath, streams)
{}

ReadCommand::~ReadCommand() = default;

int ReadCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& files = options.positional();
    if (files.empty())
        return usageError("leggi vuole almeno un file");
    if (const auto status = useArchive(options, m_decoder.places()))
        return *status;
    // Qt is started only after every usage and archive check has passed, so those errors never
    // bring it up.
    m_session->ensureGui();

    // Named files are told apart only when there is more than one, so that
    // the line of a single picture is the line decode prints for its code.
    const bool named = files.size() > 1;
    bool allFound = true;
    std::string line;
    for (const std::string_view file : files) {
        const QString path = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
        const PictureReading reading = CodeImageReader::readFile(path);
        if (reading.codes.isEmpty()) {
            allFound = false;
            failure(reading.nothingFound(path).toStdString());
            continue;
        }
        for (const QString& code : reading.codes) {
            line.clear();
            if (named)
                line.append(file).push_back('\t');
            const std::string text = code.toStdString();
            line.append(text).push_back('\t');
            // decode writes into line after the code and its tab, so the printed line holds the
            // optional file name, the code and decode's fields.
            m_decoder.decode(text, line);
            std::fprintf(m_io.out, "%s\n", line.c_str());
        }
    }
    return allFound ? Success : Failure;
}

} // namespace tessiora
