// Page 3: reading birth date, sex, birthplace and province back out of a code.

#include "MainWindow.h"
#include "MessageBox.h"
#include "WindowTestBase.h"

#ifndef Q_MOC_RUN
#include "PlacesDatabaseBuilder.h"
#endif

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessiora;

namespace {

// Message expected when the code box is empty or holds only blanks; the rejected-code test checks
// that the shown text starts with it.
const QString EmptyCode = QStringLiteral("Impossibile estrarre i dati ! Campo codice non valorizzato ... ");
// Prefix of every message about a code that is filled in but does not pass; each failing row's
// complaint is looked for after it.
const QString NotValid = QStringLiteral("Il codice fiscale non è valido: ");

} // namespace

// Drives page 3 of the main window: each test types a code, presses the extract button, then reads
// the four result boxes and the message the window would show.
class ExtractionPageTest : public test::WindowTestBase
{
    Q_OBJECT

public:
    ExtractionPageTest()
        : WindowTestBase(2)
    {}

private slots:
    void layout();
    void extract_data();
    void extract();
    void rejectedCodeLeavesTheBoxesEmpty_data();
    void rejectedCodeLeavesTheBoxesEmpty();
    void plantedArchiveInTheCurrentFolderIsNotRead_data();
    void plantedArchiveInTheCurrentFolderIsNotRead();

private:
    // Gives the result boxes in the order date, birthplace, province, sex, the same order as the
    // "shown" column of the data rows.
    QStringList results() const;
    void extract(const QString& code);
};

QStringList ExtractionPageTest::results() const
{
    return {find<QLineEdit>("readBirthDate")->text(), find<QLineEdit>("readBirthplace")->text(),
            find<QLineEdit>("readProvince")->text(), find<QLineEdit>("readSex")->text()};
}

// The Ok answer is set just before the click that may raise a message, and set back to NoButton
// right after, so no answer is left over for later steps.
void ExtractionPageTest::extract(const QString& code)
{
    find<QLineEdit>("codeToReadEdit")->setText(code);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(find<QPushButton>("extractButton"), Qt::LeftButton);
    MessageBox::setNextAnswer(QMessageBox::NoButton);
}

void ExtractionPageTest::layout()
{
    auto* group = find<QGroupBox>("extractionGroup");
    QCOMPARE(group->title(), QStringLiteral("Estazione Dati dal codice Fiscale "));
    QCOMPARE(group->geometry(), QRect(41, 16, 448, 177));
    QCOMPARE(find<QPushButton>("extractButton")->text(), QStringLiteral("Estrai i dati"));
    // The four result boxes follow the same rules as the code box: bold 13 px text, kept out of
    // the Tab order, and left editable rather than read-only.
    for (const char* name :
         {"codeToReadEdit", "readBirthDate", "readBirthplace", "readProvince", "readSex"}) {
        auto* box = find<QLineEdit>(name);
        QVERIFY2(box->font().bold(), name);
        QVERIFY2(box->font().pixelSize() == 13, name);
        QVERIFY2(!(box->focusPolicy() & Qt::TabFocus), name);
        QVERIFY2(!box->isReadOnly(), name);
    }
}

