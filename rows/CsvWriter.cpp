/*
 * Turns a CsvTable back into bytes and saves them. encode writes the preamble lines as they stand,
 * then the header and every row through appendRow and appendField, quoting only where needed, and
 * then chooses the output encoding from the table's own; save hands those bytes to QSaveFile and
 * turns each failure into an Italian sentence.
 */
#include "CsvWriter.h"

#include "Windows1252.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace tessiora {

namespace {

void appendField(QString& out, const QString& field, QChar separator)
{
    // Quotes are added only for the separator, a quote or a line break; blanks around a field and
    // an empty field are written bare.
    const bool needsQuotes = field.contains(separator) || field.contains(QLatin1Char('"')) ||
                             field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes) {
        out.append(field);
        return;
    }
    out.append(QLatin1Char('"'));
    for (const QChar ch : field) {
        // Each inner quote is doubled, so «say "hi"» is written as «"say ""hi"""».
        if (ch == QLatin1Char('"'))
            out.append(QLatin1Char('"'));
        out.append(ch);
    }
    out.append(QLatin1Char('"'));
}

void appendRow(QString& out, const QStringList& row, const CsvTable& table)
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            out.append(table.separator);
        appendField(out, row[i], table.separator);
    }
    out.append(table.lineEnd);
}

} // namespace

QByteArray CsvWriter::encode(const CsvTable& table)
{
    QString text;
    // Preamble lines go out exactly as stored, never quoted, each ending with the table's line
    // end.
    for (const QString& line : table.preamble)
        text.append(line).append(table.lineEnd);
    appendRow(text, table.header, table);
    for (const QStringList& row : table.rows)
        appendRow(text, row, table);

    const QByteArray utf8 = text.toUtf8();
    const std::string_view utf8View(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // The copy keeps the input's encoding when that holds every text the work
    // added («», accents, a foreign place's letters); otherwise UTF-8 with a
    // BOM, the only UTF-8 that Excel recognises.
    switch (table.encoding) {
    case CsvTable::Encoding::Ascii:
        // When every character is below 0x80, the UTF-8 bytes are plain ASCII and serve unchanged.
        if (std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; }))
            return utf8;
        break;
    case CsvTable::Encoding::Windows1252: {
        const std::string bytes = Utf8ToWindows1252(utf8View);
        // The bytes are kept only when converting them back gives the same UTF-8; a character the
        // conversion could not carry breaks the round trip and sends the copy to UTF-8 with a BOM
        // below.
        if (Windows1252ToUtf8(bytes) == utf8View)
            return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        break;
    }
    case CsvTable::Encoding::Utf8:
        if (!table.byteOrderMark)
            return utf8;
        break;
    }
    // This is reached by Ascii text with wider characters, by Windows-1252 text that fails the
    // round trip, and by UTF-8 input that had a BOM.
    return QByteArray("\xEF\xBB\xBF") + utf8;
}

bool CsvWriter::save(const QString& path, const CsvTable& table, QString& error)
{
    const auto fail = [&](const QString& reason) {
        error = QStringLiteral("Impossibile salvare l'elenco \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("la cartella non esiste o non si può scrivere"));
    const QByteArray bytes = encode(table);
    // After a short write, cancelWriting means the file at path is never replaced.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return fail(QStringLiteral("errore di scrittura (disco pieno?)"));
    }
    if (!file.commit())
        return fail(QStringLiteral("il file non si è potuto completare (disco pieno o file in uso?)"));
    error.clear();
    return true;
}

} // namespace tessiora
