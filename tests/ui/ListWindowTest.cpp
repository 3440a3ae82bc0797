// The window "Elenco" driven for real: fixture files written by the test,
// the places fixture as database, the work done in its worker thread.

#include "ListWindow.h"
#include "ColumnMapping.h"
#include "CsvReader.h"
#include "ListTableModel.h"
#include "MessageBox.h"
#include "PlacesFixture.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace tessiora;

namespace {

using test::readBytes;
using test::writeFile;

// Source literals hold UTF-8 bytes, so the accented Italian texts are turned into QString through
// fromUtf8 before being compared.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Semicolons, Windows-1252, CRLF, a header: as a spreadsheet saves it in Italy.
const QByteArray SemicolonWindows1252 = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Note\r\n"
                                        "Rossi;Mario;M;01/01/1980;H501;\r\n"
                                        "Bianchi;Maria;F;5/12/1975;f205;ok\r\n"
                                        "Nicol\xF2;Jos\xE8;M;1975-12-05;H501;\r\n"
                                        "Verdi;Giuseppe;X;31/02/1985;F205;\r\n"
                                        "Neri;Anna;F;01/01/1990;Z999;\r\n"
                                        "Futuri;Anna;F;01/01/2999;H501;\r\n"
                                        "Gialli;Luca\r\n";

// Commas, UTF-8 with BOM, quoted fields with commas, quotes and a line break;
// headers in another order and words.
const QByteArray CommaUtf8Bom =
    "\xEF\xBB\xBF"
    "\"COGNOME\",\"NOME\",\"DATA_NASCITA\",\"SESSO\",\"COMUNE_NASCITA\",\"Indirizzo\"\n"
    "\"Rossi\",\"Mario\",\"1980-01-01\",\"Maschile\",\"H501\",\"Via Roma, 1\"\n"
    "\"D'Amato\",\"Anna \"\"Nina\"\"\",\"05/12/1975\",\"Femminile\",\"F205\","
    "\"Piazza Duomo\nscala B\"\n";

// A code column: codes that match (one of them a homonym's), codes that do
// not, a missing code and a code that is no code.
const QByteArray WithCodes = "Cognome;Nome;Sesso;Nato il;Comune;Codice fiscale\n"
                             "Rossi;Mario;M;01/01/1980;H501;RSSMRA80A01H501U\n"
                             "Rossi;Mario;M;01/01/1980;H501;rssmra80a01h50mm\n"
                             "Rossi;Marco;M;01/01/1980;H501;RSSMRA80A01H501U\n"
                             "Rossi;Maria;F;01/01/1980;H501;RSSMRA80A01H501U\n"
                             "Bianchi;Maria;F;05/12/1975;F205;\n"
                             "Verdi;Giuseppe;M;10/08/1985;F205;VRDGPP85M10F205X\n"
                             "Çelik;Mehmet;M;01/01/1980;H501;LKEMMT80A01H501I\n";

} // namespace

// Each test gets a new ListWindow in init, on the places fixture database, and loses it in
// cleanup; every input file is written into one temporary folder shared by all tests, so a file
// name reused by two tests is simply overwritten.
class ListWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensBesideTheMainWindowNotModal();
    void workingAList_data();
    void workingAList();
    void checkingCodes();
    void numericCodesHaveTheirOwnOutcome();
    void sameCodesAsTheWindowAndCodfisc();
    void placesByName_data();
    void placesByName();
    void unreadablePlacesArchiveStopsTheWork();
    void mappingByHand();
    void everyLineOfTheFileAccountedFor();
    void problemRowsFilteredAndSorted();
    void tableShowsWhatTheFileHolds();
    void fitsTheScreenItOpensOn();
    void cancelling();
    void savingAndReadingBack_data();
    void savingAndReadingBack();
    void savingNeverOverwritesTheInput();
    void failedSaveSaysSoAndKeepsTheResults();
    void badFiles_data();
    void badFiles();

private:
    // Writes bytes as a file of the test's directory and opens it; true once
    // the window has finished with it.
    bool open(const QString& name, const QByteArray& bytes);
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString cell(int row, int column) const;
    QString outcome(int row) const { return cell(row, ListTableModel::OutcomeColumn); }
    QString code(int row) const { return cell(row, ListTableModel::CodeColumn); }
    // Looks up a child widget of the list window by object name; a missing one is named in the log
    // before the null result reaches the caller.
    template <typename T>
    T* find(const char* name) const
    {
        T* found = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no %s in the list window", name);
        return found;
    }
    QString summary() const { return find<QLabel>("summaryLabel")->text(); }

    // Prepared when the test object is built; initTestCase stops the whole run if it is not ready.
    test::PlacesFixture m_places;
    QTemporaryDir m_dir;
    std::unique_ptr<ListWindow> m_window;
};

