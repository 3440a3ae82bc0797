/*
 * Runs codfisc as a child process with posix_spawn. The standard input text goes into a file in a
 * fresh scratch folder, and standard input, output and error are redirected to files there. The
 * child's environment is the test's own, with the options' removals and additions. After waitpid,
 * the output files are read back into a CodfiscResult. ExpectCodfisc wraps one run with empty
 * input and gtest checks, and ScratchDir gives a temporary folder that is deleted with its
 * content.
 */
#include "CodfiscRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tessiora {

namespace {

// Reads the whole file in binary mode. A file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Copies the current environment, leaving out each variable named in unsetEnv or set in setEnv,
// and then appends setEnv. For example, with setEnv {"A=1"}, an inherited "A=0" is dropped and
// "A=1" is added, so the child sees A exactly once.
std::vector<std::string> environmentFor(const RunOptions& options)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // "other == name" matches a bare name in unsetEnv. starts_with(name + "=") matches a
        // "NAME=value" entry in setEnv.
        const auto named = [&name](const std::string& other) {
            return other == name || other.starts_with(name + "=");
        };
        if (std::none_of(options.unsetEnv.begin(), options.unsetEnv.end(), named) &&
            std::none_of(options.setEnv.begin(), options.setEnv.end(), named))
            entries.push_back(text);
    }
    entries.insert(entries.end(), options.setEnv.begin(), options.setEnv.end());
    return entries;
}

} // namespace

ScratchDir::ScratchDir()
{
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer, and it
    // creates the folder with a unique name.
    std::string pattern = (std::filesystem::temp_directory_path() / "codfisc-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

ScratchDir::~ScratchDir()
{
    // This overload of remove_all does not throw, so the destructor cannot throw if deletion
    // fails.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

CodfiscResult RunCodfisc(const std::vector<std::string>& arguments, const std::string& input,
                         const RunOptions& options)
{
    // Every run gets its own scratch folder for its standard streams. The folder is removed when
    // the function returns, after the output has been read.
    const ScratchDir io;
    const auto inPath = io / "in";
    const auto outPath = io / "out";
    const auto errPath = io / "err";
    std::ofstream(inPath, std::ios::binary) << input;
    std::filesystem::path workDir = options.workDir;
    // By default the child starts in a fresh empty folder, so nothing in the test's own working
    // folder can affect the run.
    if (workDir.empty()) {
        workDir = io / "work";
        std::filesystem::create_directory(workDir);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::filesystem::path stdinPath = options.stdinPath.empty() ? inPath : options.stdinPath;
    // The file actions run in the order they are added, so these opens happen before the chdir. A
    // relative stdinPath is therefore resolved against the test's working folder.
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    const std::filesystem::path stdoutPath = options.stdoutPath.empty() ? outPath : options.stdoutPath;
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard error always goes to the scratch file, even when standard output is redirected
    // elsewhere.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

    std::string program = options.program.empty() ? std::string(CODFISC_PATH) : options.program.string();
    std::vector<char*> argv;
    argv.push_back(program.data());
    // Copies of the arguments give writable char pointers for argv. The copies and the environment
    // strings must outlive the posix_spawn call.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = environmentFor(options);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number, not -1, so that number is passed to strerror.
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);

    CodfiscResult result;
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    // A child killed by a signal reports 128 plus the signal number, as shells do; SIGSEGV (11)
    // gives 139.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return result;
}

void ExpectCodfisc(const CodfiscCase& c, const RunOptions& options)
{
    // The child's standard input is an empty file, so a command that reads lines sees end of input
    // at once.
    const CodfiscResult result = RunCodfisc(c.arguments, {}, options);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.out, c.out) << c.name;
    if (c.errPart.empty())
        EXPECT_EQ(result.err, "") << c.name;
    else
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << c.name << ": " << result.err;
}

} // namespace tessiora
