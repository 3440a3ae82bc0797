// Lists as spreadsheets save them: reading (separator, encoding, quotes,
// ragged and blank rows), writing back the same way, and the column mapping
// guessed from headers.

#include "ColumnMapping.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessiora;

// Registers the encoding enum as a metatype, which the QTest data column and QFETCH of that type
// both need.
Q_DECLARE_METATYPE(tessiora::CsvTable::Encoding)

namespace {

using test::readBytes;
using test::writeFile;

using Rows = QList<QStringList>;

// Builds a QString from a UTF-8 literal, so accented expected values such as "Nicolò" compare as
// characters with what the reader decodes.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Each slot pair follows the QtTest data-driven form: the _data slot adds named rows, and the slot
// of the same name runs once per row, fetching its columns.
class CsvFileTest : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void refusing_data();
    void refusing();
    void fileTooLargeIsRefusedUnread();
    void writingBackTheSameWay_data();
    void writingBackTheSameWay();
    void failedSaveKeepsWhatWasThere();
    void guessingColumns_data();
    void guessingColumns();
};

// Each row is raw file bytes plus what the reader must detect and return: separator, encoding,
// whether a byte order mark came first, the header, and the data rows.
void CsvFileTest::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<CsvTable::Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<Rows>("rows");

    // Most rows share this header; the row whose header holds a quoted separator gives its own.
    const QStringList header{u("Cognome"), u("Nome")};
    QTest::newRow("semicolon, Windows-1252, CRLF")
        << QByteArray("Cognome;Nome\r\nNicol\xF2;Jos\xE8\r\n") << QChar(u';')
        << CsvTable::Encoding::Windows1252 << false << header << Rows{{u("Nicolò"), u("Josè")}};
    QTest::newRow("comma, UTF-8 with BOM, quoted separator, quote and line break")
        << QByteArray("\xEF\xBB\xBF"
                      "Cognome,Nome\n\"D'Amato, Jr.\",\"Anna \"\"Nina\"\"\nMaria\"\n")
        << QChar(u',') << CsvTable::Encoding::Utf8 << true << header
        << Rows{{u("D'Amato, Jr."), u("Anna \"Nina\"\nMaria")}};
    QTest::newRow("tab, UTF-8 without BOM")
        << QByteArray("Cognome\tNome\nForl\xC3\xAC\tAndrea\n") << QChar(u'\t') << CsvTable::Encoding::Utf8
        << false << header << Rows{{u("Forlì"), u("Andrea")}};
    // The header's only semicolon sits inside quotes and the expected separator is the comma, so
    // separator detection must skip quoted text.
    QTest::newRow("separator inside quotes of the header does not count")
        << QByteArray("\"Cognome; Nome\",Sesso\nRossi,M\n") << QChar(u',') << CsvTable::Encoding::Ascii
        << false << QStringList{u("Cognome; Nome"), u("Sesso")} << Rows{{u("Rossi"), u("M")}};
    // A short row stays one field and a long row keeps its third field: rows are neither padded
    // nor cut to the header's width.
    QTest::newRow("ragged rows kept as they are")
        << QByteArray("Cognome;Nome\nRossi\nBianchi;Maria;in più\n") << QChar(u';')
        << CsvTable::Encoding::Utf8 << false << header
        << Rows{{u("Rossi")}, {u("Bianchi"), u("Maria"), u("in più")}};
    // Traced: the blank line gives one empty field, ";" gives two, and " ; " gives two single
    // spaces, so fields are not trimmed and none of these rows is dropped.
    QTest::newRow("blank lines and rows of bare separators kept in place")
        << QByteArray("Cognome;Nome\n\nRossi;Mario\n;\n ; \n") << QChar(u';') << CsvTable::Encoding::Ascii
        << false << header
        << Rows{{QString()}, {u("Rossi"), u("Mario")}, {QString(), QString()}, {u(" "), u(" ")}};
    // The file ends straight after the closing quote, and the quoted empty field reads as an empty
    // string.
    QTest::newRow("last line without line end; empty quoted field")
        << QByteArray("Cognome;Nome\nRossi;\"\"") << QChar(u';') << CsvTable::Encoding::Ascii << false
        << header << Rows{{u("Rossi"), QString()}};
    // The unclosed quote does not swallow the next line: it stays as a literal character of the
    // first field, and the record still ends at the newline.
    QTest::newRow("quote left open read as text to its line's end")
        << QByteArray("Cognome;Nome\n\"Rossi;Mario\nBianchi;Maria\n") << QChar(u';')
        << CsvTable::Encoding::Ascii << false << header
        << Rows{{u("\"Rossi"), u("Mario")}, {u("Bianchi"), u("Maria")}};
    // Quotes that do not open the field are kept as literal text.
    QTest::newRow("quotes inside a field that is not quoted stay")
        << QByteArray("Cognome;Nome\nRossi;\"Bobo\" Mario\n") << QChar(u';') << CsvTable::Encoding::Ascii
        << false << header << Rows{{u("Rossi"), u("\"Bobo\" Mario")}};
    // The sep= line is consumed rather than read as the header, so the semicolon in the data row
    // stays inside the first field.
    QTest::newRow("Excel's sep= line names the separator")
        << QByteArray("sep=,\nCognome,Nome\nRossi;Bianchi,Mario\n") << QChar(u',')
        << CsvTable::Encoding::Ascii << false << header << Rows{{u("Rossi;Bianchi"), u("Mario")}};
}