void ListWindowTest::initTestCase()
{
    test::setUpApplication();
    QVERIFY(m_places.isReady());
    QVERIFY(m_dir.isValid());
}

// Forgetting the messages shown so far makes the count and last text describe this test alone;
// waiting for exposure lets geometry checks and mouse clicks act on a real window.
void ListWindowTest::init()
{
    MessageBox::forgetShown();
    m_window = std::make_unique<ListWindow>(m_places.databasePath());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Destroying the window before the next test ends its work; the answer is reset so an unused Ok
// cannot answer a message of the next test.
void ListWindowTest::cleanup()
{
    m_window.reset();
    MessageBox::setNextAnswer(QMessageBox::NoButton);
}

bool ListWindowTest::open(const QString& name, const QByteArray& bytes)
{
    if (!writeFile(path(name), bytes))
        return false;
    // The spy exists before openFile is called, so a signal emitted at once is not missed.
    QSignalSpy finished(m_window.get(), &ListWindow::workFinished);
    m_window->openFile(path(name));
    // A first workFinished can arrive while the window is still busy, since the work starts by
    // itself after reading; a second one is awaited then. Each wait gives up after 10 s, and the
    // result is true only when the window ends idle.
    return finished.wait(10000) && (m_window->isBusy() ? finished.wait(10000) : true) && !m_window->isBusy();
}

// Display text of one cell of the window's ListTableModel.
QString ListWindowTest::cell(int row, int column) const
{
    return m_window->model()->index(row, column).data().toString();
}

// Before any file is opened, nothing can be processed or saved.
void ListWindowTest::opensBesideTheMainWindowNotModal()
{
    QVERIFY(m_window->isWindow());
    QCOMPARE(m_window->windowModality(), Qt::NonModal);
    QCOMPARE(m_window->windowTitle(), u("Elenco"));
    QVERIFY(!find<QPushButton>("processButton")->isEnabled());
    QVERIFY(!find<QPushButton>("saveButton")->isEnabled());
}

// For each file: the header each of the seven field boxes picks, in the order surname, first name,
// sex, birth date, birthplace, code, province; then each row's computed code and outcome, and the
// summary line.
void ListWindowTest::workingAList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("mappedHeaders"); // as the seven column boxes show them
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QString>("summary");

    // Lowercase f205, a one-digit day and an ISO date all compute: Bianchi, a woman born on the
    // 5th, gets day 45 in BNCMRA75T45F205K. Every problem leaves the code empty; Verdi's two
    // problems are joined with "; ", and the short Gialli row names the three fields it lacks.
    QTest::newRow("semicolon, Windows-1252, header")
        << SemicolonWindows1252
        << QStringList{u("Cognome"),          u("Nome"),      u("Sesso"),    u("Data di nascita"),
                       u("Luogo di nascita"), u("(nessuna)"), u("(nessuna)")}
        << QStringList{u("RSSMRA80A01H501U"),
                       u("BNCMRA75T45F205K"),
                       u("NCLJSO75T05H501A"),
                       QString(),
                       QString(),
                       QString(),
                       QString()}
        << QStringList{u("calcolato"),
                       u("calcolato"),
                       u("calcolato"),
                       u("sesso non valido: «X» (M o F); data di nascita non valida: «31/02/1985» (quel "
                         "giorno non esiste)"),
                       u("codice catastale «Z999» non presente nell'archivio dei comuni"),
                       u("data di nascita nel futuro"),
                       u("riga incompleta: manca Sesso, Data di nascita, Luogo di nascita")}
        << u("7 righe, 4 con problemi");
    // Headers are matched by name, not by place: DATA_NASCITA stands before SESSO yet each reaches
    // its own box. Maschile and Femminile count as sexes, and a quoted comma or line break stays
    // inside its field, so only two rows come out.
    QTest::newRow("comma, UTF-8 BOM, quoted fields")
        << CommaUtf8Bom << QStringList{u("COGNOME"),        u("NOME"),      u("SESSO"),    u("DATA_NASCITA"),
                                       u("COMUNE_NASCITA"), u("(nessuna)"), u("(nessuna)")}
        << QStringList{u("RSSMRA80A01H501U"), u("DMTNNN75T45F205Z")}
        << QStringList{u("calcolato"), u("calcolato")} << u("2 righe, 0 con problemi");
}

