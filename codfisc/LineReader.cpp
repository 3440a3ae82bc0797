/*
 * Reads the stream into one buffer of MaxLineLength + 1 bytes, sliding unread bytes to its front
 * before each read, and returns lines as views into it. next skips a byte order mark on its first
 * call, searches only bytes not yet searched, strips a "\r" before the newline, and discards a
 * line filling the whole buffer up to its newline.
 */
#include "LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tessiora {

LineReader::LineReader(std::FILE* stream)
    : m_stream(stream)
    , m_buffer(MaxLineLength + 1)
{}

bool LineReader::fill()
{
    if (m_atEnd)
        return false;
    // The partial line at the back is moved to the front so the read can continue it.
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    errno = 0;
    const std::size_t read = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_stream);
    m_end += read;
    // A read of 0 bytes ends the stream for good; only the first failure's errno is kept.
    if (read == 0) {
        m_atEnd = true;
        if (std::ferror(m_stream) != 0 && m_error == 0)
            m_error = errno;
    }
    return read > 0;
}

void LineReader::skipByteOrderMark()
{
    m_started = true;
    static constexpr char Mark[] = {'\xef', '\xbb', '\xbf'};
    // Reads until three bytes are there or input ends, so a mark split across reads is still
    // found.
    while (m_end - m_begin < sizeof Mark && fill()) {
    }
    if (m_end - m_begin >= sizeof Mark && std::memcmp(m_buffer.data() + m_begin, Mark, sizeof Mark) == 0)
        m_begin += sizeof Mark;
}

bool LineReader::next(std::string_view& line, bool& tooLong)
{
    tooLong = false;
    if (!m_started)
        skipByteOrderMark();
    // Bytes already searched for a newline are not searched again after each read.
    std::size_t searched = m_begin;
    for (;;) {
        const char* data = m_buffer.data();
        const char* newline = static_cast<const char*>(std::memchr(data + searched, '\n', m_end - searched));
        if (newline != nullptr) {
            std::size_t length = static_cast<std::size_t>(newline - (data + m_begin));
            if (length > 0 && data[m_begin + length - 1] == '\r')
                --length;
            line = std::string_view(data + m_begin, length);
            m_begin += static_cast<std::size_t>(newline - (data + m_begin)) + 1;
            return true;
        }
        // A full buffer without a newline: the line is longer than MaxLineLength, while one of
        // exactly MaxLineLength plus its newline still fits.
        if (m_end - m_begin == m_buffer.size()) {
            // No end of line within the whole buffer: drop the rest of this line.
            tooLong = true;
            m_begin = m_end = 0;
            while (fill()) {
                const char* end = static_cast<const char*>(std::memchr(m_buffer.data(), '\n', m_end));
                if (end != nullptr) {
                    m_begin = static_cast<std::size_t>(end - m_buffer.data()) + 1;
                    break;
                }
                m_begin = m_end = 0;
            }
            line = {};
            return true;
        }
        const std::size_t pending = m_end - m_begin;
        if (!fill()) {
            // Unread bytes at the end form a last line without a newline.
            if (pending == 0)
                return false;
            std::size_t length = m_end - m_begin;
            if (m_buffer[m_begin + length - 1] == '\r')
                --length;
            line = std::string_view(m_buffer.data() + m_begin, length);
            m_begin = m_end;
            return true;
        }
        // After fill m_begin is 0, so the search resumes at the first newly read byte.
        searched = m_begin + pending;
    }
}

} // namespace tessiora
