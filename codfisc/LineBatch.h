#pragma once

#include "LineReader.h"
#include "OutputWriter.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tessiora {

// Lines copied out of the reader, so that another thread can work on them
// while the reader's buffer moves on.
class LineBatch
{
public:
    // Reads up to lines lines in place of the batch's; whether it is full.
    // firstNumber is the input line number of the first, counting from 1.
    bool fill(LineReader& reader, std::size_t lines, std::size_t firstNumber);
    std::size_t size() const { return m_ends.size(); }
    std::string_view line(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_text).substr(begin, m_ends[i] - begin);
    }
    bool tooLong(std::size_t i) const { return m_tooLong[i]; }
    std::size_t firstNumber() const { return m_firstNumber; }

private:
    std::string m_text;
    std::vector<std::size_t> m_ends; // where each line ends in m_text
    std::vector<bool> m_tooLong;
    std::size_t m_firstNumber = 1;
};

// Two threads take batches in turn, each reading, working on and writing its
// own, so that one reads or writes while the other works; batches are written
// in the order they were read, their output to writer and their warnings to
// warnings. first is already filled with the input's first lines. work has
// the signature void(const LineBatch&, Scratch&, std::string& out,
// std::string& warnings, bool& allGood) and runs on both threads at once,
// each with a Scratch of its own.
template <typename Scratch, typename Work>
bool workInTurns(LineReader& reader, OutputWriter& writer, std::FILE* warnings, LineBatch& first,
                 std::size_t batchLines, Work&& work)
{
    std::mutex reading;
    std::size_t nextRead = 1; // the first batch is already read
    std::size_t nextNumber = first.firstNumber() + first.size();
    bool inputDone = false;
    std::mutex writing;
    std::condition_variable written;
    std::size_t nextWrite = 0;
    // The texts and the flag are kept on each thread's own stack and handed
    // back once: two threads writing objects that share a cache line slow
    // each other down many times over.
    const auto turns = [&](LineBatch& own, bool haveBatch, bool& good) {
        Scratch scratch;
        std::string out;
        std::string warned;
        bool allGood = true;
        std::size_t number = 0;
        for (;;) {
            if (!haveBatch) {
                const std::lock_guard lock(reading);
                if (inputDone)
                    break;
                if (!own.fill(reader, batchLines, nextNumber) && own.size() == 0) {
                    inputDone = true;
                    break;
                }
                nextNumber += own.size();
                number = nextRead++;
            }
            haveBatch = false;
            out.clear();
            warned.clear();
            work(static_cast<const LineBatch&>(own), scratch, out, warned, allGood);
            std::unique_lock lock(writing);
            written.wait(lock, [&] { return nextWrite == number; });
            writer.write(out);
            if (!warned.empty())
                std::fwrite(warned.data(), 1, warned.size(), warnings);
            ++nextWrite;
            written.notify_all();
        }
        good = allGood;
    };
    LineBatch second;
    bool firstGood = true;
    bool secondGood = true;
    std::thread other([&] { turns(second, false, secondGood); });
    turns(first, true, firstGood);
    other.join();
    return firstGood && secondGood;
}

} // namespace tessiora