void ListWindowTest::workingAList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, mappedHeaders);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, outcomes);
    QFETCH(QString, summary);

    QVERIFY(open(u("elenco.csv"), bytes));
    const char* const boxes[] = {"surnameColumn",    "firstNameColumn", "sexColumn",     "birthDateColumn",
                                 "birthplaceColumn", "codeColumn",      "provinceColumn"};
    // boxes is indexed by field number, so its order must follow ColumnMapping's fields.
    for (int f = 0; f < ColumnMapping::FieldCount; ++f)
        QCOMPARE(find<QComboBox>(boxes[f])->currentText(), mappedHeaders[f]);

    ListTableModel* model = m_window->model();
    QCOMPARE(model->rowCount(), codes.size());
    QCOMPARE(model->headerData(ListTableModel::CodeColumn, Qt::Horizontal).toString(), u("Codice calcolato"));
    QCOMPARE(model->headerData(ListTableModel::OutcomeColumn, Qt::Horizontal).toString(), u("Esito"));
    // The first input column takes its header from the file, here the surname's.
    QCOMPARE(model->headerData(ListTableModel::FirstInputColumn, Qt::Horizontal).toString(),
             mappedHeaders[ColumnMapping::Surname]);
    for (int row = 0; row < codes.size(); ++row) {
        QCOMPARE(code(row), codes[row]);
        QCOMPARE(outcome(row), outcomes[row]);
        // In these rows a problem always goes with an empty code, so ProblemRole is expected
        // exactly where no code was computed.
        QCOMPARE(model->index(row, 0).data(ListTableModel::ProblemRole).toBool(), codes[row].isEmpty());
    }
    QCOMPARE(this->summary(), summary);
    QVERIFY(find<QPushButton>("saveButton")->isEnabled());
    // When the work is done the progress bar stands at 1000.
    QCOMPARE(find<QProgressBar>("progressBar")->value(), 1000);
}

// The "Codice fiscale" header is taken as the code column; each file code is compared with the one
// computed from the row's data, and the code column shows the computed one.
void ListWindowTest::checkingCodes()
{
    QVERIFY(open(u("codici.csv"), WithCodes));
    QCOMPARE(find<QComboBox>("codeColumn")->currentText(), u("Codice fiscale"));
    // Row 2 holds the code in lower case with a letter for a digit and still matches. Marco gives
    // MRC against MRA; Maria, a woman, gives day 41 against 01. The Çelik row matches with a note:
    // the file's code starts LKE, while the computed one reads Ç as C and starts CLK.
    const QStringList outcomes{
        u("corrisponde"),
        u("corrisponde"),
        u("non corrisponde: nome"),
        u("non corrisponde: sesso"),
        u("codice mancante"),
        u("codice non valido: carattere di controllo «X» errato: dovrebbe essere «V»"),
        u("corrisponde (codice fatto alla vecchia maniera, senza convertire le lettere con segni "
          "diacritici)"),
    };
    const QStringList codes{u("RSSMRA80A01H501U"), u("RSSMRA80A01H501U"), u("RSSMRC80A01H501W"),
                            u("RSSMRA80A41H501Y"), u("BNCMRA75T45F205K"), u("VRDGPP85M10F205V"),
                            u("CLKMMT80A01H501D")};
    for (int row = 0; row < outcomes.size(); ++row) {
        QCOMPARE(outcome(row), outcomes[row]);
        QCOMPARE(code(row), codes[row]);
    }
    // Four problems: name, sex, missing code and invalid code; the note on the last row is not a
    // problem.
    QCOMPARE(summary(), u("7 righe, 4 con problemi"));
    // What the data give and what the code holds, where the mouse rests.
    QCOMPARE(m_window->model()->index(2, ListTableModel::OutcomeColumn).data(Qt::ToolTipRole).toString(),
             u("nome: dai dati MRC, nel codice MRA"));
}

