#pragma once

#include "CodFiscImpl.h"
#include "Command.h"
#include "PlaceDirectory.h"

#include <string>

namespace tessiora {

class QtSession;

// codfisc encode: composes the code of one person, or of one person a line.
class EncodeCommand : public Command
{
public:
    EncodeCommand(QtSession& session, const Streams& streams);

    std::string_view name() const override { return "encode"; }
    std::string_view usage() const override;
    int run(std::span<const std::string_view> arguments) override;

    static constexpr std::size_t FieldCount = 5;

    // Composes from UTF-8 fields (surname, first name, sex, YYYY-MM-DD,
    // birthplace as cadastral code or name). Appends the code, or the Italian reason it cannot be
    // composed, to out; returns whether it is a code.
    bool encode(std::span<const std::string_view, FieldCount> fields, std::string& out);

    // The places archive that names are resolved in (--archivio).
    PlaceDirectory& places() { return m_places; }

private:
    int runBulk();

    PlaceDirectory m_places;
    ComposerState m_state;
    std::string m_scratch;
    std::string m_placeCode;
};

} // namespace tessiora
