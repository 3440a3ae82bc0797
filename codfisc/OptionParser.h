#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessiora {

// Splits a subcommand's arguments into options that take a value
// ("--name VALUE" or "--name=VALUE"), flags ("--name" alone), --help, and
// positional arguments.
// Anything starting with "--" is an option until a "--" of its own, after
// which everything is positional.
class OptionParser
{
public:
    explicit OptionParser(std::initializer_list<std::string_view> valueOptions,
                          std::initializer_list<std::string_view> flags = {});

    // False on an unknown, repeated or valueless option; error() then says
    // which, in Italian.
    bool parse(std::span<const std::string_view> arguments);

    bool has(std::string_view option) const;
    // The option's value; empty when it was not given, and for a flag.
    std::string_view value(std::string_view option) const;
    bool helpRequested() const { return m_help; }
    const std::vector<std::string_view>& positional() const { return m_positional; }
    const std::string& error() const { return m_error; }

private:
    std::vector<std::string_view> m_known;
    std::vector<std::string_view> m_flags;
    std::vector<std::pair<std::string_view, std::string_view>> m_values;
    std::vector<std::string_view> m_positional;
    std::string m_error;
    bool m_help = false;
};

} // namespace tessiora