// An all-digit code gets an outcome of its own rather than a mismatch, while the one with a
// two-letter prefix is judged on its check digit. Both rows count as problems and both still show
// the code computed from the data.
void ListWindowTest::numericCodesHaveTheirOwnOutcome()
{
    // A provisional code, or a firm's in the wrong column: not a person's
    // code that disagrees with the data.
    const QByteArray numeric = "Cognome;Nome;Sesso;Nato il;Comune;Codice fiscale\n"
                               "Rossi;Mario;M;01/01/1980;H501;03189950961\n"
                               "Rossi;Mario;M;01/01/1980;H501;IT03189950962\n";
    QVERIFY(open(u("numerici.csv"), numeric));
    QCOMPARE(outcome(0),
             u("codice non confrontabile: un codice numerico (società, ente o codice provvisorio) "
               "non riporta i dati di una persona"));
    QCOMPARE(outcome(1), u("codice non valido: cifra di controllo «2» errata: dovrebbe essere «1»"));
    for (int row = 0; row < 2; ++row)
        QCOMPARE(code(row), u("RSSMRA80A01H501U"));
    QCOMPARE(summary(), u("2 righe, 2 con problemi"));
}

void ListWindowTest::sameCodesAsTheWindowAndCodfisc()
{
    // The table of people the window's and codfisc's tests share, as a list
    // saved in Windows-1252: the list must give every one the same code.
    QFile table(QStringLiteral(PEOPLE_TABLE));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QString list = u("Cognome;Nome;Sesso;Data di nascita;Luogo di nascita\r\n");
    QStringList codes;
    while (!table.atEnd()) {
        // readLine keeps the line end in text mode; chopped(1) drops it before the split on tabs.
        const QString line = QString::fromUtf8(table.readLine()).chopped(1);
        // Blank lines and lines starting with '#' hold no person.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Each line gives surname, first name, sex, ISO birth date, birthplace and expected code,
        // in that order.
        QCOMPARE(fields.size(), 6);
        const QDate birth = QDate::fromString(fields[3], Qt::ISODate);
        // The ISO date is rewritten as dd/MM/yyyy, as written in the other lists of this file, and
        // fields are joined with semicolons and CRLF.
        list += QStringList{fields[0], fields[1], fields[2], birth.toString(u("dd/MM/yyyy")), fields[4]}.join(
                    QLatin1Char(';')) +
                u("\r\n");
        codes << fields[5];
    }
    // An empty table would let the loop below pass without checking anything.
    QVERIFY(!codes.isEmpty());
    QVERIFY(open(u("persone.csv"), list.toLatin1()));
    QCOMPARE(m_window->model()->rowCount(), codes.size());
    for (int row = 0; row < codes.size(); ++row) {
        QCOMPARE(code(row), codes[row]);
        QCOMPARE(outcome(row), u("calcolato"));
    }
}

// San Teodoro in 1980 is ambiguous and never guessed; the province OT, or SS as before, picks
// I329; in 1950 only I328 existed, so the name alone is enough.
void ListWindowTest::placesByName_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("name, any case") << u("roma") << u("01/01/1980") << u("RSSMRA80A01H501U")
                                    << u("calcolato");
    QTest::newRow("name without its accent")
        << u("Forli") << u("01/01/1980") << u("RSSMRA80A01D704D") << u("calcolato");
    QTest::newRow("foreign state") << u("Germania") << u("01/01/1980") << u("RSSMRA80A01Z112F")
                                   << u("calcolato");
    QTest::newRow("homonyms: never a guess")
        << u("San Teodoro") << u("01/01/1980") << QString()
        << u("luogo di nascita ambiguo: «San Teodoro» può essere San Teodoro (ME), San "
             "Teodoro (OT); indicare la provincia tra parentesi o il "
             "codice catastale");
    QTest::newRow("homonyms: the province decides")
        << u("San Teodoro (OT)") << u("01/01/1980") << u("RSSMRA80A01I329M") << u("calcolato");
    QTest::newRow("homonyms: the province of before decides too")
        << u("San Teodoro (SS)") << u("01/01/1980") << u("RSSMRA80A01I329M") << u("calcolato");
    QTest::newRow("homonyms: only one existed on the birth date")
        << u("San Teodoro") << u("01/01/1950") << u("RSSMRA50A01I328E") << u("calcolato");
    // A place suppressed before the birth date still gets its code, A002, but the outcome warns,
    // so the row counts as a problem.
    QTest::newRow("suppressed before the birth date")
        << u("Abbadia Sopra Adda") << u("01/01/1980") << u("RSSMRA80A01A002G")
        << u("Abbadia Sopra Adda (CO) è stato soppresso il 07/03/1928: per chi è nato da quel giorno in poi "
             "il luogo di nascita è il comune che lo ha sostituito. Controllare il luogo di nascita.");
    QTest::newRow("no such place")
        << u("Atlantide") << u("01/01/1980") << QString()
        << u("luogo di nascita sconosciuto: «Atlantide» (né un comune né uno stato estero dell'archivio)");
    QTest::newRow("no place of that code")
        << u("Z999") << u("01/01/1980") << QString()
        << u("codice catastale «Z999» non presente nell'archivio dei comuni");
}

