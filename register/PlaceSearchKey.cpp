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

// Below this no letter of the table lies, so most characters skip the lookup.
constexpr char16_t firstFoldedLetter = u'Æ';

// How the table spells c out, or nothing when c stays as it is.
const char* spelledOut(QChar c)
{
    if (c.unicode() < firstFoldedLetter) {
        return nullptr;
    }
    for (const LetterFold& fold : letterFolds) {
        if (c.unicode() == fold.letter) {
            return fold.spelling;
        }
    }
    return nullptr;
}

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
        if (const char* spelling = spelledOut(c)) {
            key.append(QLatin1String(spelling));
        } else {
            key.append(c);
        }
    }
    return key.toCaseFolded();
}

} // namespace tessiora
