#pragma once

#include "Command.h"
#include "ListUsage.h"

#include <string>

namespace tessiora {

// codfisc elenco: what the list window does, without a window: the same
// reading of the file, mapping by header, outcome of each row and saved copy,
// through the row engine. It lives in the Qt module, loaded only when asked
// for, so that encode and decode start without Qt.
class ListCommand : public Command
{
public:
    ListCommand(const std::string& programPath, const Streams& streams);

    std::string_view name() const override { return "elenco"; }
    std::string_view usage() const override { return ListUsage; }
    int run(std::span<const std::string_view> arguments) override;

    // Problem rows named one by one on standard error before the rest are
    // only counted: a script's log stays readable however long the list.
    static constexpr int ProblemsNamed = 20;

private:
    std::string m_programPath;
};

} // namespace tessiora
