#pragma once

#include "Command.h"
#include "EncodeCommand.h"

#include <string>

namespace tessiora {

// codfisc verifica: does a code belong to a person? The person's data give a
// code exactly as encode composes it, and the two are compared part by part.
class VerifyCommand : public Command
{
public:
    VerifyCommand(const std::string& programPath, const Streams& streams);

    std::string_view name() const override { return "verifica"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;

    static constexpr std::size_t FieldCount = 1 + EncodeCommand::FieldCount;

    enum class Result : unsigned char
    {
        Match,
        Mismatch,    // the differences, or an invalid code's verdict, are in out
        InvalidData, // why the data give no code is in out
    };
    // Compares the code in fields[0] with the person in the other five
    // (UTF-8, as for encode) and appends the verdict to out; for InvalidData
    // the reason is in reason instead. line is the input line's number for
    // encode's warnings, 0 for a single person.
    Result verify(std::span<const std::string_view, FieldCount> fields, std::size_t line, std::string& out,
                  std::string& reason);

private:
    int runBulk();

    // Composes the data's code, resolving place names, as encode does.
    EncodeCommand m_encoder;
    std::string m_dataCode;
    std::string m_reason;
};

} // namespace tessiora
