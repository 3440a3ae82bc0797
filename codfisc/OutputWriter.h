#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tessiora {

// Collects output lines and writes them to a stream in large blocks.
class OutputWriter
{
public:
    explicit OutputWriter(std::FILE* stream);
    ~OutputWriter();
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;

    // The buffer to append one line to; call endLine when it is complete.
    std::string& buffer() { return m_buffer; }
    void endLine();
    // Appends whole lines at once (each ending in "\n").
    void write(std::string_view lines);
    // False when some write failed.
    bool flush();
    // The errno of the first write that failed, or 0.
    int error() const { return m_error; }

private:
    static constexpr std::size_t FlushSize = 64 * 1024;
    static constexpr std::size_t LineReserve = 4 * 1024;

    std::FILE* m_stream;
    std::string m_buffer;
    bool m_failed = false;
    int m_error = 0;

    void fail();
};

} // namespace tessiora
