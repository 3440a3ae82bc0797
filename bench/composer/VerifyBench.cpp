/*
 * Measures verify, which checks a code against a person's details, both as a direct call and
 * through codfisc verifica on a million lines. person(i) builds a tessiora::Person directly from
 * fixed lists. codeFor(i) gives the code paired with person(i): its own code, one of its omocodes,
 * or the next person's code. This makes the checks see a fixed mix of matches and mismatches.
 * BM_Verify pairs the two by the same index.
 */
#include "Composer.h"
#include "Omocodes.h"
#include "Verification.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tessiora;

constexpr std::array<const char*, 8> Surnames = {"Rossi",   "Bianchi", "D'Amato", "Esposito",
                                                 "Ferrari", "Al",      "Nicolò",  "De Luca"};
constexpr std::array<const char*, 8> FirstNames = {"Mario", "Maria", "Guglielmo",  "Zoè",
                                                   "Luca",  "Bo",    "Gianfranco", "Anna Maria"};
constexpr std::array<const char*, 5> Places = {"H501", "F205", "L219", "A944", "G273"};

Person person(std::size_t i)
{
    return {
        Surnames[i % Surnames.size()],
        FirstNames[i / 8 % FirstNames.size()],
        {1930 + static_cast<int>(i % 90), 1 + static_cast<int>(i / 3 % 12), 1 + static_cast<int>(i / 7 % 28)},
        i % 2 == 0 ? Sex::Male : Sex::Female,
        Places[i / 5 % Places.size()]};
}

// The person's code; every fourth a homonym's, every tenth someone else's.
std::string codeFor(std::size_t i)
{
    const std::string code(compose(person(i)).code.view());
    // This test comes first, so an index such as 19 (19 % 4 == 3) still gets person 20's code
    // rather than an omocode.
    if (i % 10 == 9)
        return std::string(compose(person(i + 1)).code.view());
    // The index i / 4 % 7 runs from 0 to 6, so omocodes must return at least seven variants. For
    // example, i = 3 picks variant 0 and i = 7 picks variant 1.
    if (i % 4 == 3)
        return omocodes(code)[i / 4 % 7];
    return code;
}

void BM_Verify(benchmark::State& state)
{
    constexpr std::size_t Count = 1024;
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < Count; ++i)
        codes.push_back(codeFor(i));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % Count;
        // Index k pairs codes[k] with person(k), matching how codeFor built it.
        benchmark::DoNotOptimize(verify(codes[k], person(k)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Verify);

// The whole of codfisc verifica on a million lines, standard output thrown away.
void BM_CodfiscVerifyBulk(benchmark::State& state)
{
    constexpr std::size_t Lines = 1'000'000;
    const auto input = std::filesystem::temp_directory_path() / "codfisc-bench-verifica.txt";
    {
        std::ofstream file(input, std::ios::binary);
        for (std::size_t i = 0; i < Lines; ++i) {
            const Person p = person(i);
            char date[11];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", p.birthDate.year, p.birthDate.month,
                          p.birthDate.day);
            // Tab-separated fields in this order: code, surname, first name, M or F, ISO date,
            // cadastral code.
            file << codeFor(i) << '\t' << p.surname << '\t' << p.firstName << '\t'
                 << (p.sex == Sex::Male ? 'M' : 'F') << '\t' << date << '\t' << p.cadastralCode << '\n';
        }
    }
    // Every tenth line is someone else's code, so the run ends with status 1 by design.
    const std::string line =
        std::string("'") + CODFISC_PATH + "' verifica < '" + input.string() + "' > /dev/null; [ $? -eq 1 ]";
    for (auto _ : state) {
        if (std::system(line.c_str()) != 0)
            state.SkipWithError("codfisc verifica failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Lines));
    std::filesystem::remove(input);
}
BENCHMARK(BM_CodfiscVerifyBulk)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