// Reading must succeed (the reader's error is printed if it does not), and every detected property
// must match the row.
void CsvFileTest::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QChar, separator);
    QFETCH(CsvTable::Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(QStringList, header);
    QFETCH(Rows, rows);

    CsvTable table;
    QString error;
    QVERIFY2(CsvReader::read(bytes, table, error), qPrintable(error));
    QCOMPARE(table.separator, separator);
    QCOMPARE(table.encoding, encoding);
    QCOMPARE(table.byteOrderMark, bom);
    QCOMPARE(table.header, header);
    QCOMPARE(table.rows, rows);
}

// Each row pairs bytes that must be refused with a fragment the error message must contain;
// matching by containment leaves the rest of the message free.
void CsvFileTest::refusing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("empty") << QByteArray() << u("il file è vuoto");
    // Blanks alone, a byte order mark alone and bare separators alone are all refused with the
    // same reason as no bytes at all.
    QTest::newRow("only blanks") << QByteArray(" \r\n\r\n") << u("il file è vuoto");
    QTest::newRow("only a BOM") << QByteArray("\xEF\xBB\xBF") << u("il file è vuoto");
    QTest::newRow("only bare separators") << QByteArray(";;;\n;;;\n") << u("il file è vuoto");
    // A header with no data row under it is refused with its own reason.
    QTest::newRow("header alone") << QByteArray("Cognome;Nome\n") << u("c'è solo la riga di intestazione");
    // The length is given explicitly because the bytes hold zeros, which would otherwise end the
    // literal early.
    QTest::newRow("binary") << QByteArray("\x7F"
                                          "ELF\x02\x01\x01\x00\x00\x00",
                                          10)
                            << u("dati binari");
    // Again an explicit length, since the two-byte characters carry zero bytes.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                          "C\0o\0",
                                          6)
                            << u("UTF-16");
}

