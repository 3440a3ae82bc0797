/*
 * Measures three things: composing codes from person data, reading codes back, and running the
 * whole codfisc program on a million generated lines. person(i) turns an index into one fixed
 * combination of surname, name, date, sex and place, so every run sees the same inputs. BM_Compose
 * and BM_ReadCode build 1024 inputs before timing and cycle through them, so the timed loop holds
 * only the call. BM_CodfiscBulk writes one temporary file, runs codfisc on it through the shell in
 * each iteration, and removes the file afterwards. CODFISC_PATH must be defined when building.
 */
#include "CodeReader.h"
#include "Composer.h"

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
// The same places by name, as codfisc also takes them.
constexpr std::array<const char*, 5> PlaceNames = {"Roma", "Milano", "Torino", "Bologna", "Palermo"};

struct Person
{
    std::string surname;
    std::string firstName;
    int year;
    int month;
    int day;
    bool male;
    std::string place;
};

// Each field cycles at its own rate. For i = 10: surname index 10 % 8 = 2 ("D'Amato"), first name
// index 10 / 8 % 8 = 1 ("Maria"), year 1930 + 10 = 1940, month 1 + 3 % 12 = 4, day 1 + 1 % 28 = 2,
// male because 10 is even, place index 10 / 5 % 5 = 2 ("L219"). Days stop at 28, so every
// generated date exists in every month.
Person person(std::size_t i)
{
    return {Surnames[i % Surnames.size()],    FirstNames[i / 8 % FirstNames.size()],
            1930 + static_cast<int>(i % 90),  1 + static_cast<int>(i / 3 % 12),
            1 + static_cast<int>(i / 7 % 28), i % 2 == 0,
            Places[i / 5 % Places.size()]};
}

// compose(Person) over a rotating set of people.
void BM_Compose(benchmark::State& state)
{
    std::vector<Person> people;
    for (std::size_t i = 0; i < 1024; ++i)
        people.push_back(person(i));
    // The braced fields follow tessiora::Person's order: surname, first name, {year, month, day},
    // sex, place. The conversion happens before the loop, so it is not timed.
    std::vector<tessiora::Person> inputs;
    for (const Person& p : people)
        inputs.push_back(
            {p.surname, p.firstName, {p.year, p.month, p.day}, p.male ? Sex::Male : Sex::Female, p.place});
    std::size_t i = 0;
    for (auto _ : state) {
        const ComposeResult result = compose(inputs[i++ % inputs.size()]);
        // Passing the code's data pointer to DoNotOptimize keeps the compiler from dropping the
        // compose call as unused.
        benchmark::DoNotOptimize(result.code.view().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compose);

// Composes the first count people, so every string returned is a code that compose produced.
std::vector<std::string> codes(std::size_t count)
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < count; ++i) {
        const Person p = person(i);
        const ComposeResult composed = compose(
            {p.surname, p.firstName, {p.year, p.month, p.day}, p.male ? Sex::Male : Sex::Female, p.place});
        result.emplace_back(composed.code.view());
    }
    return result;
}

// Reading as the window, the card and codfisc do: faults as values, nothing allocated.
void BM_ReadCode(benchmark::State& state)
{
    const auto inputs = codes(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        const CodeFields fields = readCode(inputs[i++ % inputs.size()]);
        benchmark::DoNotOptimize(fields.fault.kind);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadCode);

// The whole program on a million lines, standard output thrown away.
constexpr std::size_t BulkLines = 1'000'000;

std::filesystem::path bulkInput(const char* command, bool placeNames)
{
    // The file name depends on the command and on placeNames, so each benchmark variant writes its
    // own file.
    const auto path = std::filesystem::temp_directory_path() /
                      (std::string("codfisc-bench-") + command + (placeNames ? "-names" : "") + ".txt");
    std::ofstream file(path, std::ios::binary);
    if (std::string_view(command) == "encode") {
        for (std::size_t i = 0; i < BulkLines; ++i) {
            const Person p = person(i);
            // Eleven bytes hold "YYYY-MM-DD" and its terminator. Years stay between 1930 and 2019,
            // so the year always has four digits.
            char date[11];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", p.year, p.month, p.day);
            file << p.surname << '\t' << p.firstName << '\t' << (p.male ? 'M' : 'F') << '\t' << date << '\t'
                 << (placeNames ? PlaceNames[i / 5 % PlaceNames.size()] : p.place) << '\n';
        }
    } else {
        // Decode input repeats 4096 distinct codes until it reaches a million lines.
        const auto valid = codes(4096);
        for (std::size_t i = 0; i < BulkLines; ++i)
            file << valid[i % valid.size()] << '\n';
    }
    return path;
}

// Decoding looks every place up in the places database the build makes,
// which codfisc finds beside itself.
void BM_CodfiscBulk(benchmark::State& state, const char* command, bool placeNames)
{
    const auto input = bulkInput(command, placeNames);
    // Runs through the shell so that the redirections apply. Standard output goes to /dev/null, so
    // only codfisc's own work is timed.
    const std::string line =
        std::string("'") + CODFISC_PATH + "' " + command + " < '" + input.string() + "' > /dev/null";
    for (auto _ : state) {
        // Exit status 1 would mean a bad line; every generated line is good.
        if (std::system(line.c_str()) != 0)
            state.SkipWithError("codfisc failed");
    }
    // Counts lines rather than runs, so the reported rate is lines per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(BulkLines));
    std::filesystem::remove(input);
}
// Real time is used because the work happens in a child process, whose CPU time this process would
// not count.
BENCHMARK_CAPTURE(BM_CodfiscBulk, encode, "encode", false)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_CodfiscBulk, encode_place_names, "encode", true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_CodfiscBulk, decode, "decode", false)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
