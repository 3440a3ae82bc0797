/*
 * Turns one spreadsheet row of personal data into a code and an Italian outcome text. process
 * reads the mapped columns and stops at missing columns or empty and unreadable fields. compute
 * then resolves the birthplace by name and birth date, composes the code against the date fixed at
 * construction and, when the row carries a code, verifies it. Result.problem marks rows that need
 * a look, and an unreadable places archive also fills m_fatalError.
 */
#include "ListRowProcessor.h"

#include "Composer.h"
#include "PlaceResolver.h"
#include "Verification.h"

#include <QFile>

#include <array>
#include <optional>
#include <string>

namespace tessiora {

namespace {

// A run of more than four digits makes the date unreadable, and exactly four marks the year.
constexpr int YearDigits = 4;

const QString Computed = QStringLiteral("calcolato");
const QString Matches = QStringLiteral("corrisponde");

std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// «non corrisponde: nome; giorno e sesso»: the parts that differ, by the
// names the composer gives them; the detail has the composer's whole
// sentences («nome: dai dati MRC, nel codice MRA»).
void describeMismatch(const Verification& verification, ListRowProcessor::Result& result)
{
    // Each part is the sentence up to its first ':'; a sentence without one is kept whole, since
    // find gives npos and substr(0, npos) takes everything.
    QStringList parts;
    QStringList sentences;
    for (const CodeDifference& difference : verification.differences()) {
        const std::string sentence = describe(difference);
        parts.append(fromUtf8(std::string_view(sentence).substr(0, sentence.find(':'))));
        sentences.append(fromUtf8(sentence));
    }
    result.outcome = QStringLiteral("non corrisponde: %1").arg(parts.join(QStringLiteral("; ")));
    result.detail = sentences.join(QLatin1Char('\n'));
    result.problem = true;
}

// M/F and the words people write for them; nothing for anything else.
std::optional<bool> parseSex(const QString& text)
{
    // Trimmed and lower-cased, so " Maschio " reads as male; true means male.
    const QString word = text.trimmed().toLower();
    if (word == u"m" || word == u"maschile" || word == u"maschio" || word == u"uomo")
        return true;
    if (word == u"f" || word == u"femminile" || word == u"femmina" || word == u"donna")
        return false;
    return std::nullopt;
}

ListRowProcessor::Result goodRow(const QString& code, const QString& outcome)
{
    ListRowProcessor::Result result;
    result.code = code;
    result.outcome = outcome;
    return result;
}

ListRowProcessor::Result problemRow(const QString& outcome, const QString& code = QString())
{
    ListRowProcessor::Result result;
    result.code = code;
    result.outcome = outcome;
    result.problem = true;
    return result;
}

QString italianDate(const std::string& isoDate)
{
    // ISO text back to dd/MM/yyyy; unreadable ISO text gives an empty string, as an invalid QDate
    // does.
    return QDate::fromString(QString::fromStdString(isoDate), Qt::ISODate)
        .toString(QStringLiteral("dd/MM/yyyy"));
}

QString label(const Place& place)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromStdString(place.name),
                                         QString::fromStdString(place.province));
}

// «luogo non esistente alla data di nascita: Borgofranco Sul Po (MN, dal
// 01/01/1863 al 01/01/2019)»: the dates say which way the birth date is off.
QString notOnBirthDate(const Place& place)
{
    QStringList dates;
    // Only the bounds the record has are listed.
    if (!place.validFrom.empty())
        dates.append(QStringLiteral("dal %1").arg(italianDate(place.validFrom)));
    if (!place.validTo.empty())
        dates.append(QStringLiteral("al %1").arg(italianDate(place.validTo)));
    return QStringLiteral("luogo non esistente alla data di nascita: %1 (%2, %3)")
        .arg(QString::fromStdString(place.name), QString::fromStdString(place.province),
             dates.join(QLatin1Char(' ')));
}

} // namespace

ListRowProcessor::ListRowProcessor(const QString& databasePath)
    : m_places(std::make_unique<PlaceResolver>(QFile::encodeName(databasePath).toStdString()))
{
    // Today is read once here, so every row of one processor is judged against the same day.
    const QDate today = QDate::currentDate();
    m_today = Date{today.year(), today.month(), today.day()};
}

ListRowProcessor::~ListRowProcessor() = default;