// A code can be both decoded and complained about, as the wrong check character and
// fifteen-character rows show; an empty complaint means no message at all.
void ExtractionPageTest::extract_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("shown"); // date, place, province, sex
    QTest::addColumn<QString>("complaint"); // part of the message; empty: no message

    const QStringList romaMan = {QStringLiteral("1/01/80"), QStringLiteral("Roma"), QStringLiteral("RM"),
                                 QStringLiteral("M")};
    const QStringList romaWoman = {QStringLiteral("1/01/80"), QStringLiteral("Roma"), QStringLiteral("RM"),
                                   QStringLiteral("F")};
    const QString none;

    QTest::newRow("valid code") << QStringLiteral("RSSMRA80A01H501U") << romaMan << none;
    QTest::newRow("lower case") << QStringLiteral("rssmra80a01h501u") << romaMan << none;
    QTest::newRow("blanks around") << QStringLiteral("  RSSMRA80A01H501U ") << romaMan << none;
    // A letter standing for a digit is read as that digit: the place part H50M reads as H501,
    // Roma.
    QTest::newRow("omocodic place") << QStringLiteral("RSSMRA80A01H50MM") << romaMan << none;
    // Year UL reads as 80 and day 0M as 01, so the results match those of the plain code.
    QTest::newRow("omocodic year, day and place") << QStringLiteral("RSSMRAULA0MH50MM") << romaMan << none;
    // A day above 40 marks a woman and gives the day less 40: 41 gives the 1st.
    QTest::newRow("day 41 is a woman") << QStringLiteral("RSSMRA80A41H501Y") << romaWoman << none;
    // 71 less 40 gives 31, so the date box shows 31/01/80.
    QTest::newRow("day 71 is a woman on the 31st")
        << QStringLiteral("RSSMRA80A71H501B")
        << QStringList{QStringLiteral("31/01/80"), QStringLiteral("Roma"), QStringLiteral("RM"),
                       QStringLiteral("F")}
        << none;
    // A foreign state's code such as Z112 fills the birthplace box with the state and the province
    // box with EE.
    QTest::newRow("foreign state") << QStringLiteral("RSSMRA80A01Z112F")
                                   << QStringList{QStringLiteral("1/01/80"), QStringLiteral("Germania"),
                                                  QStringLiteral("EE"), QStringLiteral("M")}
                                   << none;
    // A suppressed municipality's code is still decoded with its province, and no message is
    // shown.
    QTest::newRow("suppressed municipality")
        << QStringLiteral("RSSMRA80A01A002G")
        << QStringList{QStringLiteral("1/01/80"), QStringLiteral("Abbadia Sopra Adda"), QStringLiteral("CO"),
                       QStringLiteral("M")}
        << none;
    // A place code missing from the archive leaves birthplace and province empty yet raises no
    // message; date and sex still show.
    QTest::newRow("code no place has")
        << QStringLiteral("RSSMRA80A01Z999Y")
        << QStringList{QStringLiteral("1/01/80"), QString(), QString(), QStringLiteral("M")} << none;
    // The complaint names the typed check character and the expected one, while all four boxes are
    // filled anyway.
    QTest::newRow("wrong check character")
        << QStringLiteral("RSSMRA80A01H501X") << romaMan << QStringLiteral("«X» errato: dovrebbe essere «U»");
    // An impossible day empties date and sex but the place is still decoded; the complaint quotes
    // the day.
    QTest::newRow("day 32 is no day")
        << QStringLiteral("RSSMRA80A32H501C")
        << QStringList{QString(), QStringLiteral("Roma"), QStringLiteral("RM"), QString()}
        << QStringLiteral("32");
    // A day the month lacks is refused the same way, the complaint naming the month.
    QTest::newRow("31 February") << QStringLiteral("RSSMRA80B31H501W")
                                 << QStringList{QString(), QStringLiteral("Roma"), QStringLiteral("RM"),
                                                QString()}
                                 << QStringLiteral("febbraio");
    QTest::newRow("bad month letter")
        << QStringLiteral("RSSMRA80Z01H501U")
        << QStringList{QString(), QStringLiteral("Roma"), QStringLiteral("RM"), QString()}
        << QStringLiteral("mese");
    // A code one character short is still decoded, and the complaint gives both lengths.
    QTest::newRow("fifteen characters")
        << QStringLiteral("RSSMRA80A01H501") << romaMan << QStringLiteral("15 caratteri invece di 16");
    // Nine characters end at the month, so every box stays empty while the message still gives the
    // length.
    QTest::newRow("nine characters") << QStringLiteral("RSSMRA80A")
                                     << QStringList{QString(), QString(), QString(), QString()}
                                     << QStringLiteral("9 caratteri invece di 16");
}

void ExtractionPageTest::extract()
{
    QFETCH(QString, code);
    QFETCH(QStringList, shown);
    QFETCH(QString, complaint);

    extract(code);

    QCOMPARE(results(), shown);
    QCOMPARE(find<QLineEdit>("codeToReadEdit")->text(), code); // the typed code is left as typed
    // Without a complaint the window must show nothing; otherwise exactly one Information message,
    // starting with NotValid and containing the complaint.
    if (complaint.isEmpty()) {
        QCOMPARE(MessageBox::shownCount(), 0);
    } else {
        QCOMPARE(MessageBox::shownCount(), 1);
        QCOMPARE(MessageBox::lastIcon(), QMessageBox::Information);
        QVERIFY2(MessageBox::lastText().startsWith(NotValid), qPrintable(MessageBox::lastText()));
        QVERIFY2(MessageBox::lastText().contains(complaint), qPrintable(MessageBox::lastText()));
    }
}

