#include "Command.h"

#include <cstdio>

namespace tessiora {

int Command::usageError(std::string_view message) const
{
    std::fprintf(stderr, "codfisc: %.*s\nUso:\n%.*s", static_cast<int>(message.size()), message.data(),
                 static_cast<int>(usage().size()), usage().data());
    return UsageError;
}

int Command::printHelp() const
{
    std::fprintf(stdout, "Uso:\n%.*s", static_cast<int>(usage().size()), usage().data());
    return Success;
}

} // namespace tessiora
