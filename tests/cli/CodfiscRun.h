#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessiora {

struct CodfiscResult
{
    std::string out;
    std::string err;
    int status = -1;
};

struct RunOptions
{
    // Empty: the built codfisc.
    std::filesystem::path program;
    // Empty: a fresh, empty directory, so that no Data.prm lies in it.
    std::filesystem::path workDir;
    // "NAME=value" entries added to the environment.
    std::vector<std::string> setEnv;
    // Names removed from the environment.
    std::vector<std::string> unsetEnv;
    // Empty: standard output is captured into CodfiscResult::out; else the
    // file it is written to instead (such as /dev/full).
    std::filesystem::path stdoutPath;
    // Empty: standard input is the given text; else the file or directory
    // it is opened from.
    std::filesystem::path stdinPath;
};

// Runs codfisc (or options.program) with arguments and the given standard
// input, and waits for it.
CodfiscResult RunCodfisc(const std::vector<std::string>& arguments, const std::string& input = {},
                         const RunOptions& options = {});

// One run of codfisc and what it must give.
struct CodfiscCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::string out;     // exact standard output
    std::string errPart; // part of standard error; empty means none at all
    int status;
};

// Runs the case with no standard input and checks status, output and errors.
void ExpectCodfisc(const CodfiscCase& c, const RunOptions& options = {});

// A directory of its own under the system's temporary directory, removed
// with everything in it when the object goes.
class ScratchDir
{
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace tessiora
