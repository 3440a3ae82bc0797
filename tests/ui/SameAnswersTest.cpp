// One table of a person's row and the answer every front end must give it:
// the date box and the main window, the list window, codfisc encode and
// codfisc elenco, all over the real places archive. The answer is a code, or
// one sentence worded the same everywhere.

#include "DateBox.h"
#include "ListTableModel.h"
#include "ListWindow.h"
#include "MessageBox.h"
#include "TestFiles.h"
#include "WindowTestBase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tessiora;

namespace {

// The real places archive and the codfisc program, located through paths the build defines.
const QString Archive = QStringLiteral(TESSIORA_DATA_PRM);
const QString Codfisc = QStringLiteral(CODFISC_PATH);
// The outcome the list window and codfisc elenco give a row that got a code with no remark.
const QString Calculated = QStringLiteral("calcolato");

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One person's typed sex, date and birthplace with the expected answer; the Montoro warning is not
// stored here but derived by warningOf.
struct Row
{
    const char* name;
    const char* sex;
    const char* date;
    const char* place;
    const char* code;     // empty when the row gives none
    const char* sentence; // empty for a code without remarks
    bool dateFault;       // the sentence is the date's
};

// The warning every front end must give word for word to the person born in 1850 in Montoro; it
// comes beside a code, not instead of one.
const QString Montoro =
    u("Montoro (AV) esiste dal 03/12/2013: per chi è nato prima di quel giorno il luogo di nascita "
      "è quello di allora. Controllare il luogo di nascita.");

// The first five are the rows the front ends once answered each its own way.
const Row Rows[] = {
    {"eight digits", "M", "01011980", "Roma", "RSSMRA80A01H501U", "", false},
    {"time of day after the date", "M", "01/01/1980 00:00", "Roma", "RSSMRA80A01H501U", "", false},
    {"sex as a word", "maschio", "01/01/1980", "Roma", "RSSMRA80A01H501U", "", false},
    {"a name two towns share", "M", "01/01/1980", "Castro", "",
     "luogo di nascita ambiguo: «Castro» può essere Castro (BG), Castro (LE); indicare la provincia tra "
     "parentesi o il codice catastale",
     false},
    {"a town younger than the person", "M", "01/01/1850", "Montoro", "RSSMRA50A01M330R", "", false},
    {"dots", "M", "1.1.1980", "Roma", "RSSMRA80A01H501U", "", false},
    {"dashes", "M", "01-01-1980", "Roma", "RSSMRA80A01H501U", "", false},
    {"short day and month", "M", "1/1/1980", "Roma", "RSSMRA80A01H501U", "", false},
    {"year first", "M", "1980-01-01", "Roma", "RSSMRA80A01H501U", "", false},
    {"blanks around", "M", " 01/01/1980 ", "Roma", "RSSMRA80A01H501U", "", false},
    {"femminile, capital F", "Femminile", "01/01/1980", "Roma", "RSSMRA80A41H501Y", "", false},
    {"two-digit year", "M", "1/1/80", "Roma", "",
     "data di nascita non valida: «1/1/80» (l'anno va scritto per intero, per esempio 1980)", true},
    {"no such day", "M", "31/04/1980", "Roma", "",
     "data di nascita non valida: «31/04/1980» (quel giorno non esiste)", true},
    {"no sex word", "X", "01/01/1980", "Roma", "", "sesso non valido: «X» (M o F)", false},
};

// The warning the Montoro row carries beside its code.
QString warningOf(const Row& row)
{
    // Matched on the place alone, so only the Montoro row gets a warning; every other row gets an
    // empty string.
    return QString::fromUtf8(row.place) == u("Montoro") ? Montoro : QString();
}

// The rows as a list of people, one a line, with the list window's header.
QByteArray listFile()
{
    // Each row becomes Rossi;Mario;sex;date;place, so in codfisc's copy the code is field 5 and
    // the outcome runs from field 6 on.
    QByteArray bytes = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita\n";
    for (const Row& row : Rows)
        bytes += QByteArray("Rossi;Mario;") + row.sex + ';' + row.date + ';' + row.place + '\n';
    return bytes;
}

} // namespace

class SameAnswersTest : public test::WindowTestBase
{
    Q_OBJECT

private slots:
    void dateBox_data();
    void dateBox();
    void mainWindowWarnsAsTheOthers();
    void listWindow();
    void codfiscEncode();
    void codfiscList();
};

void SameAnswersTest::dateBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("isDate");
    QTest::addColumn<QString>("problem");
    // Only dateFault rows expect the box to refuse the text; the "no sex word" row has a sentence
    // but a good date, so here it expects a valid date and no problem.
    for (const Row& row : Rows)
        QTest::newRow(row.name) << u(row.date) << !row.dateFault
                                << (row.dateFault ? u(row.sentence) : QString());
}

void SameAnswersTest::dateBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, isDate);
    QFETCH(QString, problem);

    auto* box = find<DateBox>("birthDateEdit");
    box->clear();
    box->setFocus();
    // The date must parse while focus is still in the box; the problem is checked only after Tab
    // moves focus away, and the tooltip must carry the same words.
    QTest::keyClicks(box, typed);
    QCOMPARE(box->date().isValid(), isDate);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->problem(), problem);
    QCOMPARE(box->toolTip(), problem);
}

