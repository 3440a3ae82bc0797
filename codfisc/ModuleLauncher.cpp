#include "ModuleLauncher.h"

#include "Platform.h"

#include <cstdio>
#include <filesystem>

#ifndef TESSIORA_QT_MODULE_FROM_BIN
#define TESSIORA_QT_MODULE_FROM_BIN "../lib/tessiora/modules/codfisc-qt.so"
#endif

namespace tessiora {

namespace {

using MakeCommand = Command* (*)(const char*, const Streams*);

std::filesystem::path modulePath(const std::string& programPath)
{
    return (Platform::executablePath(programPath).parent_path() / TESSIORA_QT_MODULE_FROM_BIN)
        .lexically_normal();
}

} // namespace

ModuleLauncher::ModuleLauncher(std::string_view name, std::string_view usage, const char* factory,
                               std::string programPath, const Streams& streams)
    : Command(streams)
    , m_name(name)
    , m_usage(usage)
    , m_factory(factory)
    , m_programPath(std::move(programPath))
{}

// The module stays loaded to the end of the process, as Qt keeps its own
// plugins: what Qt's libraries hold for it is still theirs when it ends.
ModuleLauncher::~ModuleLauncher() = default;

int ModuleLauncher::run(std::span<const std::string_view> arguments)
{
    if (!m_command) {
        const std::string path = modulePath(m_programPath).string();
        std::string detail;
        const auto make = reinterpret_cast<MakeCommand>(
            Platform::loadModuleFunction(modulePath(m_programPath), m_factory, detail));
        if (make == nullptr)
            return failure("impossibile caricare il modulo «" + path + "» per il comando " +
                           std::string(m_name) + " (dettaglio: " + detail + ")");
        m_command.reset(make(m_programPath.c_str(), &m_io));
    }
    return m_command->run(arguments);
}

} // namespace tessiora