// Builds a one-row list with the date in %1 and the place in %2, encoded as UTF-8.
void ListWindowTest::placesByName()
{
    QFETCH(QString, place);
    QFETCH(QString, date);
    QFETCH(QString, code);
    QFETCH(QString, outcome);

    const QString list =
        u("Cognome;Nome;Sesso;Data di nascita;Luogo di nascita\nRossi;Mario;M;%1;%2\n").arg(date, place);
    QVERIFY(open(u("luoghi.csv"), list.toUtf8()));
    QCOMPARE(this->outcome(0), outcome);
    QCOMPARE(this->code(0), code);
    // Only the plain "calcolato" outcome counts as no problem, so a computed code with a warning
    // is still one.
    QCOMPARE(m_window->model()->problemCount(), outcome == u("calcolato") ? 0 : 1);
}

// Replaces the window from init with one on a database path that does not exist: reading finishes,
// but the work stops with a warning and nothing can be saved.
void ListWindowTest::unreadablePlacesArchiveStopsTheWork()
{
    m_window = std::make_unique<ListWindow>(m_places.missingDatabasePath());
    m_window->show();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(open(u("elenco.csv"), SemicolonWindows1252));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    QVERIFY2(MessageBox::lastText().startsWith(u("Archivio dei comuni non trovato")),
             qPrintable(MessageBox::lastText()));
    QVERIFY2(summary().startsWith(u("Elaborazione interrotta")), qPrintable(summary()));
    QVERIFY(!find<QPushButton>("saveButton")->isEnabled());
}

