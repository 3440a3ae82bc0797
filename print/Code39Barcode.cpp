#include "Code39Barcode.h"

#include <QByteArray>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace tessiora {

namespace {

using SymbolPointer = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// zint draws a wide element twice as wide as a narrow one.
std::optional<Code39Barcode::Element> elementOf(double modules)
{
    const long whole = std::lround(modules);
    if (std::abs(modules - static_cast<double>(whole)) > 0.01)
        return std::nullopt;
    if (whole == 1)
        return Code39Barcode::Element::Narrow;
    if (whole == 2)
        return Code39Barcode::Element::Wide;
    return std::nullopt;
}

} // namespace

Code39Barcode::Code39Barcode(const QString& text)
{
    // Characters outside Latin-1 become '?', which Code 39 refuses too.
    const QByteArray data = text.toLatin1();
    SymbolPointer symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol || data.isEmpty())
        return;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0; // the page prints the code in its own type
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), static_cast<int>(data.size()),
        0);
    if (status >= ZINT_ERROR || !symbol->vector || symbol->width <= 0)
        return;

    std::vector<const zint_vector_rect*> bars;
    for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next)
        bars.push_back(rect);
    std::sort(bars.begin(), bars.end(), [](const auto* a, const auto* b) { return a->x < b->x; });

    // Anything but narrow and wide elements would mean zint drew something
    // else than the symbol we know how to print: then no symbol at all.
    const double module = static_cast<double>(symbol->vector->width) / symbol->width;
    std::vector<Element> elements;
    double end = 0.0;
    for (const zint_vector_rect* rect : bars) {
        if (!elements.empty()) {
            const std::optional<Element> space = elementOf((rect->x - end) / module);
            if (!space)
                return;
            elements.push_back(*space);
        }
        const std::optional<Element> bar = elementOf(rect->width / module);
        if (!bar)
            return;
        elements.push_back(*bar);
        end = rect->x + rect->width;
    }
    m_elements = std::move(elements);
}

double Code39Barcode::width(double narrow, double wide) const
{
    const auto wideCount = std::count(m_elements.cbegin(), m_elements.cend(), Element::Wide);
    const auto narrowCount = static_cast<std::ptrdiff_t>(m_elements.size()) - wideCount;
    return static_cast<double>(narrowCount) * narrow + static_cast<double>(wideCount) * wide;
}

} // namespace tessiora
