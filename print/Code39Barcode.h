#pragma once

// A Code 39 symbol as zint builds it, start and stop characters included:
// its elements from left to right, bars and spaces taking turns, each narrow
// or wide. How wide that is on paper is the page's choice.

#include <QString>

#include <vector>

namespace tessiora {

class Code39Barcode
{
public:
    enum class Element : unsigned char
    {
        Narrow,
        Wide,
    };

    // Empty when zint cannot write text in Code 39.
    explicit Code39Barcode(const QString& text);

    bool isEmpty() const { return m_elements.empty(); }
    // The first element, and every second one after it, is a bar.
    const std::vector<Element>& elements() const { return m_elements; }
    // The symbol's length for the given element widths.
    double width(double narrow, double wide) const;

private:
    std::vector<Element> m_elements;
};

} // namespace tessiora
