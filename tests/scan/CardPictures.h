#pragma once

// Pictures of cards, made the way they reach an office: our own card page
// printed with codfisc card and rendered at 300 dpi, then turned, scaled
// down to a phone's size, blurred, speckled, unevenly lit, and scanned into
// a PDF; a health card's back drawn with its barcode; and pictures that
// hold no valid code. Each is made on first use, in a folder of its own.

#include <QString>
#include <QTemporaryDir>

#include <map>

namespace tessiora::test {

// The code every card picture carries.
inline const QString PictureCode = QStringLiteral("RSSMRA80A01H501U");
// An 11-digit provisional code, on a drawn health card.
inline const QString NumericPictureCode = QStringLiteral("03189950961");

class CardPictures
{
public:
    // The names that hold PictureCode, each a distortion of the card page.
    static QStringList readableNames();

    // The path of the picture called name, made now if it is not yet:
    // a name of readableNames(), or "health-card-back" (PictureCode),
    // "numeric-health-card" (NumericPictureCode), "no-barcode" (the card
    // page printed without a code), "invalid-code" (a health card whose
    // barcode holds a code with a wrong check character), "two-codes" (the
    // health card and the numeric one side by side), "not-a-picture".
    // Empty, with error() saying why, when it cannot be made.
    QString path(const QString& name);
    QString error() const { return m_error; }

private:
    bool makeCardRender();
    bool convert(const QString& name, const QStringList& arguments);
    bool drawHealthCardBack(const QString& name, const QString& code);
    bool makePdfScan(const QString& name);
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    std::map<QString, QString> m_made;
    QString m_error;
};

} // namespace tessiora::test
