#include "CardLauncher.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef TESSIORA_CARD_MODULE_FROM_BIN
#define TESSIORA_CARD_MODULE_FROM_BIN "../lib/tessiora/modules/codfisc-card.so"
#endif

namespace tessiora {

namespace {

using MakeCardCommand = Command* (*)(const char*, const Streams*);

std::filesystem::path modulePath(const std::string& programPath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        self = fs::absolute(programPath, ec);
    return (self.parent_path() / TESSIORA_CARD_MODULE_FROM_BIN).lexically_normal();
}

} // namespace

CardLauncher::CardLauncher(std::string programPath, const Streams& streams)
    : Command(streams)
    , m_programPath(std::move(programPath))
{}

// The module stays loaded to the end of the process, as Qt keeps its own
// plugins: what Qt's libraries hold for it is still theirs when it ends.
CardLauncher::~CardLauncher() = default;

int CardLauncher::run(std::span<const std::string_view> arguments)
{
    if (!m_command) {
        const std::string path = modulePath(m_programPath).string();
        m_module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto make =
            m_module != nullptr
                ? reinterpret_cast<MakeCardCommand>(dlsym(m_module, "tessiora_make_card_command"))
                : nullptr;
        if (make == nullptr) {
            const char* detail = dlerror();
            return failure("impossibile caricare il modulo delle tessere «" + path +
                           "» (dettaglio: " + (detail != nullptr ? detail : "") + ")");
        }
        m_command.reset(make(m_programPath.c_str(), &m_io));
    }
    return m_command->run(arguments);
}

} // namespace tessiora
