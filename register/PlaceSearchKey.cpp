#include "PlaceSearchKey.h"

namespace tessiora {

namespace {

// Letters that no Unicode decomposition takes apart, spelled as they are
// typed on an Italian keyboard. This table is the one place these rules live;
// any other fold of place names must take them from here.
struct LetterFold
{
    char16_t letter;
    const char* spelling;
};

constexpr LetterFold letterFolds[] = {
    {u'ß', "ss"}, {u'ẞ', "ss"}, // Weinstraße
    {u'æ', "ae"}, {u'Æ', "ae"}, // Fær Øer
    {u'ø', "o"},  {u'Ø', "o"},  //
    {u'œ', "oe"}, {u'Œ', "oe"}, //
    {u'đ', "d"},  {u'Đ', "d"},  //
    {u'ł', "l"},  {u'Ł', "l"},  //
    {u'’', "'"},                // typographic apostrophe, typed as a plain one
};

} // namespace

QString placeSearchKey(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        bool folded = false;
        for (const LetterFold& fold : letterFolds) {
            if (c.unicode() == fold.letter) {
                key.append(QLatin1String(fold.spelling));
                folded = true;
                break;
            }
        }
        if (!folded) {
            key.append(c);
        }
    }
    return key.toCaseFolded();
}

} // namespace tessiora