QDate ListRowProcessor::parseDate(QStringView text)
{
    // A spreadsheet may add the time of day to a date cell.
    QStringView date = text.trimmed();
    // Only the part before the first blank counts: 01/01/1980 00:00:00 becomes 01/01/1980.
    if (const qsizetype space = date.indexOf(QLatin1Char(' ')); space > 0)
        date = date.left(space);

    // Up to three runs of digits, split by one kind of separator.
    std::array<int, 3> numbers = {0, 0, 0};
    std::array<int, 3> digits = {0, 0, 0};
    std::size_t part = 0;
    QChar separator;
    for (const QChar ch : date) {
        // Only ASCII digits: QChar::isDigit also accepts digits of other scripts.
        if (ch.isDigit() && ch.unicode() < 128) {
            if (++digits[part] > YearDigits)
                return {};
            numbers[part] = numbers[part] * 10 + (ch.unicode() - '0');
        } else if (ch == QLatin1Char('/') || ch == QLatin1Char('.') || ch == QLatin1Char('-')) {
            // Rejected: a third separator, a separator with no digits before it, or a second one
            // unlike the first, as in 01/01-1980.
            if (part == 2 || digits[part] == 0 || (part == 1 && ch != separator))
                return {};
            separator = ch;
            ++part;
        } else {
            return {};
        }
    }
    // Exactly three runs are needed, so 01011980 or 1/1 is no date here.
    if (part != 2)
        return {};
    // Year first only with '-' and a non-empty day run of at most two digits: 1980-1-5 is 5
    // January 1980, while 1980-01- fails.
    if (digits[0] == YearDigits && separator == QLatin1Char('-') && digits[1] <= 2 && digits[2] <= 2 &&
        digits[2] > 0)
        return QDate(numbers[0], numbers[1], numbers[2]);
    // Day first with a four-digit year: 1.1.1980 is 1 January 1980; 01/01/80 fails. An impossible
    // day such as 31/02/1980 gives an invalid QDate.
    if (digits[0] <= 2 && digits[1] <= 2 && digits[2] == YearDigits)
        return QDate(numbers[2], numbers[1], numbers[0]);
    return {};
}

ListRowProcessor::Result ListRowProcessor::process(const QStringList& row, const ColumnMapping& mapping)
{
    QStringList problems;
    QStringList absent;
    // An unmapped field reads as empty without complaint; a mapped column past the row's end is
    // recorded in absent.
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

    RowData person;
    person.surname = field(ColumnMapping::Surname);
    person.firstName = field(ColumnMapping::FirstName);
    const QString sex = field(ColumnMapping::Sex);
    const QString date = field(ColumnMapping::BirthDate);
    person.birthplace = field(ColumnMapping::Birthplace);
    person.code = field(ColumnMapping::Code);
    // Missing columns end the row before any field is checked.
    if (!absent.isEmpty())
        return problemRow(QStringLiteral("riga incompleta: manca %1").arg(absent.join(QStringLiteral(", "))));

    if (person.surname.isEmpty())
        problems.append(QStringLiteral("cognome mancante"));
    if (person.firstName.isEmpty())
        problems.append(QStringLiteral("nome mancante"));
    const std::optional<bool> male = parseSex(sex);
    if (!male)
        problems.append(sex.isEmpty() ? QStringLiteral("sesso mancante")
                                      : QStringLiteral("sesso non valido"));
    // false only fills the field: an unreadable sex already added a problem, so such a row never
    // reaches compute.
    person.male = male.value_or(false);
    person.birthDate = parseDate(date);
    if (!person.birthDate.isValid())
        problems.append(date.isEmpty() ? QStringLiteral("data mancante") : QStringLiteral("data non valida"));
    if (person.birthplace.isEmpty())
        problems.append(QStringLiteral("luogo mancante"));
    // All field problems are reported together, e.g. "nome mancante; data non valida".
    if (!problems.isEmpty())
        return problemRow(problems.join(QStringLiteral("; ")));

    Result result = compute(person);
    // An empty cell in a mapped code column still gets the computed code, flagged "codice
    // mancante"; a row already flagged keeps its own outcome.
    if (!result.problem && mapping.hasCode() && person.code.isEmpty()) {
        result.outcome = QStringLiteral("codice mancante");
        result.problem = true;
    }
    return result;
}

