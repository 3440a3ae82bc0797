#include "PlaceSearchKey.h"

namespace tessiora {

QString placeSearchKey(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        key.append(c);
    }
    // Typographic apostrophes are typed as plain ones.
    key.replace(QChar(0x2019), QLatin1Char('\''));
    return key.toCaseFolded();
}

} // namespace tessiora
