// codfisc: the fiscal-code composer and reader for scripts and bulk work.

#include "CodfiscProgram.h"
#include "Platform.h"

#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    tessiora::Platform::prepareConsole();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    tessiora::CodfiscProgram program(argv[0]);
    return program.run(arguments);
}
