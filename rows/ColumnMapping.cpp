/*
 * Matches a list's header cells to the person fields. Every header cell and every known field name
 * passes through headerKey, so comparison ignores case, accents, blanks and punctuation. guess()
 * walks the fields in enum order and each field's names in preference order, giving a field the
 * first matching column not already claimed; findColumn() serves a user's own choice by name or by
 * 1-based number. conflict() and missingFields() check a mapping however it was built.
 */
#include "ColumnMapping.h"

#include "PlaceNameFold.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace tessiora {

namespace {

// Lower case, accents dropped, only letters and digits kept: "Data di
// nascita", "DATA_NASCITA" and "data-di-nascita" differ only in "di".
QString headerKey(const QString& header)
{
    // Trim, fold, then keep only letters and digits: "Data di nascita" and "DATA_NASCITA" give
    // "datadinascita" and "datanascita", both listed among the names.
    const QByteArray utf8 = header.trimmed().toUtf8();
    const QString folded = QString::fromStdString(
        foldPlaceName(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
    QString key;
    // Filtering runs after folding, so letters the fold spells out survive as plain letters.
    for (const QChar ch : folded) {
        if (ch.isLetterOrNumber())
            key.append(ch);
    }
    return key;
}

// The lists are function-local statics, so the returned reference outlives the call. Code and
// FieldCount fall through to the code names.
const std::initializer_list<const char*>& namesOf(ColumnMapping::Field field)
{
    static const std::initializer_list<const char*> surname = {"cognome", "cognomi", "surname", "lastname",
                                                               "familyname"};
    static const std::initializer_list<const char*> firstName = {"nome", "nomi",      "nomeproprio",
                                                                 "name", "firstname", "givenname"};
    static const std::initializer_list<const char*> sex = {"sesso", "sex", "genere", "gender", "mf"};
    static const std::initializer_list<const char*> birthDate = {
        "datadinascita", "datanascita", "nascita",   "natoil",      "natail",
        "nataoil",       "data",        "birthdate", "dateofbirth", "dob"};
    static const std::initializer_list<const char*> birthplace = {
        "luogodinascita",  "luogonascita", "comunedinascita", "comunenascita", "luogo",
        "comune",          "natoa",        "nataa",           "birthplace",    "placeofbirth",
        "codicecatastale", "codicecomune", "belfiore"};
    static const std::initializer_list<const char*> code = {"codicefiscale", "codfisc",    "codfiscale", "cf",
                                                            "codice",        "fiscalcode", "taxcode"};
    static const std::initializer_list<const char*> province = {"provinciadinascita",
                                                                "provincianascita",
                                                                "siglaprovinciadinascita",
                                                                "siglaprovincia",
                                                                "provincia",
                                                                "siglaprov",
                                                                "prov",
                                                                "provnascita",
                                                                "pr",
                                                                "sigla"};
    switch (field) {
    case ColumnMapping::Province:
        return province;
    case ColumnMapping::Surname:
        return surname;
    case ColumnMapping::FirstName:
        return firstName;
    case ColumnMapping::Sex:
        return sex;
    case ColumnMapping::BirthDate:
        return birthDate;
    case ColumnMapping::Birthplace:
        return birthplace;
    case ColumnMapping::Code:
    case ColumnMapping::FieldCount:
        break;
    }
    return code;
}

} // namespace

QString ColumnMapping::fieldName(Field field)
{
    switch (field) {
    case Surname:
        return QStringLiteral("Cognome");
    case FirstName:
        return QStringLiteral("Nome");
    case Sex:
        return QStringLiteral("Sesso");
    case BirthDate:
        return QStringLiteral("Data di nascita");
    case Birthplace:
        return QStringLiteral("Luogo di nascita");
    case Province:
        return QStringLiteral("Provincia");
    case Code:
    case FieldCount:
        break;
    }
    return QStringLiteral("Codice fiscale");
}

ColumnMapping ColumnMapping::guess(const QStringList& header)
{
    QStringList keys;
    keys.reserve(header.size());
    for (const QString& name : header)
        keys.append(headerKey(name));

    ColumnMapping mapping;
    // Fields claim columns in enum order, so a column taken by an earlier field is skipped by
    // later ones; Province comes last, and its short names such as "pr" or "sigla" cannot steal a
    // column another field already holds.
    for (int f = 0; f < FieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        // The names come in order of preference: "luogo di nascita" wins
        // over a bare "comune" (which may be the place of residence).
        for (const char* name : namesOf(field)) {
            // The names are keyed the same way as the header. indexOf returns only the first
            // column with that key; if that column is claimed the next name is tried, not a later
            // column with the same header.
            const qsizetype at = keys.indexOf(headerKey(QString::fromLatin1(name)));
            if (at >= 0 && !mapping.feedsAField(static_cast<int>(at))) {
                mapping.setColumn(field, static_cast<int>(at));
                break;
            }
        }
    }
    return mapping;
}

// Header names are tried before numbers, so a header literally "2" wins over column number 2. A
// name that keys to nothing, such as "--", goes straight to the number test.
int ColumnMapping::findColumn(const QStringList& header, const QString& name)
{
    const QString key = headerKey(name);
    if (!key.isEmpty()) {
        for (qsizetype column = 0; column < header.size(); ++column) {
            if (headerKey(header[column]) == key)
                return static_cast<int>(column);
        }
    }
    bool isNumber = false;
    const int number = name.trimmed().toInt(&isNumber);
    // Numbers run from 1 to the header's size: "3" on a three-column header gives index 2, while
    // "0" or "4" gives NoColumn.
    if (isNumber && number >= 1 && number <= header.size())
        return number - 1;
    return NoColumn;
}

bool ColumnMapping::feedsAField(int column) const
{
    return std::find(m_columns.begin(), m_columns.end(), column) != m_columns.end();
}

QString ColumnMapping::conflict(const QStringList& header) const
{
    // Only the first clashing pair is reported, with the earlier field in enum order named first.
    for (int f = 0; f < FieldCount; ++f) {
        const int column = m_columns[static_cast<std::size_t>(f)];
        if (column == NoColumn)
            continue;
        for (int g = f + 1; g < FieldCount; ++g) {
            if (m_columns[static_cast<std::size_t>(g)] != column)
                continue;
            // header.value gives an empty string for a column beyond the header, and then the
            // column's number, counted from 1, is shown instead.
            const QString name = header.value(column).trimmed();
            return QStringLiteral("La colonna «%1» non può dare sia %2 sia %3: indicare per ciascun dato "
                                  "una colonna diversa.")
                .arg(name.isEmpty() ? QString::number(column + 1) : name, fieldName(static_cast<Field>(f)),
                     fieldName(static_cast<Field>(g)));
        }
    }
    return {};
}

QStringList ColumnMapping::missingFields() const
{
    QStringList missing;
    // Only fields before Code in the enum are required, so neither Code nor Province is ever
    // reported missing.
    for (int f = 0; f < Code; ++f) {
        if (column(static_cast<Field>(f)) == NoColumn)
            missing.append(fieldName(static_cast<Field>(f)));
    }
    return missing;
}

} // namespace tessiora