void SameAnswersTest::mainWindowWarnsAsTheOthers()
{
    // Replaces the fixture window init opened with one over the real archive, the data codfisc is
    // given too.
    openWindow(Archive);
    enterRossiMario();
    // enterRossiMario set 1 January 1980; cleared so the typed 1850 is not added to it.
    find<DateBox>("birthDateEdit")->clear();
    QTest::keyClicks(find<DateBox>("birthDateEdit"), u("01/01/1850"));
    searchBirthplace(u("Montoro"));
    auto* list = find<QComboBox>("birthplaceList");
    // Picks the entry by its cadastral code, not by its position in the list.
    QVERIFY(test::pickFromList(list, test::rowOfCadastralCode(list, u("M330"))));
    // Queues the answer for the warning box the calculation raises, so the test does not stop on
    // it.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    click("calculateButton");
    QCOMPARE(find<QLineEdit>("fiscalCodeResult")->text(), u("RSSMRA50A01M330R"));
    QCOMPARE(MessageBox::lastText(), Montoro);
}

void SameAnswersTest::listWindow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("elenco.csv"));
    QVERIFY(test::writeFile(path, listFile()));
    ListWindow window(Archive);
    window.show();
    QSignalSpy finished(&window, &ListWindow::workFinished);
    window.openFile(path);
    // Waits up to 20 seconds for the finish signal with the window idle, then for all fourteen
    // rows to be counted.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1 && !window.isBusy(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(window.model()->processedCount(), qsizetype(std::size(Rows)), 20000);

    int index = 0;
    for (const Row& row : Rows) {
        const auto cell = [&](int column) { return window.model()->index(index, column).data().toString(); };
        // A row's sentence comes first, then the Montoro warning; with neither, the cell must read
        // calcolato.
        const QString outcome = QString::fromUtf8(row.sentence).isEmpty() ? warningOf(row) : u(row.sentence);
        QVERIFY2(cell(ListTableModel::CodeColumn) == u(row.code), row.name);
        QVERIFY2(cell(ListTableModel::OutcomeColumn) == (outcome.isEmpty() ? Calculated : outcome),
                 qPrintable(u(row.name) + u(": ") + cell(ListTableModel::OutcomeColumn)));
        ++index;
    }
}

void SameAnswersTest::codfiscEncode()
{
    QByteArray input;
    for (const Row& row : Rows)
        input += QByteArray("Rossi\tMario\t") + row.sex + '\t' + row.date + '\t' + row.place + '\n';
    QProcess codfisc;
    codfisc.start(Codfisc, {u("encode"), u("--archivio"), Archive});
    QVERIFY(codfisc.waitForStarted());
    codfisc.write(input);
    codfisc.closeWriteChannel();
    QVERIFY(codfisc.waitForFinished());
    const QStringList lines =
        QString::fromUtf8(codfisc.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QString errors = QString::fromUtf8(codfisc.readAllStandardError());
    QCOMPARE(lines.size(), qsizetype(std::size(Rows)));

    int number = 0;
    QString warnings;
    for (const Row& row : Rows) {
        // number is advanced here, so the Montoro row, fifth, is reported as riga 5; field 5
        // onward of the output line is the answer.
        const QString answer = lines[number++].section(u'\t', 5);
        // Rows without a code expect ERRORE: followed by the same sentence the other front ends
        // give.
        QVERIFY2(answer == (*row.code ? u(row.code) : u("ERRORE: ") + u(row.sentence)), qPrintable(answer));
        if (!warningOf(row).isEmpty())
            warnings += u("codfisc: riga %1: attenzione: %2\n").arg(number).arg(warningOf(row));
    }
    // Standard error must hold the warning lines and nothing else.
    QCOMPARE(errors, warnings);
    // With four of the fourteen rows in error, the expected exit status is 1.
    QCOMPARE(codfisc.exitCode(), 1);
}

void SameAnswersTest::codfiscList()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(u("elenco.csv"));
    const QString output = dir.filePath(u("copia.csv"));
    QVERIFY(test::writeFile(input, listFile()));
    QProcess codfisc;
    codfisc.start(Codfisc, {u("elenco"), u("--archivio"), Archive, input, output});
    QVERIFY(codfisc.waitForFinished());
    // Status 1 here too, yet the copy must be written and checked.
    QCOMPARE(codfisc.exitCode(), 1);

    const QStringList lines = QString::fromUtf8(test::readBytes(output)).split(u'\n', Qt::SkipEmptyParts);
    // The copy keeps the header, hence one line more than the rows and number starting at 1.
    QCOMPARE(lines.size(), qsizetype(std::size(Rows)) + 1);
    int number = 1;
    for (const Row& row : Rows) {
        const QString outcome = QString::fromUtf8(row.sentence).isEmpty() ? warningOf(row) : u(row.sentence);
        QCOMPARE(lines[number].section(u';', 5, 5), u(row.code));
        // Taking field 6 to the end keeps a sentence with a semicolon whole, as the Castro row's;
        // quotes are removed before comparing.
        QCOMPARE(lines[number].section(u';', 6).remove(u'"'), outcome.isEmpty() ? Calculated : outcome);
        ++number;
    }
}

QTEST_MAIN(SameAnswersTest)
#include "SameAnswersTest.moc"
