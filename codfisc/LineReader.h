#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace tessiora {

// Reads a stream line by line through one fixed buffer, so that memory stays
// constant however long the input. A line longer than the buffer is reported
// as too long and skipped up to its end. A UTF-8 byte order mark at the very
// start, which spreadsheets and Notepad write, is not part of the first line.
class LineReader
{
public:
    static constexpr std::size_t MaxLineLength = 64 * 1024;

    explicit LineReader(std::FILE* stream);

    // The next line without its "\n" or "\r\n"; false at the end of the stream.
    // line is valid until the next call.
    bool next(std::string_view& line, bool& tooLong);
    bool failed() const { return std::ferror(m_stream) != 0; }
    // The errno of the read that failed, or 0.
    int error() const { return m_error; }

private:
    bool fill();
    void skipByteOrderMark();

    std::FILE* m_stream;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    bool m_started = false;
    int m_error = 0;
};

} // namespace tessiora
