#pragma once

// The one A4 page that lays a person's data onto pictures of the fiscal-code
// card and of the health-insurance card. The same paintPage() serves the
// preview, the printer and PDF files.

#include <QString>

#include <array>

class QPageLayout;
class QPainter;
class QPrinter;

class QIODevice;

namespace tessiora {

// The seven texts of the calculation page, as the page shows them.
struct CalculationPageTexts
{
    QString code; // the computed code, the error text, or empty
    QString surname;
    QString firstName;
    QString birthplace; // the birthplace list's text
    QString province;
    QString birthDate; // the date as the date box displays it
    QString sex;       // "Maschile", "Femminile" or empty
};

class CardDocument
{
public:
    // The data fields: one set on the fiscal-code card, one on the health
    // card, each in the order code, surname, first name, birthplace,
    // province, date of birth, sex.
    enum class Field
    {
        FiscalCardCode,
        FiscalCardSurname,
        FiscalCardFirstName,
        FiscalCardBirthplace,
        FiscalCardProvince,
        FiscalCardBirthDate,
        FiscalCardSex,
        HealthCardCode,
        HealthCardSurname,
        HealthCardFirstName,
        HealthCardBirthplace,
        HealthCardProvince,
        HealthCardBirthDate,
        HealthCardSex,
    };
    static constexpr int FieldCount = 14;

    static QString documentName();
    static QString disclaimer();
    static QPageLayout pageLayout();

    void setField(Field field, const QString& text);
    QString field(Field field) const;

    // Copies the page's texts into both cards as they stand, overwriting
    // every field, so nothing of an earlier printing remains.
    void fill(const CalculationPageTexts& texts);

    // Paints the page onto a painter whose origin is the top-left corner of
    // the printable area, as printers and PDF writers set up by pageLayout()
    // give it. Works out the device's resolution itself.
    void paintPage(QPainter& painter) const;

    // A4 portrait with the page's margins and document name.
    static void setUpPrinter(QPrinter& printer);
    // False when the file cannot be written.
    bool writePdf(const QString& path) const;
    // The same page written to an open device (a buffer, for a caller that
    // checks every byte reaches the disk).
    bool writePdf(QIODevice& device) const;

private:
    std::array<QString, FieldCount> m_fields;
};

} // namespace tessiora