void ListWindowTest::mappingByHand()
{
    // Headers nobody could guess: nothing is worked until the user says which is which.
    const QByteArray bytes = "A;B;C;D;E\nRossi;Mario;M;01/01/1980;H501\n";
    QVERIFY(open(u("colonne.csv"), bytes));
    QCOMPARE(m_window->model()->processedCount(), 0);
    QCOMPARE(summary(), u("1 righe da elaborare"));

    auto* surname = find<QComboBox>("surnameColumn");
    // Index 0 of each box is "(nessuna)" and index 1 the file's first column, A, so index i + 1
    // picks column i.
    surname->setCurrentIndex(1);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Processing with fields unmapped lists the missing ones in a message and leaves the window
    // idle.
    QTest::mouseClick(find<QPushButton>("processButton"), Qt::LeftButton);
    QCOMPARE(
        MessageBox::lastText(),
        u("Indicare in quale colonna dell'elenco si trova: Nome, Sesso, Data di nascita, Luogo di nascita."));
    QVERIFY(!m_window->isBusy());

    const char* const others[] = {"firstNameColumn", "sexColumn", "birthDateColumn", "birthplaceColumn"};
    // Indexes 2 to 5 give columns B to E to first name, sex, birth date and birthplace.
    for (int i = 0; i < 4; ++i)
        find<QComboBox>(others[i])->setCurrentIndex(i + 2);
    QSignalSpy finished(m_window.get(), &ListWindow::workFinished);
    QTest::mouseClick(find<QPushButton>("processButton"), Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(code(0), u("RSSMRA80A01H501U"));

    // One column feeds one field: the surname's column chosen for the name
    // too would compute a wrong code unseen, so the choice is refused and
    // undone; the outcomes of the mapping before are stale all the same.
    auto* firstName = find<QComboBox>("firstNameColumn");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    firstName->setCurrentIndex(1);
    QCOMPARE(MessageBox::lastText(),
             u("La colonna «A» non può dare sia Cognome sia Nome: indicare per ciascun "
               "dato una colonna diversa."));
    QCOMPARE(firstName->currentText(), u("(nessuna)"));
    QCOMPARE(code(0), QString());
    QCOMPARE(m_window->model()->processedCount(), 0);
    QVERIFY(!find<QPushButton>("saveButton")->isEnabled());

    // With B back in the name box the row is worked as before.
    firstName->setCurrentIndex(2);
    QTest::mouseClick(find<QPushButton>("processButton"), Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(code(0), u("RSSMRA80A01H501U"));
}

void ListWindowTest::everyLineOfTheFileAccountedFor()
{
    // A quote left open, a blank row and a note over two lines: five lines
    // of the file after the header, three rows, none swallowed by another.
    const QByteArray bytes = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Note\n"
                             "Verdi;\"Gigi;M;02/02/1970;Roma;\n"
                             "\n"
                             "Rossi;Mario;M;01/01/1980;H501;\"riga uno\nriga due\"\n";
    QVERIFY(open(u("virgolette.csv"), bytes));
    const QString label = find<QLabel>("fileLabel")->text();
    // The label counts the rows read against the lines of the file after the header.
    QVERIFY2(label.contains(u("3 righe lette da 5 righe del file")), qPrintable(label));
    QCOMPARE(m_window->model()->rowCount(), 3);
    QCOMPARE(outcome(0),
             u("virgolette aperte e non chiuse alla riga 2 del file: campi letti come stanno fino "
               "a fine riga"));
    // The open quote makes its row a problem; the blank row is reported but is not one.
    QVERIFY(m_window->model()->index(0, 0).data(ListTableModel::ProblemRole).toBool());
    QCOMPARE(outcome(1), u("riga vuota"));
    QVERIFY(!m_window->model()->index(1, 0).data(ListTableModel::ProblemRole).toBool());
    QCOMPARE(code(2), u("RSSMRA80A01H501U"));
    QCOMPARE(summary(), u("3 righe, 1 con problemi"));
}

void ListWindowTest::problemRowsFilteredAndSorted()
{
    QVERIFY(open(u("elenco.csv"), SemicolonWindows1252));
    auto* table = find<QTableView>("table");
    // The view's model is the filtered and sorted one; the problem-rows box cuts it from 7 rows to
    // the 4 with problems.
    QAbstractItemModel* shown = table->model();
    QCOMPARE(shown->rowCount(), 7);

    find<QCheckBox>("problemsOnlyBox")->setChecked(true);
    QCOMPARE(shown->rowCount(), 4);
    for (int row = 0; row < shown->rowCount(); ++row)
        QVERIFY(shown->index(row, 0).data(ListTableModel::ProblemRole).toBool());
    // Problem rows are marked where the eye goes: their background.
    QVERIFY(shown->index(0, 0).data(Qt::BackgroundRole).canConvert<QBrush>());

    find<QCheckBox>("problemsOnlyBox")->setChecked(false);
    QCOMPARE(shown->rowCount(), 7);
    // Sorting by surname, through the header as a user does.
    QHeaderView* header = table->horizontalHeader();
    const int surname = ListTableModel::FirstInputColumn;
    // A click 5 px inside a section of the header sorts by that column, ascending as the order
    // below shows.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(surname) + 5, 5));
    QStringList surnames;
    for (int row = 0; row < shown->rowCount(); ++row)
        surnames << shown->index(row, surname).data().toString();
    QCOMPARE(surnames, (QStringList{u("Bianchi"), u("Futuri"), u("Gialli"), u("Neri"), u("Nicolò"),
                                    u("Rossi"), u("Verdi")}));

    // Birth dates sort as dates, whatever form each row wrote them in; what
    // is no date comes after, and a missing one last.
    const int date = ListTableModel::FirstInputColumn + 3;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(date) + 5, 5));
    QCOMPARE(header->sortIndicatorSection(), date);
    surnames.clear();
    for (int row = 0; row < shown->rowCount(); ++row)
        surnames << shown->index(row, surname).data().toString();
    // Bianchi's 5/12/1975 and Nicolò's 1975-12-05 are the same day and lead; Rossi 1980, Neri 1990
    // and Futuri 2999 follow; Verdi's 31/02/1985, no date, comes next, and Gialli, with none, ends
    // the list.
    QCOMPARE(surnames, (QStringList{u("Bianchi"), u("Nicolò"), u("Rossi"), u("Neri"), u("Futuri"), u("Verdi"),
                                    u("Gialli")}));
}

