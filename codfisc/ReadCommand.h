#pragma once

#include "Command.h"
#include "DecodeCommand.h"
#include "ReadUsage.h"

#include <memory>
#include <string>

namespace tessiora {

class QtSession;

// codfisc leggi: the codes in the barcodes of pictures (a photo of a health
// card, a scan, a PDF), each decoded as decode does. It lives in the module
// with the card command: reading pictures needs Qt and the barcode reader.
class ReadCommand : public Command
{
public:
    ReadCommand(const std::string& programPath, const Streams& streams);
    ~ReadCommand() override;

    std::string_view name() const override { return "leggi"; }
    std::string_view usage() const override { return ReadUsage; }
    int run(std::span<const std::string_view> arguments) override;

private:
    std::unique_ptr<QtSession> m_session;
    DecodeCommand m_decoder;
};

} // namespace tessiora
