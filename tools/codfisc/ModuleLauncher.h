#pragma once

#include "Command.h"

#include <memory>
#include <string>

namespace tessiora {

// Stands for a command that needs Qt's painting and picture libraries
// (card, leggi) until it runs: loads the module that holds it and hands the
// arguments over, so that the other commands start without those libraries.
class ModuleLauncher : public Command
{
public:
    // maker: the module's entry point that builds the command.
    ModuleLauncher(std::string programPath, const Streams& streams, std::string_view name,
                   std::string_view usage, const char* maker);
    ~ModuleLauncher() override;

    std::string_view name() const override { return m_name; }
    std::string_view usage() const override { return m_usage; }
    int run(std::span<const std::string_view> arguments) override;

private:
    std::string m_programPath;
    std::string_view m_name;
    std::string_view m_usage;
    const char* m_maker;
    std::unique_ptr<Command> m_command;
};

} // namespace tessiora
