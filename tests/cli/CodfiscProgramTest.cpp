/*
 * Runs the codfisc program object inside the test process through RunInProcess, with no child
 * process. The test checks exit status, exact standard output and a part of standard error. The
 * commands are encode by fields, encode of lines read from standard input, and three usage errors
 * that exit with status 2.
 */
#include "InProcessRun.h"

#include <gtest/gtest.h>

namespace tessiora {
namespace {

// The program object answers as the process does, without starting one.
TEST(CodfiscProgram, RunsCommandsInProcess)
{
    // errPart is a piece that standard error must contain; empty means standard error must be
    // empty.
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        std::string out;
        std::string errPart;
        int status;
    };
    const Case cases[] = {
        {"encode one person",
         {"encode", "Rossi", "Mario", "M", "1980-01-01", "H501"},
         "",
         "RSSMRA80A01H501U\n",
         "",
         0},
        {"encode lines",
         {"encode"},
         "Rossi\tMario\tM\t1980-01-01\tH501\nBianchi\tMaria\tF\t1975-12-05\tF205\n",
         "Rossi\tMario\tM\t1980-01-01\tH501\tRSSMRA80A01H501U\nBianchi\tMaria\tF\t1975-12-"
         "05\tF205\tBNCMRA75T45F205K\n",
         "",
         0},
        {"unknown command", {"calcola"}, "", "", "comando sconosciuto «calcola»", 2},
        {"no arguments", {}, "", "", "Uso:", 2},
        {"unknown option", {"encode", "--luogo", "x"}, "", "", "opzione sconosciuta «--luogo»", 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // Only cases with more than one argument or with input get the build's database. The
        // single-argument case and the case with no arguments are run exactly as written.
        if (arguments.size() > 1 || c.input.size() > 0)
            arguments.push_back("--archivio=" TESSIORA_DATA_PRM);
        const InProcessResult result = RunInProcess(arguments, c.input);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
        if (c.errPart.empty())
            EXPECT_EQ(result.err, "") << c.name;
        else
            EXPECT_NE(result.err.find(c.errPart), std::string::npos) << c.name << ": " << result.err;
    }
}

} // namespace
} // namespace tessiora
