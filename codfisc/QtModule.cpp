// The entry points codfisc looks up when it loads the Qt module.

#include "CardCommand.h"
#include "ListCommand.h"
#include "ReadCommand.h"

// extern "C" keeps the name unmangled and default visibility exports it, so the loader finds this
// factory by its plain name.
extern "C" __attribute__((visibility("default"))) tessiora::Command*
tessiora_make_card_command(const char* programPath, const tessiora::Streams* streams)
{
    return new tessiora::CardCommand(programPath, *streams);
}

extern "C" __attribute__((visibility("default"))) tessiora::Command*
tessiora_make_list_command(const char* programPath, const tessiora::Streams* streams)
{
    return new tessiora::ListCommand(programPath, *streams);
}

// As with the other factories, streams must be non-null and the caller owns the returned command.
extern "C" __attribute__((visibility("default"))) tessiora::Command*
tessiora_make_read_command(const char* programPath, const tessiora::Streams* streams)
{
    return new tessiora::ReadCommand(programPath, *streams);
}
