/*
 * Buffers text in one string and writes it out once it reaches FlushSize, at flush and at
 * destruction. A failed write is remembered with its errno rather than stopping later writes.
 */
#include "OutputWriter.h"

#include <cerrno>

namespace tessiora {

OutputWriter::OutputWriter(std::FILE* stream)
    : m_stream(stream)
{
    m_buffer.reserve(FlushSize + LineReserve);
}

OutputWriter::~OutputWriter()
{
    flush();
}

void OutputWriter::endLine()
{
    m_buffer.push_back('\n');
    if (m_buffer.size() >= FlushSize)
        flush();
}

void OutputWriter::write(std::string_view lines)
{
    // A large block goes out as it is, without a copy into the buffer.
    if (lines.size() >= FlushSize) {
        flush();
        // errno is cleared first so that fail records the error of this write, not an older one.
        errno = 0;
        if (std::fwrite(lines.data(), 1, lines.size(), m_stream) != lines.size())
            fail();
        return;
    }
    m_buffer.append(lines);
    if (m_buffer.size() >= FlushSize)
        flush();
}

bool OutputWriter::flush()
{
    errno = 0;
    if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_stream) != m_buffer.size())
        fail();
    // The buffer is emptied even after a failed write, so a failure never makes later text pile
    // up.
    m_buffer.clear();
    if (std::fflush(m_stream) != 0)
        fail();
    return !m_failed;
}

void OutputWriter::fail()
{
    if (!m_failed)
        m_error = errno;
    m_failed = true;
}

} // namespace tessiora
