#pragma once

#include <string>
#include <vector>

namespace tessiora {

struct CodfiscResult
{
    std::string out;
    std::string err;
    int status = -1;
};

// Runs the built codfisc with arguments and the given standard input.
CodfiscResult RunCodfisc(const std::vector<std::string>& arguments, const std::string& input = {});

} // namespace tessiora
