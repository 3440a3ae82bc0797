#pragma once

#include <cstdio>

namespace tessiora {

// Where a run of codfisc reads and writes: the process's standard streams,
// or files a test opened.
struct Streams
{
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

} // namespace tessiora
