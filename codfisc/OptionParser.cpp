/*
 * Reads a subcommand's arguments in one pass and sorts each one into positional arguments, --help,
 * flags or value options. Each option is kept once as a name and value pair, which has and value
 * later search in order. Parsing stops at the first bad option and leaves its Italian message in
 * m_error, so a caller checks parse's result before reading anything else.
 */
#include "OptionParser.h"

#include <algorithm>

namespace tessiora {

OptionParser::OptionParser(std::initializer_list<std::string_view> valueOptions,
                           std::initializer_list<std::string_view> flags)
    : m_known(valueOptions)
    , m_flags(flags)
{}

bool OptionParser::parse(std::span<const std::string_view> arguments)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A single dash, as in -x, is not an option here and lands among the positionals.
        if (optionsEnded || !argument.starts_with("--")) {
            m_positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help") {
            m_help = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const bool flag = std::find(m_flags.begin(), m_flags.end(), name) != m_flags.end();
        if (!flag && std::find(m_known.begin(), m_known.end(), name) == m_known.end()) {
            m_error.assign("opzione sconosciuta «").append(name).append("»");
            return false;
        }
        // Repeats are refused here, which is why value can return the first match it meets.
        if (has(name)) {
            m_error.assign("opzione «").append(name).append("» data più di una volta");
            return false;
        }
        std::string_view value;
        if (flag) {
            if (equals != std::string_view::npos) {
                m_error.assign("l'opzione «").append(name).append("» non vuole un valore");
                return false;
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            m_error.assign("l'opzione «").append(name).append("» vuole un valore");
            return false;
        }
        m_values.emplace_back(name, value);
    }
    return true;
}

bool OptionParser::has(std::string_view option) const
{
    return std::any_of(m_values.begin(), m_values.end(),
                       [option](const auto& v) { return v.first == option; });
}

std::string_view OptionParser::value(std::string_view option) const
{
    for (const auto& [name, value] : m_values) {
        if (name == option)
            return value;
    }
    return {};
}

} // namespace tessiora
