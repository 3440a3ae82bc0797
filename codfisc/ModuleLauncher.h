#pragma once

#include "Command.h"

#include <memory>
#include <string>

namespace tessiora {

// Stands for a command that needs Qt until it runs: loads the module that
// holds it (with Qt's libraries) and hands the arguments over, so that the
// commands that need no Qt start without loading it.
class ModuleLauncher : public Command
{
public:
    // factory: the module's function that makes the command.
    ModuleLauncher(std::string_view name, std::string_view usage, const char* factory,
                   std::string programPath, const Streams& streams);
    ~ModuleLauncher() override;

    std::string_view name() const override { return m_name; }
    std::string_view usage() const override { return m_usage; }
    int run(std::span<const std::string_view> arguments) override;

private:
    std::string_view m_name;
    std::string_view m_usage;
    const char* m_factory;
    std::string m_programPath;
    std::unique_ptr<Command> m_command;
};

} // namespace tessiora
