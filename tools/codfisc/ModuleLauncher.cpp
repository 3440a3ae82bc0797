/*
 * Runs a command that lives in a separately loaded shared module. On the first run it finds the
 * module next to the executable, loads it with dlopen, looks up the factory symbol and builds the
 * command through it; that and every later run forward the arguments to the built command.
 */
#include "ModuleLauncher.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef TESSIORA_QT_MODULE_FROM_BIN
#define TESSIORA_QT_MODULE_FROM_BIN "../lib/tessiora/modules/codfisc-qt.so"
#endif

namespace tessiora {

namespace {

using MakeCommand = Command* (*)(const char*, const Streams*);

std::filesystem::path modulePath(const std::string& programPath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // /proc/self/exe names the real program even when it was started through a symlink or PATH;
    // argv[0] made absolute is the fallback.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        self = fs::absolute(programPath, ec);
    // For example, /usr/bin/codfisc with the default relative path gives
    // /usr/lib/tessiora/modules/codfisc-qt.so.
    return (self.parent_path() / TESSIORA_QT_MODULE_FROM_BIN).lexically_normal();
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
        // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than mid-run;
        // RTLD_LOCAL keeps the module's symbols out of global lookup.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto make =
            module != nullptr ? reinterpret_cast<MakeCommand>(dlsym(module, m_factory)) : nullptr;
        // Covers both a failed dlopen and a missing factory symbol; dlerror gives the detail of
        // whichever failed.
        if (make == nullptr) {
            const char* detail = dlerror();
            return failure("impossibile caricare il modulo «" + path + "» per il comando " +
                           std::string(m_name) + " (dettaglio: " + (detail != nullptr ? detail : "") + ")");
        }
        // The factory gets the program path and this launcher's streams; m_command takes ownership
        // of what it returns.
        m_command.reset(make(m_programPath.c_str(), &m_io));
    }
    return m_command->run(arguments);
}

} // namespace tessiora