ListRowProcessor::Result ListRowProcessor::compute(const RowData& row)
{
    QString cadastralCode;
    QString outcome;
    QString note;
    if (!resolvePlace(row, cadastralCode, outcome, note))
        return problemRow(outcome);
    Result result = composeAndVerify(row, cadastralCode);
    // The code stands (the dates of old records can be coarse), but the row
    // needs a look.
    if (!note.isEmpty() && !result.code.isEmpty()) {
        result.outcome = result.problem ? result.outcome + QStringLiteral("; ") + note : note;
        result.problem = true;
    }
    return result;
}

ListRowProcessor::Result ListRowProcessor::composeAndVerify(const RowData& row, const QString& cadastralCode)
{
    // person holds views into these locals, which stay alive until compose and verify have
    // finished.
    const QByteArray surname = row.surname.toUtf8();
    const QByteArray firstName = row.firstName.toUtf8();
    const QByteArray place = cadastralCode.toLatin1();
    Person person;
    person.surname = view(surname);
    person.firstName = view(firstName);
    person.birthDate = Date{row.birthDate.year(), row.birthDate.month(), row.birthDate.day()};
    person.sex = row.male ? Sex::Male : Sex::Female;
    person.cadastralCode = view(place);
    const ComposeResult composed = compose(person, m_today);
    if (!composed.ok())
        return problemRow(fromUtf8(describe(composed.fault)));
    // The composer's bytes are read as Latin-1.
    const QString code =
        QString::fromLatin1(composed.code.view().data(), static_cast<qsizetype>(composed.code.view().size()));
    if (row.code.isEmpty())
        return goodRow(code, Computed);

    const QByteArray given = row.code.toUtf8();
    const Verification verification = verify(view(given), person, m_today);
    switch (verification.outcome) {
    case Verification::Outcome::Match:
        // A match with a non-empty account of nameLetters gets it in parentheses after
        // "corrisponde".
        if (const std::string_view way = describe(verification.nameLetters); !way.empty())
            return goodRow(code, QStringLiteral("%1 (%2)").arg(Matches, fromUtf8(way)));
        return goodRow(code, Matches);
    case Verification::Outcome::Mismatch: {
        // A mismatch still returns the computed code beside the differences.
        Result result = problemRow(QString(), code);
        describeMismatch(verification, result);
        return result;
    }
    case Verification::Outcome::InvalidCode:
        return problemRow(
            QStringLiteral("codice non valido: %1").arg(fromUtf8(describe(verification.codeFault))), code);
    case Verification::Outcome::InvalidData:
        // InvalidData leaves the switch and is reported by dataFault below.
        break;
    }
    return problemRow(fromUtf8(describe(verification.dataFault)), code);
}

bool ListRowProcessor::resolvePlace(const RowData& row, QString& cadastralCode, QString& outcome,
                                    QString& note)
{
    const QByteArray text = row.birthplace.toUtf8();
    const PlaceResolver::Answer answer =
        m_places->resolve(view(text), Date{row.birthDate.year(), row.birthDate.month(), row.birthDate.day()});
    switch (answer.kind) {
    case PlaceResolver::Answer::Kind::Found:
        cadastralCode = QString::fromStdString(answer.place->code);
        // A place found but not existing on the birth date still yields its code, with a note that
        // flags the row.
        if (!answer.existedOnBirthDate)
            note = notOnBirthDate(*answer.place);
        return true;
    case PlaceResolver::Answer::Kind::Unknown:
        outcome = QStringLiteral("luogo sconosciuto");
        return false;
    case PlaceResolver::Answer::Kind::Ambiguous: {
        QStringList candidates;
        // Each candidate is listed as "Name (PR)".
        for (const Place* place : answer.candidates)
            candidates.append(label(*place));
        outcome = QStringLiteral("luogo ambiguo: %1").arg(candidates.join(QStringLiteral(", ")));
        return false;
    }
    case PlaceResolver::Answer::Kind::NameTooLong:
        outcome = QStringLiteral("nome del luogo troppo lungo");
        return false;
    case PlaceResolver::Answer::Kind::Failed:
        break;
    }
    // A Failed lookup ends here: the archive's own error goes to m_fatalError, while the row gets
    // a generic outcome.
    m_fatalError = fromUtf8(describe(m_places->error()));
    outcome = QStringLiteral("archivio dei luoghi non leggibile");
    return false;
}

} // namespace tessiora
