// The entry point codfisc looks up when it loads the card module.

#include "CardCommand.h"

extern "C" __attribute__((visibility("default"))) tessiora::Command*
tessiora_make_card_command(const char* programPath, const tessiora::Streams* streams)
{
    return new tessiora::CardCommand(programPath, *streams);
}
