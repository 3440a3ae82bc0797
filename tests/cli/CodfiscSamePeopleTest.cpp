// One table of people, shared with the window's tests: codfisc must give each
// of them the code the table says, as the window must.

#include "InProcessRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tessiora {
namespace {

TEST(CodfiscSamePeople, SameCodeAsTheWindow)
{
    std::ifstream table(PEOPLE_TABLE);
    ASSERT_TRUE(table.good());
    std::string line;
    std::size_t people = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t lastTab = line.rfind('\t');
        const std::string person = line.substr(0, lastTab);
        const InProcessResult result =
            RunInProcess({"encode", "--archivio=" TESSIORA_DATA_PRM}, person + "\n");
        EXPECT_EQ(result.status, 0) << person << ": " << result.out;
        EXPECT_EQ(result.out, line + "\n");
        EXPECT_EQ(result.err, "") << person;
        ++people;
    }
    EXPECT_GE(people, 5u);
}

} // namespace
} // namespace tessiora
