#pragma once

#include "CardUsage.h"
#include "Command.h"

#include <memory>
#include <string>

namespace tessiora {

// Stands for the card command until it runs: loads the module that holds it
// (with Qt's painting and PDF libraries) and hands the arguments over.
class CardLauncher : public Command
{
public:
    CardLauncher(std::string programPath, const Streams& streams);
    ~CardLauncher() override;

    std::string_view name() const override { return "card"; }
    std::string_view usage() const override { return CardUsage; }
    int run(std::span<const std::string_view> arguments) override;

private:
    std::string m_programPath;
    std::unique_ptr<Command> m_command;
};

} // namespace tessiora