void ListWindowTest::tableShowsWhatTheFileHolds()
{
    // A field past the header is shown under a column of its own, and the
    // file's code sits beside the computed one.
    QVERIFY(open(u("codici.csv"), WithCodes + "Gialli;Luca;M;01/01/1980;H501;RSSMRA80A01H501U;in più\n"));
    ListTableModel* model = m_window->model();
    // Seven input columns: six named by the header and one more for the extra field.
    QCOMPARE(model->columnCount(), ListTableModel::FirstInputColumn + 7);
    QCOMPARE(model->headerData(ListTableModel::FirstInputColumn + 6, Qt::Horizontal).toString(),
             u("colonna 7"));
    QCOMPARE(model->index(model->rowCount() - 1, ListTableModel::FirstInputColumn + 6).data().toString(),
             u("in più"));
    QHeaderView* header = find<QTableView>("table")->horizontalHeader();
    // The file's own code column, input column 5, is moved on screen to stand right after the
    // computed code.
    QCOMPARE(header->logicalIndex(ListTableModel::CodeColumn + 1), ListTableModel::FirstInputColumn + 5);
}

void ListWindowTest::fitsTheScreenItOpensOn()
{
    // Offscreen, the screen is smaller than the designed window.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QRect room = m_window->screen()->availableGeometry();
    QVERIFY2(room.contains(m_window->frameGeometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                      .arg(m_window->frameGeometry().width())
                                                                      .arg(m_window->frameGeometry().height())
                                                                      .arg(room.width())
                                                                      .arg(room.height())));
}

void ListWindowTest::cancelling()
{
    // 200000 rows make the work long enough to be cancelled while it runs.
    QByteArray bytes = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita\n";
    for (int i = 0; i < 200000; ++i)
        bytes += "Rossi;Mario;M;01/01/1980;H501\n";
    QVERIFY(writeFile(path(u("lungo.csv")), bytes));

    QSignalSpy finished(m_window.get(), &ListWindow::workFinished);
    m_window->openFile(path(u("lungo.csv")));
    // Reading, then the work starts by itself: cancel it as soon as it runs.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->model()->rowCount() == 200000, 10000);
    QVERIFY(m_window->isBusy());
    QTest::mouseClick(find<QPushButton>("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isBusy(), 10000);

    // Fewer rows than all were processed, and a cancelled run cannot be saved: saveTo refuses and
    // no file is written.
    QVERIFY(m_window->model()->processedCount() < 200000);
    QVERIFY2(summary().startsWith(u("Elaborazione annullata")), qPrintable(summary()));
    QVERIFY(!find<QPushButton>("saveButton")->isEnabled());
    QVERIFY(find<QPushButton>("processButton")->isEnabled());
    QVERIFY(!find<QPushButton>("cancelButton")->isEnabled());
    QVERIFY(!m_window->saveTo(path(u("parziale.csv"))));
    QVERIFY(!QFile::exists(path(u("parziale.csv"))));
}

void ListWindowTest::savingAndReadingBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("savedStart"); // the saved file's first bytes

    // The saved start: original header and fields, then computed code and outcome, keeping the
    // input's separator, encoding, line ends and byte order mark.
    QTest::newRow("semicolon, Windows-1252")
        << SemicolonWindows1252
        << QByteArray("Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Note;Codice calcolato;Esito\r\n"
                      "Rossi;Mario;M;01/01/1980;H501;;RSSMRA80A01H501U;calcolato\r\n"
                      "Bianchi;Maria;F;5/12/1975;f205;ok;BNCMRA75T45F205K;calcolato\r\n"
                      "Nicol\xF2;Jos\xE8;M;1975-12-05;H501;;NCLJSO75T05H501A;calcolato\r\n");
    // Fields quoted without need come back unquoted, while a comma, a doubled quote or a line
    // break keeps its quotes.
    QTest::newRow("comma, UTF-8 BOM, quoted fields")
        << CommaUtf8Bom
        << QByteArray("\xEF\xBB\xBF"
                      "COGNOME,NOME,DATA_NASCITA,SESSO,COMUNE_NASCITA,Indirizzo,Codice calcolato,Esito\n"
                      "Rossi,Mario,1980-01-01,Maschile,H501,\"Via Roma, 1\",RSSMRA80A01H501U,calcolato\n"
                      "D'Amato,\"Anna \"\"Nina\"\"\",05/12/1975,Femminile,F205,\"Piazza Duomo\nscala B\","
                      "DMTNNN75T45F205Z,calcolato\n");
}

void ListWindowTest::savingAndReadingBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, savedStart);

    QVERIFY(open(u("elenco.csv"), bytes));
    const QString saved = path(u("elenco-elaborato.csv"));
    QVERIFY(m_window->saveTo(saved));
    // Saving writes a new file and leaves the input's bytes as they were.
    QCOMPARE(readBytes(path(u("elenco.csv"))), bytes);
    const QByteArray written = readBytes(saved);
    QCOMPARE(written.left(savedStart.size()), savedStart);

    CsvTable input;
    CsvTable output;
    QString error;
    // Both files are parsed with CsvReader and compared as tables, not only as bytes.
    QVERIFY(CsvReader::read(bytes, input, error));
    QVERIFY(CsvReader::read(written, output, error));
    QCOMPARE(output.separator, input.separator);
    QCOMPARE(output.encoding, input.encoding);
    QCOMPARE(output.byteOrderMark, input.byteOrderMark);
    QCOMPARE(output.header, (input.header + QStringList{u("Codice calcolato"), u("Esito")}));
    QCOMPARE(output.rows.size(), input.rows.size());
    const qsizetype width = input.header.size();
    for (int row = 0; row < input.rows.size(); ++row) {
        // The two added columns sit right after the input's header width, whatever the length of
        // the row itself.
        QCOMPARE(output.rows[row].value(width), code(row));
        QCOMPARE(output.rows[row].value(width + 1), outcome(row));
        for (int column = 0; column < input.rows[row].size(); ++column)
            QCOMPARE(output.rows[row][column], input.rows[row][column]);
    }
}

