// codfisc: the fiscal-code composer and reader for scripts and bulk work.

#include "CodfiscProgram.h"

#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    tessiora::CodfiscProgram program(argv[0]);
    return program.run(arguments);
}
