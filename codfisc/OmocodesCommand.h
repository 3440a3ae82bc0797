#pragma once

#include "Command.h"

namespace tessiora {

// codfisc omocodici: the codes the tax office gives to the homonyms of the
// person in a code, or every variant.
class OmocodesCommand : public Command
{
public:
    explicit OmocodesCommand(const Streams& streams);

    std::string_view name() const override { return "omocodici"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;
};

} // namespace tessiora