void ListWindowTest::savingNeverOverwritesTheInput()
{
    QVERIFY(open(u("elenco.csv"), SemicolonWindows1252));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // "./elenco.csv" spells the input's path differently and is still refused with a warning; the
    // input's bytes stay untouched.
    QVERIFY(!m_window->saveTo(path(u("./elenco.csv"))));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    QVERIFY(MessageBox::lastText().contains(u("non viene mai sovrascritto")));
    QCOMPARE(readBytes(path(u("elenco.csv"))), SemicolonWindows1252);
}

void ListWindowTest::failedSaveSaysSoAndKeepsTheResults()
{
    QVERIFY(open(u("elenco.csv"), SemicolonWindows1252));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The folder "manca" is never created, so the save fails with a Critical message.
    QVERIFY(!m_window->saveTo(path(u("manca/elaborato.csv"))));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QVERIFY2(MessageBox::lastText().startsWith(u("Impossibile salvare l'elenco")),
             qPrintable(MessageBox::lastText()));
    QCOMPARE(code(0), u("RSSMRA80A01H501U"));
    // A failed save keeps the results and the save button, and a save to a valid path then
    // succeeds.
    QVERIFY(find<QPushButton>("saveButton")->isEnabled());
    QVERIFY(m_window->saveTo(path(u("elaborato.csv"))));
}

void ListWindowTest::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size"); // the file is stretched to this size (sparse)
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray() << qint64(0) << u("il file è vuoto");
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << qint64(0)
                            << u("dati binari");
    QTest::newRow("header only") << QByteArray("Cognome;Nome\n") << qint64(0)
                                 << u("solo la riga di intestazione");
    // The 13 header bytes are stretched by resize to 100 × 1024 × 1024 = 104857600 bytes, which
    // the message gives as 100 MB.
    QTest::newRow("100 MB") << QByteArray("Cognome;Nome\n") << qint64(100) * 1024 * 1024
                            << u("troppo grande (100 MB)");
}

// A good list is loaded first; workFinished comes even for the refused bad file, and the file
// path, rows and codes stay those of the good list.
void ListWindowTest::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, message);

    // A good list first: a bad file must leave it in the window.
    QVERIFY(open(u("buono.csv"), SemicolonWindows1252));
    QVERIFY(writeFile(path(u("cattivo.csv")), bytes));
    // A size of 0 keeps the bytes as written.
    if (size > 0)
        QVERIFY(QFile::resize(path(u("cattivo.csv")), size));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QSignalSpy finished(m_window.get(), &ListWindow::workFinished);
    m_window->openFile(path(u("cattivo.csv")));
    QVERIFY(finished.wait(10000));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    QVERIFY2(MessageBox::lastText().startsWith(u("Impossibile leggere l'elenco")),
             qPrintable(MessageBox::lastText()));
    QVERIFY2(MessageBox::lastText().contains(message), qPrintable(MessageBox::lastText()));
    QCOMPARE(m_window->filePath(), path(u("buono.csv")));
    QCOMPARE(m_window->model()->rowCount(), 7);
    QCOMPARE(code(0), u("RSSMRA80A01H501U"));
}

QTEST_MAIN(ListWindowTest)
#include "ListWindowTest.moc"
