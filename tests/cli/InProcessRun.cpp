/*
 * Runs a CodfiscProgram in this process, with three temporary files standing in for standard
 * input, output and error. The input text is written and rewound before the run, and both outputs
 * are read back after it.
 */
#include "InProcessRun.h"

#include "CodfiscProgram.h"

#include <cstdio>
#include <memory>
#include <string_view>

namespace tessiora {

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

std::string readAll(std::FILE* file)
{
    // The program wrote through this same FILE, so buffered bytes are flushed and the file rewound
    // before it is read from the start.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    return text;
}

} // namespace

InProcessResult RunInProcess(const std::vector<std::string>& arguments, const std::string& input)
{
    File in(std::tmpfile(), &std::fclose);
    File out(std::tmpfile(), &std::fclose);
    File err(std::tmpfile(), &std::fclose);
    InProcessResult result;
    // If any temporary file can't be made, the result keeps empty texts and status -1.
    if (!in || !out || !err)
        return result;
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::rewind(in.get());
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    char programName[] = "codfisc";
    {
        CodfiscProgram program(programName, {in.get(), out.get(), err.get()});
        result.status = program.run(views);
    }
    result.out = readAll(out.get());
    result.err = readAll(err.get());
    return result;
}

} // namespace tessiora
