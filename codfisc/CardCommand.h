#pragma once

#include "CardUsage.h"
#include "Command.h"

#include <memory>
#include <string>

namespace tessiora {

class QtSession;

// codfisc card: writes the card page, filled with the given texts, to a PDF
// file, for printing cards from a script. It lives in a module of its own,
// loaded only when asked for, so that the rest of codfisc starts without Qt.
class CardCommand : public Command
{
public:
    CardCommand(const std::string& programPath, const Streams& streams);
    ~CardCommand() override;

    std::string_view name() const override { return "card"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;

private:
    std::unique_ptr<QtSession> m_session;
};

} // namespace tessiora
