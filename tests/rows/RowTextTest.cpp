// The date and sex words of a person's row: every form the engine takes, the
// forms it refuses, and the sentence it gives for each refusal.

// moc stops at the standard library's <compare>, which it need not read.
#ifndef Q_MOC_RUN
#include "DateText.h"
#include "SexText.h"
#endif

#include <QTest>

#include <optional>
#include <string>

using namespace tessiora;

// Lets the fault enum travel in a QTest data column.
Q_DECLARE_METATYPE(tessiora::DateText::Fault)

namespace {

// The engine takes std::string; toStdString yields UTF-8, so accented input such as "Maschiò"
// reaches it as multibyte text.
std::string text(const QString& utf16)
{
    return utf16.toStdString();
}

} // namespace

class RowTextTest : public QObject
{
    Q_OBJECT

private slots:
    void dates_data();
    void dates();
    void shownForm_data();
    void shownForm();
    void sexWords_data();
    void sexWords();
};

// Each row gives the typed text, the date expected (invalid when refused), the fault kind, and the
// sentence describe must give.
void RowTextTest::dates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<DateText::Fault>("fault");
    QTest::addColumn<QString>("sentence"); // empty when the date is read

    using F = DateText::Fault;
    const QDate newYear1980(1980, 1, 1);
    // Helper that adds one row; the sentence defaults to empty, which is what accepted dates must
    // produce.
    const auto row = [](const char* name, const char* typed, QDate date, F fault, const char* sentence = "") {
        QTest::newRow(name) << QString::fromUtf8(typed) << date << fault << QString::fromUtf8(sentence);
    };
    row("dd/mm/yyyy", "01/01/1980", newYear1980, F::None);
    row("d/m/yyyy", "5/12/1975", QDate(1975, 12, 5), F::None);
    row("dots", "1.1.1980", newYear1980, F::None);
    row("dashes", "01-01-1980", newYear1980, F::None);
    // Eight digits with no separator are read day first: 01 01 1980.
    row("digits alone", "01011980", newYear1980, F::None);
    row("year first", "1980-01-01", newYear1980, F::None);
    row("year first, short month and day", "1980-1-1", newYear1980, F::None);
    row("blanks and a tab around", " \t01/01/1980  ", newYear1980, F::None);
    // A trailing time of day is allowed and ignored.
    row("time of day after it", "01/01/1980 00:00", newYear1980, F::None);
    row("time with seconds after the year-first form", "1980-01-01 13:45:00", newYear1980, F::None);
    // 2000 is divisible by 400 and so is a leap year, unlike 1900 below.
    row("leap day of a year divisible by 400", "29/02/2000", QDate(2000, 2, 29), F::None);

    row("empty", "", QDate(), F::Empty, "data di nascita mancante");
    row("blanks only", "   ", QDate(), F::Empty, "data di nascita mancante");
    // A two-digit year is refused as ShortYear whether it is separated, bare or dotted, with a
    // hint showing a full year.
    row("two-digit year", "1/1/80", QDate(), F::ShortYear,
        "data di nascita non valida: «1/1/80» (l'anno va scritto per intero, per esempio 1980)");
    row("six digits: two-digit year", "010180", QDate(), F::ShortYear,
        "data di nascita non valida: «010180» (l'anno va scritto per intero, per esempio 1980)");
    row("two-digit year with dots", "01.01.80", QDate(), F::ShortYear,
        "data di nascita non valida: «01.01.80» (l'anno va scritto per intero, per esempio 1980)");
    row("no such day", "31/04/1980", QDate(), F::NoSuchDay,
        "data di nascita non valida: «31/04/1980» (quel giorno non esiste)");
    row("1900 was no leap year", "29/02/1900", QDate(), F::NoSuchDay,
        "data di nascita non valida: «29/02/1900» (quel giorno non esiste)");
    row("month 13", "01/13/1980", QDate(), F::NoSuchDay,
        "data di nascita non valida: «01/13/1980» (quel giorno non esiste)");
    row("eight digits of no day", "31021980", QDate(), F::NoSuchDay,
        "data di nascita non valida: «31021980» (quel giorno non esiste)");
    // Year zero is treated as a day that does not exist, not as an unknown form.
    row("year zero", "01/01/0000", QDate(), F::NoSuchDay,
        "data di nascita non valida: «01/01/0000» (quel giorno non esiste)");
    row("mixed separators", "01/01-1980", QDate(), F::UnknownForm,
        "data di nascita non valida: «01/01-1980» (gg/mm/aaaa)");
    // Year first is taken only with dashes; with slashes the form is unknown.
    row("year first with slashes", "1980/01/01", QDate(), F::UnknownForm,
        "data di nascita non valida: «1980/01/01» (gg/mm/aaaa)");
    // Traced day first: day 19, month 80, year 0101; month 80 does not exist, so the fault is
    // NoSuchDay, not a year-first reading.
    row("year first without dashes", "19800101", QDate(), F::NoSuchDay,
        "data di nascita non valida: «19800101» (quel giorno non esiste)");
    row("unfinished", "12/0", QDate(), F::UnknownForm, "data di nascita non valida: «12/0» (gg/mm/aaaa)");
    row("words", "primo gennaio", QDate(), F::UnknownForm,
        "data di nascita non valida: «primo gennaio» (gg/mm/aaaa)");
    row("something else after the date", "01/01/1980 circa", QDate(), F::UnknownForm,
        "data di nascita non valida: «01/01/1980 circa» (gg/mm/aaaa)");
    // An impossible hour makes the whole text an unknown form rather than a date with a dropped
    // time.
    row("no time of day", "01/01/1980 25:00", QDate(), F::UnknownForm,
        "data di nascita non valida: «01/01/1980 25:00» (gg/mm/aaaa)");
    row("three-digit day", "001/01/1980", QDate(), F::UnknownForm,
        "data di nascita non valida: «001/01/1980» (gg/mm/aaaa)");
    row("a trailing separator", "01/01/1980/", QDate(), F::UnknownForm,
        "data di nascita non valida: «01/01/1980/» (gg/mm/aaaa)");
}