void CsvFileTest::refusing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    CsvTable table;
    QString error;
    QVERIFY(!CsvReader::read(bytes, table, error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Creates a 100 MB file and expects readFile to refuse it with its size in the message; a missing
// path must then give its own reason.
void CsvFileTest::fileTooLargeIsRefusedUnread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("grande.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(100 * 1024 * 1024)); // sparse: nothing is written to the disk
    file.close();

    CsvTable table;
    QString error;
    QVERIFY(!CsvReader::readFile(path, table, error));
    QVERIFY2(error.contains(u("troppo grande (100 MB)")), qPrintable(error));
    // Reuses the same table and error string, so a missing file must also fail and overwrite the
    // earlier message.
    QVERIFY(!CsvReader::readFile(dir.filePath(u("manca.csv")), table, error));
    QVERIFY2(error.contains(u("non esiste")), qPrintable(error));
}

// Inputs that, once read, must be written back byte for byte.
void CsvFileTest::writingBackTheSameWay_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("semicolon, Windows-1252, CRLF") << QByteArray("Cognome;Nome\r\nNicol\xF2;Jos\xE8\r\n");
    QTest::newRow("comma, BOM, quotes, line break, LF")
        << QByteArray("\xEF\xBB\xBF"
                      "Cognome,Nome\n\"D'Amato, Jr.\",\"Anna \"\"Nina\"\"\nMaria\"\n");
    QTest::newRow("tab, UTF-8") << QByteArray("Cognome\tNome\nForl\xC3\xAC\tAndrea\n");
}

// Checks the round trip twice, in memory through encode and on disk through save, so save must
// write exactly the bytes encode returns.
void CsvFileTest::writingBackTheSameWay()
{
    QFETCH(QByteArray, bytes);

    CsvTable table;
    QString error;
    QVERIFY(CsvReader::read(bytes, table, error));
    QCOMPARE(CsvWriter::encode(table), bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(u("copia.csv"));
    QVERIFY2(CsvWriter::save(path, table, error), qPrintable(error));
    QCOMPARE(readBytes(path), bytes);
}

// Covers a missing folder, a directory at the target path, and replacing an existing file.
void CsvFileTest::failedSaveKeepsWhatWasThere()
{
    QTemporaryDir dir;
    CsvTable table;
    table.header = {u("Cognome")};
    table.rows = {{u("Rossi")}};
    QString error;

    // The parent folder does not exist; the message opens with a general sentence and then names
    // the cause.
    QVERIFY(!CsvWriter::save(dir.filePath(u("manca/copia.csv")), table, error));
    QVERIFY2(error.startsWith(u("Impossibile salvare l'elenco")), qPrintable(error));
    QVERIFY(error.contains(u("la cartella non esiste")));

    // A directory in the way: it stays, and nothing is left beside it.
    QVERIFY(QDir(dir.path()).mkdir(u("occupato")));
    QVERIFY(!CsvWriter::save(dir.filePath(u("occupato")), table, error));
    QVERIFY(QFileInfo(dir.filePath(u("occupato"))).isDir());
    // Listing files must give nothing, so a failed save leaves no file of any name next to the
    // directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

    // A file already there is replaced whole, never half-written.
    const QString existing = dir.filePath(u("vecchio.csv"));
    QVERIFY(writeFile(existing, QByteArray("vecchio contenuto\n")));
    // The table is built in code, not read; the expected bytes show that such a table is written
    // with CRLF line ends, no byte order mark and no quotes, replacing all the old contents.
    QVERIFY(CsvWriter::save(existing, table, error));
    QCOMPARE(readBytes(existing), QByteArray("Cognome\r\nRossi\r\n"));
}

// For each field, in the order given in the comment below, the header index it maps to, or -1 when
// no header maps to it.
void CsvFileTest::guessingColumns_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<int>>("columns"); // surname, first name, sex, date, place, code, province

    QTest::newRow("the field names")
        << QStringList{u("Cognome"),          u("Nome"),          u("Sesso"), u("Data di nascita"),
                       u("Luogo di nascita"), u("Codice fiscale")}
        << QList<int>{0, 1, 2, 3, 4, 5, -1};
    // Traced: COGNOME is at index 3, so the surname entry is 3; CODICE_FISCALE is at index 0, so
    // the code entry is 0.
    QTest::newRow("capitals, underscores, other order")
        << QStringList{u("CODICE_FISCALE"), u("DATA_NASCITA"), u("NOME"),
                       u("COGNOME"),        u("SESSO"),        u("COMUNE_NASCITA")}
        << QList<int>{3, 2, 4, 1, 5, 0, -1};
    QTest::newRow("short and English headers")
        << QStringList{u("Surname"), u("First name"), u("M/F"), u("Nato il"), u("Comune"), u("CF")}
        << QList<int>{0, 1, 2, 3, 4, 5, -1};
    // Both "Comune" (1) and "Luogo di nascita" (2) could name the place; the place goes to 2, and
    // "Comune" maps to nothing.
    QTest::newRow("birthplace preferred to a bare comune")
        << QStringList{u("Cognome"), u("Comune"), u("Luogo di nascita")}
        << QList<int>{0, -1, -1, -1, 2, -1, -1};
    // "Cognome e nome" contains a field word but is not mapped, so a header that only contains a
    // field name does not match.
    QTest::newRow("unknown headers stay unmapped")
        << QStringList{u("Matricola"), u("Reparto"), u("Cognome e nome")}
        << QList<int>{-1, -1, -1, -1, -1, -1, -1};
    // With no birthplace column, "Comune" (2) becomes the place, and "PROV" (1) the province.
    QTest::newRow("province columns as lists name them")
        << QStringList{u("Cognome"), u("PROV"), u("Comune")} << QList<int>{0, -1, -1, -1, 2, -1, 1};
    QTest::newRow("Prov. with its dot") << QStringList{u("Prov.")} << QList<int>{-1, -1, -1, -1, -1, -1, 0};
    // "Luogo" alone maps to the place, and "Sigla provincia" to the province.
    QTest::newRow("Sigla provincia") << QStringList{u("Sigla provincia"), u("Luogo")}
                                     << QList<int>{-1, -1, -1, -1, 1, -1, 0};
}

// The cast relies on Field values running from 0 to FieldCount - 1 in the same order as the data's
// columns.
void CsvFileTest::guessingColumns()
{
    QFETCH(QStringList, header);
    QFETCH(QList<int>, columns);

    const ColumnMapping mapping = ColumnMapping::guess(header);
    for (int f = 0; f < ColumnMapping::FieldCount; ++f)
        QCOMPARE(mapping.column(static_cast<ColumnMapping::Field>(f)), columns[f]);
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(CsvFileTest)
#include "CsvFileTest.moc"
