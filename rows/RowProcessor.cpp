/*
 * Turns one row of a list into a computed code and an outcome. process sets blank rows aside and
 * marks rows the reader guessed at. processFields reads fields through the column mapping and
 * gathers every problem at once. compute resolves the birthplace to a cadastral code, and
 * composeAndVerify builds the code and checks any given one against it. A failure of the places
 * archive is kept in m_fatalError, which the caller checks after each row.
 */
#include "RowProcessor.h"

#include "Composer.h"
#include "DateText.h"
#include "PlaceResolver.h"
#include "PlaceWording.h"
#include "SexText.h"
#include "Verification.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <optional>
#include <string>

namespace tessiora {

namespace {

// process compares outcomes with these exactly: a read fault replaces them, but is joined to any
// other outcome, «corrisponde (…)» included.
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
void describeMismatch(const Verification& verification, RowProcessor::Result& result)
{
    QStringList parts;
    QStringList sentences;
    for (const CodeDifference& difference : verification.differences()) {
        const std::string sentence = describe(difference);
        // The part before the first colon names what differs; a sentence with no colon is taken
        // whole, since find gives npos.
        parts.append(fromUtf8(std::string_view(sentence).substr(0, sentence.find(':'))));
        sentences.append(fromUtf8(sentence));
    }
    result.outcome = QStringLiteral("non corrisponde: %1").arg(parts.join(QStringLiteral("; ")));
    result.detail = sentences.join(QLatin1Char('\n'));
    result.problem = true;
}

RowProcessor::Result goodRow(const QString& code, const QString& outcome)
{
    RowProcessor::Result result;
    result.code = code;
    result.outcome = outcome;
    return result;
}

bool isProvinceCode(const QString& text)
{
    // Called after toUpper: «to» passes as «TO», while «T1» and accented letters fail.
    return text.size() == 2 && text[0].isLetter() && text[1].isLetter() && text[0].unicode() < 0x80 &&
           text[1].unicode() < 0x80;
}

RowProcessor::Result problemRow(const QString& outcome, const QString& code = QString())
{
    RowProcessor::Result result;
    result.code = code;
    result.outcome = outcome;
    result.problem = true;
    return result;
}

} // namespace

RowProcessor::RowProcessor(const QString& databasePath)
    : m_places(std::make_unique<PlaceResolver>(QFile::encodeName(databasePath).toStdString()))
{
    // Today is read once, so every row of one run is judged against the same date.
    const QDate today = QDate::currentDate();
    m_today = Date{today.year(), today.month(), today.day()};
}

RowProcessor::~RowProcessor() = default;

RowProcessor::Result RowProcessor::process(const QStringList& row, const ColumnMapping& mapping,
                                           const QString& readFault)
{
    // Kept so that the copy's rows line up with the input's, and no problem:
    // spreadsheets leave them between groups of people.
    if (std::all_of(row.begin(), row.end(), [](const QString& f) { return f.trimmed().isEmpty(); }))
        return goodRow(QString(), QStringLiteral("riga vuota"));
    Result result = processFields(row, mapping);
    // Whatever came of it, the fields may not be what the file meant.
    if (!readFault.isEmpty()) {
        result.outcome = result.outcome.isEmpty() || result.outcome == Computed || result.outcome == Matches
                             ? readFault
                             : readFault + QStringLiteral("; ") + result.outcome;
        result.problem = true;
    }
    return result;
}

RowProcessor::Result RowProcessor::processFields(const QStringList& row, const ColumnMapping& mapping)
{
    QStringList problems;
    QStringList absent;
    const auto field = [&](ColumnMapping::Field which) {
        const int column = mapping.column(which);
        // A field the mapping leaves out reads as empty, and the checks below judge it.
        if (column == ColumnMapping::NoColumn)
            return QString();
        if (column >= row.size()) {
            // A row that stops before its code or province lacks only what
            // is optional: the code is computed all the same.
            if (which != ColumnMapping::Code && which != ColumnMapping::Province)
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
    person.province = field(ColumnMapping::Province);
    person.code = field(ColumnMapping::Code);
    // A short row is reported alone, before the other checks, which would only repeat its missing
    // fields.
    if (!absent.isEmpty())
        return problemRow(QStringLiteral("riga incompleta: manca %1").arg(absent.join(QStringLiteral(", "))));

    if (person.surname.isEmpty())
        problems.append(QStringLiteral("cognome mancante"));
    if (person.firstName.isEmpty())
        problems.append(QStringLiteral("nome mancante"));
    const QByteArray sexText = sex.toUtf8();
    const std::optional<Sex> readSex = SexText::read(view(sexText));
    if (!readSex)
        problems.append(fromUtf8(SexText::describe(view(sexText))));
    // Male only fills the struct: an unreadable sex has already added a problem, and the row
    // returns below.
    person.sex = readSex.value_or(Sex::Male);
    const QByteArray dateText = date.toUtf8();
    const DateText::Reading birth = DateText::read(view(dateText));
    if (!birth.ok())
        problems.append(fromUtf8(DateText::describe(birth.fault, view(dateText))));
    person.birthDate = birth.date;
    if (person.birthplace.isEmpty())
        problems.append(QStringLiteral("luogo di nascita mancante"));
    // All problems go out together, joined by «; », so one pass shows everything to correct.
    if (!problems.isEmpty())
        return problemRow(problems.join(QStringLiteral("; ")));

    Result result = compute(person);
    // A mapped code column left empty makes an otherwise sound row a problem, though the computed
    // code is kept.
    if (!result.problem && mapping.hasCode() && person.code.isEmpty()) {
        result.outcome = QStringLiteral("codice mancante");
        result.problem = true;
    }
    return result;
}

RowProcessor::Result RowProcessor::compute(const RowData& row)
{
    QString cadastralCode;
    QString outcome;
    QString note;
    // A row whose place fails gets the worded outcome and no code.
    if (!resolvePlace(row, cadastralCode, outcome, note))
        return problemRow(outcome);
    Result result = composeAndVerify(row, cadastralCode);
    // The code stands (the dates of old records can be coarse), but the row
    // needs a look.
    if (!note.isEmpty() && !result.code.isEmpty()) {
        // A problem outcome takes the note after it; a sound outcome is replaced by the note.
        result.outcome = result.problem ? result.outcome + QStringLiteral("; ") + note : note;
        result.problem = true;
    }
    return result;
}

RowProcessor::Result RowProcessor::composeAndVerify(const RowData& row, const QString& cadastralCode)
{
    const QByteArray surname = row.surname.toUtf8();
    const QByteArray firstName = row.firstName.toUtf8();
    // The cadastral code goes in as Latin-1, and the composed code is read back the same way.
    const QByteArray place = cadastralCode.toLatin1();
    Person person;
    person.surname = view(surname);
    person.firstName = view(firstName);
    person.birthDate = row.birthDate;
    person.sex = row.sex;
    person.cadastralCode = view(place);
    const ComposeResult composed = compose(person, m_today);
    if (!composed.ok())
        return problemRow(fromUtf8(describe(composed.fault)));
    const QString code =
        QString::fromLatin1(composed.code.view().data(), static_cast<qsizetype>(composed.code.view().size()));
    if (row.code.isEmpty())
        return goodRow(code, Computed);

    const QByteArray given = row.code.toUtf8();
    const Verification verification = verify(view(given), person, m_today);
    switch (verification.outcome) {
    case Verification::Outcome::Match:
        // A match found through another reading of the name letters gives that reading in
        // brackets.
        if (const std::string_view way = describe(verification.nameLetters); !way.empty())
            return goodRow(code, QStringLiteral("%1 (%2)").arg(Matches, fromUtf8(way)));
        return goodRow(code, Matches);
    case Verification::Outcome::Mismatch: {
        // The computed code stays beside the mismatch, so the row shows both.
        Result result = problemRow(QString(), code);
        describeMismatch(verification, result);
        return result;
    }
    case Verification::Outcome::InvalidCode:
        return problemRow(
            QStringLiteral("codice non valido: %1").arg(fromUtf8(describe(verification.codeFault))), code);
    case Verification::Outcome::NumericCode:
        // Not wrong, only of no person: a provisional code, or a firm's in the wrong column.
        return problemRow(
            QStringLiteral("codice non confrontabile: %1").arg(fromUtf8(describe(verification.codeFault))),
            code);
    case Verification::Outcome::InvalidData:
        break;
    }
    // Only InvalidData arrives here, with the row's data fault worded.
    return problemRow(fromUtf8(describe(verification.dataFault)), code);
}

bool RowProcessor::resolvePlace(const RowData& row, QString& cadastralCode, QString& outcome, QString& note)
{
    // The province is uppercased for comparing, and messages quote row.province as typed.
    const QString province = row.province.toUpper();
    if (!province.isEmpty() && !isProvinceCode(province)) {
        outcome = QStringLiteral("provincia non valida: «%1» (si aspetta una sigla di due lettere)")
                      .arg(row.province);
        return false;
    }
    // The province column narrows a name several places share; a province
    // already in brackets must agree with it, never be overruled.
    QString text = row.birthplace;
    const qsizetype size = text.size();
    // In «Olbia (OT)», size 10, the «(» is at index 6 and the province is sliced(7, 2), «OT».
    const bool bracketed = size > 4 && text.endsWith(QLatin1Char(')')) && text[size - 4] == QLatin1Char('(');
    if (!province.isEmpty() && bracketed && text.sliced(size - 3, 2).toUpper() != province) {
        outcome = QStringLiteral("provincia in contrasto: il luogo «%1», la colonna della provincia «%2»")
                      .arg(text, row.province);
        return false;
    }
    // «H501» is a code: a letter, then 501. «A000» is not, because toInt gives 0.
    const bool isCode = size == 4 && text[0].isLetter() && text.sliced(1).toInt() > 0;
    // Only a plain name takes the province: «Olbia» with column OT is looked up as «Olbia (OT)».
    if (!province.isEmpty() && !bracketed && !isCode)
        text = QStringLiteral("%1 (%2)").arg(text, province);

    const QByteArray bytes = text.toUtf8();
    PlaceResolver::Answer answer = m_places->resolve(view(bytes), row.birthDate);
    if (answer.kind == PlaceResolver::Answer::Kind::Found) {
        // A name was looked for with its province, current or former (Olbia
        // was SS before OT): only a code is checked against the column here.
        const QString found = QString::fromStdString(answer.place->province);
        // A name was already looked up with its province, so only a code found elsewhere is a
        // conflict.
        if (isCode && !province.isEmpty() && found != province) {
            outcome = QStringLiteral("provincia in contrasto: %1 è in provincia di %2, non di %3")
                          .arg(fromUtf8(answer.place->name), found, province);
            return false;
        }
        cadastralCode = QString::fromStdString(answer.place->code);
        note = fromUtf8(PlaceWording::lifetime(*answer.place, row.birthDate));
        return true;
    }
    // The bare name is looked up again only when the province was added, to tell a wrong province
    // from an unknown place.
    if (answer.kind == PlaceResolver::Answer::Kind::Unknown && text != row.birthplace) {
        // Known without the province: the two columns disagree.
        const QByteArray alone = row.birthplace.toUtf8();
        const PlaceResolver::Answer without = m_places->resolve(view(alone), row.birthDate);
        if (without.kind == PlaceResolver::Answer::Kind::Found) {
            outcome = QStringLiteral("provincia in contrasto: %1 è in provincia di %2, non di %3")
                          .arg(fromUtf8(without.place->name), QString::fromStdString(without.place->province),
                               province);
            return false;
        }
        // The bare name fits several places, but none in the column's province.
        if (without.kind == PlaceResolver::Answer::Kind::Ambiguous) {
            outcome = QStringLiteral("provincia in contrasto: nessun luogo «%1» in provincia di %2")
                          .arg(row.birthplace, province);
            return false;
        }
        // Any other bare answer is worded, against the text first looked up.
        answer = without;
    }
    outcome = fromUtf8(PlaceWording::answer(answer, view(bytes), m_places->error()));
    // Without the archive no later row has an answer either.
    if (answer.kind == PlaceResolver::Answer::Kind::Failed)
        m_fatalError = fromUtf8(describe(m_places->error()));
    return false;
}

} // namespace tessiora
