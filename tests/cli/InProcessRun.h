#pragma once

#include <string>
#include <vector>

namespace tessiora {

struct InProcessResult
{
    std::string out;
    std::string err;
    int status = -1;
};

// Runs codfisc's program object in this process, with input as its standard
// input and both outputs captured through temporary files.
InProcessResult RunInProcess(const std::vector<std::string>& arguments, const std::string& input = {});

} // namespace tessiora
