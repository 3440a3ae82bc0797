#include "CardLauncher.h"

#include "Platform.h"

#include <cstdio>
#include <filesystem>

#ifndef TESSIORA_CARD_MODULE_FROM_BIN
#define TESSIORA_CARD_MODULE_FROM_BIN "../lib/tessiora/modules/codfisc-card.so"
#endif

namespace tessiora {

namespace {

using MakeCardCommand = Command* (*)(const char*, const Streams*);

std::filesystem::path modulePath(const std::string& programPath)
{
    return (Platform::executablePath(programPath).parent_path() / TESSIORA_CARD_MODULE_FROM_BIN)
        .lexically_normal();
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
        std::string detail;
        const auto make = reinterpret_cast<MakeCardCommand>(
            Platform::loadModuleFunction(modulePath(m_programPath), "tessiora_make_card_command", detail));
        if (make == nullptr)
            return failure("impossibile caricare il modulo delle tessere «" + path +
                           "» (dettaglio: " + detail + ")");
        m_command.reset(make(m_programPath.c_str(), &m_io));
    }
    return m_command->run(arguments);
}

} // namespace tessiora