// Checks the fault, that ok() agrees with whether a date was expected, the date's fields when
// read, and the sentence.
void RowTextTest::dates()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(DateText::Fault, fault);
    QFETCH(QString, sentence);

    const DateText::Reading reading = DateText::read(text(typed));
    QCOMPARE(reading.fault, fault);
    QCOMPARE(reading.ok(), date.isValid());
    if (reading.ok())
        QCOMPARE(QDate(reading.date.year, reading.date.month, reading.date.day), date);
    // describe runs for accepted dates too, and for them it must return an empty sentence.
    QCOMPARE(QString::fromStdString(DateText::describe(reading.fault, text(typed))), sentence);
}

// formatIso turns yyyy-mm-dd into dd/mm/yyyy and returns any other text unchanged, empty included.
void RowTextTest::shownForm_data()
{
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("shown");

    QTest::newRow("archive date") << QStringLiteral("1884-09-11") << QStringLiteral("11/09/1884");
    // Year 800 keeps its leading zero, so the year always shows four digits.
    QTest::newRow("early year keeps four digits")
        << QStringLiteral("0800-01-02") << QStringLiteral("02/01/0800");
    QTest::newRow("not an ISO date stays as it is")
        << QStringLiteral("11/09/1884") << QStringLiteral("11/09/1884");
    QTest::newRow("empty") << QString() << QString();
}

void RowTextTest::shownForm()
{
    QFETCH(QString, iso);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(DateText::formatIso(text(iso))), shown);
}

// The expected sex is an int so -1 can mark a refusal.
void RowTextTest::sexWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("sex"); // -1: refused
    QTest::addColumn<QString>("sentence");

    // The enum values are cast to int to fit the data column next to -1.
    const int male = static_cast<int>(Sex::Male);
    const int female = static_cast<int>(Sex::Female);
    const auto row = [](const char* name, const char* typed, int sex, const char* sentence = "") {
        QTest::newRow(name) << QString::fromUtf8(typed) << sex << QString::fromUtf8(sentence);
    };
    row("M", "M", male);
    row("lower-case f", "f", female);
    row("maschio", "maschio", male);
    row("Femmina", "Femmina", female);
    // Surrounding blanks are trimmed and case is ignored; the Italian words and their adjective
    // forms are accepted.
    row("MASCHILE with blanks", " MASCHILE ", male);
    row("femminile", "femminile", female);
    row("uomo", "Uomo", male);
    row("donna", "donna", female);
    row("empty", "", -1, "sesso mancante");
    // The English word is refused, and so is "MF", so only whole known words or the single letters
    // count.
    row("English word", "male", -1, "sesso non valido: «male» (M o F)");
    row("two letters", "MF", -1, "sesso non valido: «MF» (M o F)");
    // An accented letter makes the word unknown.
    row("accented letter is no word", "Maschiò", -1, "sesso non valido: «Maschiò» (M o F)");
}

void RowTextTest::sexWords()
{
    QFETCH(QString, typed);
    QFETCH(int, sex);
    QFETCH(QString, sentence);

    // An empty optional stands for refusal; it is compared as -1, matching the data.
    const std::optional<Sex> read = SexText::read(text(typed));
    QCOMPARE(read ? static_cast<int>(*read) : -1, sex);
    // The sentence is checked only on refusal.
    if (!read)
        QCOMPARE(QString::fromStdString(SexText::describe(text(typed))), sentence);
}

// Runs the tests without a GUI application; the moc include builds the Q_OBJECT class declared
// here.
QTEST_GUILESS_MAIN(RowTextTest)
#include "RowTextTest.moc"
