#pragma once

#include "Command.h"

namespace tessiora {

class QtSession;

// codfisc card: writes the card page, filled with the given texts, to a PDF
// file, for printing cards from a script.
class CardCommand : public Command
{
public:
    CardCommand(QtSession& session, const Streams& streams);

    std::string_view name() const override { return "card"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;

private:
    QtSession& m_session;
};

} // namespace tessiora