void ExtractionPageTest::rejectedCodeLeavesTheBoxesEmpty_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString() << EmptyCode;
    QTest::newRow("only blanks") << QStringLiteral("   ") << EmptyCode;
    // Eight characters get the NotValid message, not the empty-field one.
    QTest::newRow("eight characters") << QStringLiteral("RSSMRA80") << NotValid;
}

// Fills the boxes from a valid code first, so that a rejected code is seen to clear all four
// rather than leave the earlier values in place.
void ExtractionPageTest::rejectedCodeLeavesTheBoxesEmpty()
{
    QFETCH(QString, code);
    QFETCH(QString, message);

    // A woman's code with day 41, so the date box shows 1/01/80 before the rejected code is tried.
    extract(QStringLiteral("RSSMRA80A41H501Y"));
    QCOMPARE(results().first(), QStringLiteral("1/01/80"));
    // Drops the messages so far so that the count below refers only to the rejected code.
    MessageBox::forgetShown();

    extract(code);

    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Information);
    QVERIFY2(MessageBox::lastText().startsWith(message), qPrintable(MessageBox::lastText()));
    // Nothing of the earlier code is left to be taken for this one's.
    QCOMPARE(results(), QStringList(4));
}

void ExtractionPageTest::plantedArchiveInTheCurrentFolderIsNotRead_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("birthplace");

    // Without being asked, the window reads the archive that came with it.
    QTest::newRow("not asked") << QString() << QString() << QStringLiteral("Roma");
    QTest::newRow("asked for by option")
        << QStringLiteral("Data.prm") << QString() << QStringLiteral("Milano");
    QTest::newRow("asked for by the environment")
        << QString() << QStringLiteral("Data.prm") << QStringLiteral("Milano");
}

// A Data.prm in the starting folder must be read only when asked for by option or by
// TESSIORA_ARCHIVIO; H501 giving Milano from the planted file or Roma tells which archive
// answered.
void ExtractionPageTest::plantedArchiveInTheCurrentFolderIsNotRead()
{
    QFETCH(QString, asked);
    QFETCH(QString, environment);
    QFETCH(QString, birthplace);

    // A Data.prm in the folder the window starts from, whose H501 is Milano.
    QTemporaryDir folder;
    // The planted archive has a single row giving H501 as Milano, MI, so any reading of it shows
    // in the birthplace box.
    PlacesDatabaseBuilder planted;
    Place milano{"H501", "Milano", "MI", "1861-03-17", ""};
    planted.addRow(milano);
    QVERIFY2(planted.write(folder.filePath(QStringLiteral("Data.prm"))), qPrintable(planted.lastError()));
    // Folder and environment are changed only around openWindow and put back straight after, so
    // later tests start from the same state.
    const QString startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // The variable is unset when the row does not ask by environment, so a value set outside the
    // test cannot decide the outcome.
    if (environment.isEmpty())
        qunsetenv("TESSIORA_ARCHIVIO");
    else
        qputenv("TESSIORA_ARCHIVIO", environment.toUtf8());
    openWindow(asked);
    qunsetenv("TESSIORA_ARCHIVIO");
    QVERIFY(QDir::setCurrent(startDir));

    extract(QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(find<QLineEdit>("readBirthplace")->text(), birthplace);
    // The page «Autore» says which file answers and how recent its data are.
    const QString shown = find<QLabel>("aboutArchive")->text();
    QVERIFY2(shown.contains(QDir::toNativeSeparators(m_window->archivePath())), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral(", dati al ")), qPrintable(shown));
    // The archive path lies inside the temporary folder exactly when Milano was read, so the label
    // and the box agree on which file answered.
    QCOMPARE(m_window->archivePath().startsWith(folder.path()), birthplace == QLatin1String("Milano"));
}

QTEST_MAIN(ExtractionPageTest)
#include "ExtractionPageTest.moc"
