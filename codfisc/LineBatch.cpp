/*
 * Refills the batch by copying up to the requested number of lines into one string, keeping each
 * line's end offset and whether it was too long.
 */
#include "LineBatch.h"

namespace tessiora {

bool LineBatch::fill(LineReader& reader, std::size_t lines, std::size_t firstNumber)
{
    m_text.clear();
    m_ends.clear();
    m_tooLong.clear();
    m_firstNumber = firstNumber;
    std::string_view line;
    bool lineTooLong = false;
    while (size() < lines && reader.next(line, lineTooLong)) {
        m_text.append(line);
        m_ends.push_back(m_text.size());
        m_tooLong.push_back(lineTooLong);
    }
    // False on a short batch; size 0 then means the input is over.
    return size() == lines;
}

} // namespace tessiora
