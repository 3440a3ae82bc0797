#include "ListRowProcessor.h"

#include "CodFiscImpl.h"
#include "CodeReader.h"
#include "MunicipalityRegister.h"
#include "Windows1252.h"

#include <array>
#include <optional>
#include <string>

namespace tessiora {

namespace {

constexpr int CodeLength = 16;
constexpr int YearDigits = 4;

const QString Computed = QStringLiteral("calcolato");
const QString Matches = QStringLiteral("corrisponde");

std::string toWindows1252(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToWindows1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString fromWindows1252(std::string_view text)
{
    return QString::fromStdString(Windows1252ToUtf8(text));
}

// M/F and the words people write for them; nothing for anything else.
std::optional<bool> parseSex(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word == u"m" || word == u"maschile" || word == u"maschio" || word == u"uomo")
        return true;
    if (word == u"f" || word == u"femminile" || word == u"femmina" || word == u"donna")
        return false;
    return std::nullopt;
}

bool isCadastralCode(const QString& text)
{
    return text.size() == 4 && text[0].isLetter() && text[0].unicode() < 128 && text[1].isDigit() &&
           text[2].isDigit() && text[3].isDigit();
}

} // namespace

ListRowProcessor::ListRowProcessor(const QString& databasePath)
    : m_databasePath(databasePath)
{}

ListRowProcessor::~ListRowProcessor() = default;

QDate ListRowProcessor::parseDate(QStringView text)
{
    // A spreadsheet may add the time of day to a date cell.
    QStringView date = text.trimmed();
    if (const qsizetype space = date.indexOf(QLatin1Char(' ')); space > 0)
        date = date.left(space);

    // Up to three runs of digits, split by one kind of separator.
    std::array<int, 3> numbers = {0, 0, 0};
    std::array<int, 3> digits = {0, 0, 0};
    std::size_t part = 0;
    QChar separator;
    for (const QChar ch : date) {
        if (ch.isDigit() && ch.unicode() < 128) {
            if (++digits[part] > YearDigits)
                return {};
            numbers[part] = numbers[part] * 10 + (ch.unicode() - '0');
        } else if (ch == QLatin1Char('/') || ch == QLatin1Char('.') || ch == QLatin1Char('-')) {
            if (part == 2 || digits[part] == 0 || (part == 1 && ch != separator))
                return {};
            separator = ch;
            ++part;
        } else {
            return {};
        }
    }
    if (part != 2)
        return {};
    if (digits[0] == YearDigits && separator == QLatin1Char('-') && digits[1] <= 2 && digits[2] <= 2 &&
        digits[2] > 0)
        return QDate(numbers[0], numbers[1], numbers[2]);
    if (digits[0] <= 2 && digits[1] <= 2 && digits[2] == YearDigits)
        return QDate(numbers[2], numbers[1], numbers[0]);
    return {};
}

ListRowProcessor::Result ListRowProcessor::process(const QStringList& row, const ColumnMapping& mapping)
{
    QStringList problems;
    QStringList absent;
    const auto field = [&](ColumnMapping::Field which) {
        const int column = mapping.column(which);
        if (column == ColumnMapping::NoColumn)
            return QString();
        if (column >= row.size()) {
            absent.append(ColumnMapping::fieldName(which));
            return QString();
        }
        return row[column].trimmed();
    };

    Person person;
    person.surname = field(ColumnMapping::Surname);
    person.firstName = field(ColumnMapping::FirstName);
    const QString sex = field(ColumnMapping::Sex);
    const QString date = field(ColumnMapping::BirthDate);
    person.birthplace = field(ColumnMapping::Birthplace);
    person.code = field(ColumnMapping::Code);
    if (!absent.isEmpty())
        return {QString(), QStringLiteral("riga incompleta: manca %1").arg(absent.join(QStringLiteral(", "))),
                true};

    if (person.surname.isEmpty())
        problems.append(QStringLiteral("cognome mancante"));
    if (person.firstName.isEmpty())
        problems.append(QStringLiteral("nome mancante"));
    const std::optional<bool> male = parseSex(sex);
    if (!male)
        problems.append(sex.isEmpty() ? QStringLiteral("sesso mancante")
                                      : QStringLiteral("sesso non valido"));
    person.male = male.value_or(false);
    person.birthDate = parseDate(date);
    if (!person.birthDate.isValid())
        problems.append(date.isEmpty() ? QStringLiteral("data mancante") : QStringLiteral("data non valida"));
    if (person.birthplace.isEmpty())
        problems.append(QStringLiteral("luogo mancante"));
    if (!problems.isEmpty())
        return {QString(), problems.join(QStringLiteral("; ")), true};

    Result result = compute(person);
    if (!result.problem && mapping.hasCode() && person.code.isEmpty()) {
        result.outcome = QStringLiteral("codice mancante");
        result.problem = true;
    }
    return result;
}

ListRowProcessor::Result ListRowProcessor::compute(const Person& person)
{
    QString cadastralCode;
    QString outcome;
    if (!resolvePlace(person, cadastralCode, outcome))
        return {QString(), outcome, true};

    ComposerState state;
    state.SurnameText = toWindows1252(person.surname);
    state.FirstNameText = toWindows1252(person.firstName);
    state.YearText = std::to_string(person.birthDate.year());
    state.MonthNumber = person.birthDate.month();
    state.DayNumber = person.birthDate.day();
    state.IsMale = person.male;
    state.PlaceText = " " + cadastralCode.toStdString() + " ";
    ComposeFiscalCode(state);
    const QString code = fromWindows1252(state.CodeText.view()).left(CodeLength);
    if (code.size() != CodeLength)
        return {QString(), QStringLiteral("dati non validi"), true};
    if (person.code.isEmpty())
        return {code, Computed, false};

    const CodeReading reading = ReadFiscalCode(toWindows1252(person.code));
    if (!reading.valid)
        return {code, QStringLiteral("codice non valido: %1").arg(fromWindows1252(reading.reason)), true};
    if (fromWindows1252(reading.code) == code)
        return {code, Matches, false};
    return {code, QStringLiteral("non corrisponde"), true};
}

bool ListRowProcessor::resolvePlace(const Person& person, QString& cadastralCode, QString& outcome)
{
    const QString code = person.birthplace.toUpper();
    if (!isCadastralCode(code)) {
        outcome = QStringLiteral("luogo sconosciuto");
        return false;
    }
    auto known = m_knownCodes.find(code);
    if (known == m_knownCodes.end()) {
        if (!m_register) {
            m_register = std::make_unique<MunicipalityRegister>();
            m_register->ConfigureRegister(m_databasePath);
        }
        const MunicipalityRegister::Place place = m_register->LookupByCadastralCode(code);
        if (!m_register->lastError().isEmpty()) {
            outcome = m_register->lastError();
            return false;
        }
        known = m_knownCodes.insert(code, !place.name.isEmpty());
    }
    if (!*known) {
        outcome = QStringLiteral("luogo sconosciuto");
        return false;
    }
    cadastralCode = code;
    return true;
}

} // namespace tessiora
