/*
 * Reads a delimited list into a CsvTable: header, data rows, and what a faithful copy needs, which
 * means encoding, byte-order mark, line end, separator and preamble lines. readFile checks the
 * path and size and loads the bytes. read rejects empty, UTF-16 and binary input and decodes as
 * ASCII, UTF-8 or Windows-1252. It then takes the separator from an Excel "sep=" line or from
 * counts on the first line, and scans the text once, field by field. Blank rows before the header
 * go to the preamble, and rows whose quote did not close cleanly are kept and noted in rowFaults.
 */
#include "CsvReader.h"

#include "Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace tessiora {

namespace {

// Cancellation and progress are checked each time the scan passes another 65536 characters of
// decoded text, not bytes.
constexpr qsizetype ProgressStep = 64 * 1024;
// Progress is given in thousandths: at character 131072 of 262144 the callback gets 500.
constexpr int ProgressScale = 1000;

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool cancelled(const std::atomic<bool>* cancel)
{
    // A null flag means the read cannot be cancelled.
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// Spreadsheets' "Unicode text" is UTF-16; its BOM is the only sure sign.
bool isUtf16(const QByteArray& bytes)
{
    // Either byte order's mark counts; UTF-16 without a mark goes on to the later checks.
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

QString decode(const QByteArray& bytes, CsvTable& table)
{
    // The mark is recorded so a copy can write it again.
    table.byteOrderMark = bytes.startsWith(Utf8Bom);
    if (!table.byteOrderMark &&
        std::all_of(bytes.begin(), bytes.end(), [](char ch) { return (ch & 0x80) == 0; })) {
        table.encoding = CsvTable::Encoding::Ascii;
        return QString::fromLatin1(bytes);
    }
    const qsizetype skip = table.byteOrderMark ? Utf8Bom.size() : 0;
    QStringDecoder utf8Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The mark is sliced off before decoding so it never reaches the first header cell.
    QString text = utf8Decoder(QByteArrayView(bytes).sliced(skip));
    // Text that is not valid UTF-8 is taken for Windows-1252, where every
    // byte is a character: that is what spreadsheets write on Windows.
    if (table.byteOrderMark || !utf8Decoder.hasError()) {
        table.encoding = CsvTable::Encoding::Utf8;
        return text;
    }
    table.encoding = CsvTable::Encoding::Windows1252;
    const std::string utf8 =
        Windows1252ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString detectLineEnd(QStringView text)
{
    // Only the first LF decides: CR before it gives CRLF, no LF but some CR gives CR, and anything
    // else, including a text with no line end at all, gives LF.
    const qsizetype at = text.indexOf(QLatin1Char('\n'));
    if (at > 0 && text[at - 1] == QLatin1Char('\r'))
        return QStringLiteral("\r\n");
    if (at < 0 && text.contains(QLatin1Char('\r')))
        return QStringLiteral("\r");
    return QStringLiteral("\n");
}

// Spreadsheets save empty rows as a line of bare separators.
bool isBlank(const QStringList& row)
{
    return std::all_of(row.begin(), row.end(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

} // namespace

// Counts each candidate on the first line only, outside quotes, so the comma in "Rossi, Mario" is
// not counted. "a;b,c;d" gives 2 for ';' and 1 for ',', so ';' wins.
QChar CsvReader::detectSeparator(QStringView text)
{
    const std::array<QChar, 3> candidates = {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')};
    std::array<int, 3> counts = {0, 0, 0};
    bool quoted = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))) {
            break;
        } else if (!quoted) {
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                if (ch == candidates[i])
                    ++counts[i];
            }
        }
    }
    // Ties keep the earlier candidate, so a line with no candidate at all yields ';'.
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return candidates[best];
}

bool CsvReader::readFile(const QString& path, CsvTable& table, QString& error,
                         const std::atomic<bool>* cancel, const Progress& progress)
{
    const QString shown = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString& reason) {
        error = QStringLiteral("Impossibile leggere l'elenco \"%1\": %2.").arg(shown, reason);
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("il file non esiste"));
    if (!info.isFile())
        return fail(QStringLiteral("non è un file"));
    // The size is checked before reading, and the read takes at most one byte more, so a file that
    // grows after the check is still caught below.
    if (info.size() > MaxFileSize) {
        return fail(
            QStringLiteral("il file è troppo grande (%1 MB); si possono elaborare elenchi fino a %2 MB")
                .arg(info.size() / (1024 * 1024))
                .arg(MaxFileSize / (1024 * 1024)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("il file non si può aprire (permessi?)"));
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("errore di lettura del disco"));
    if (bytes.size() > MaxFileSize)
        return fail(QStringLiteral("il file è troppo grande; si possono elaborare elenchi fino a %1 MB")
                        .arg(MaxFileSize / (1024 * 1024)));
    QString reason;
    if (!read(bytes, table, reason, cancel, progress)) {
        // An empty reason only comes from a cancelled read, so the error is cleared and the caller
        // can tell cancellation from failure.
        if (reason.isEmpty()) {
            error.clear();
            return false;
        }
        return fail(reason);
    }
    error.clear();
    return true;
}

bool CsvReader::read(const QByteArray& bytes, CsvTable& table, QString& error,
                     const std::atomic<bool>* cancel, const Progress& progress)
{
    // The table is reset first, so nothing from an earlier call survives a failure.
    table = CsvTable();
    error.clear();
    // Covers files of only whitespace, and a file holding nothing but the UTF-8 mark.
    if (bytes.trimmed().isEmpty() || bytes == Utf8Bom) {
        error = QStringLiteral("il file è vuoto");
        return false;
    }
    if (isUtf16(bytes)) {
        error = QStringLiteral("il file è in UTF-16 (\"testo Unicode\"); salvarlo come CSV, in UTF-8 o "
                               "nella codifica di Windows");
        return false;
    }
    // Text never holds a NUL byte: this is a program, a picture or an
    // archive, not a list.
    if (bytes.contains('\0')) {
        error = QStringLiteral("non è un file di testo CSV (contiene dati binari)");
        return false;
    }

    const QString text = decode(bytes, table);
    table.lineEnd = detectLineEnd(text);

    const QChar quote = QLatin1Char('"');
    const QChar cr = QLatin1Char('\r');
    const QChar lf = QLatin1Char('\n');
    const qsizetype size = text.size();
    const QChar* const data = text.constData();
    const auto isLineEnd = [&](QChar ch) { return ch == lf || ch == cr; };
    // Past a line end (CRLF counts once); at returns where the next line starts.
    const auto skipLineEnd = [&](qsizetype at) {
        // The argument must point at a line end; CR followed by LF is stepped over as one.
        return data[at] == cr && at + 1 < size && data[at + 1] == lf ? at + 2 : at + 1;
    };

    qsizetype i = 0;
    qsizetype line = 1;
    // Excel's own first line naming the separator: honoured, and kept for the copy.
    const qsizetype firstLineEnd = [&] {
        qsizetype end = 0;
        while (end < size && !isLineEnd(data[end]))
            ++end;
        return end;
    }();
    const QStringView firstLine = QStringView(text).first(firstLineEnd);
    // Exactly five characters, "sep=" in any case and then the separator, which may not be a
    // quote: "sep=;" sets ';', is kept in the preamble, and advances the line count.
    if (firstLine.size() == 5 &&
        firstLine.first(4).compare(QLatin1String("sep="), Qt::CaseInsensitive) == 0 &&
        firstLine[4] != quote) {
        table.separator = firstLine[4];
        table.preamble.append(firstLine.toString());
        // A file holding only that line leaves nothing more to scan.
        i = firstLineEnd < size ? skipLineEnd(firstLineEnd) : size;
        ++line;
    } else {
        table.separator = detectSeparator(text);
    }
    const QChar separator = table.separator;
    // An unquoted field runs to the separator or a line end; any quotes inside it stay as text.
    const auto fieldEnd = [&](qsizetype from) {
        while (from < size && data[from] != separator && !isLineEnd(data[from]))
            ++from;
        return from;
    };

    qsizetype nextReport = ProgressStep;
    while (i < size) {
        if (i >= nextReport) {
            nextReport = i + ProgressStep;
            if (cancelled(cancel))
                return false;
            if (progress)
                progress(static_cast<int>(i * ProgressScale / size));
        }
        const qsizetype rowLine = line;
        const qsizetype rowStart = i;
        QStringList row;
        bool guessed = false;
        for (;;) {
            if (i < size && data[i] == quote) {
                // A quoted field ends at a quote followed by the separator or
                // a line end. When it does not, the quote was text, not an
                // opening: the field is read as it stands up to the separator.
                // A quote left open would otherwise swallow every later row.
                const qsizetype start = i;
                QString value;
                qsizetype j = i + 1;
                qsizetype segment = j;
                qsizetype linesCrossed = 0;
                bool closed = false;
                // The line limit stops an unclosed quote from searching the rest of the file.
                while (j < size && linesCrossed <= MaxLinesInField) {
                    const QChar ch = data[j];
                    if (ch == quote) {
                        // A doubled quote becomes one: the segment is appended up to the first
                        // quote and both are stepped over, so "a""b" yields a"b.
                        if (j + 1 < size && data[j + 1] == quote) {
                            value.append(QStringView(data + segment, j + 1 - segment));
                            j += 2;
                            segment = j;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    // LF and a lone CR each count one line; in CRLF only the LF counts.
                    if (ch == lf || (ch == cr && !(j + 1 < size && data[j + 1] == lf)))
                        ++linesCrossed;
                    ++j;
                }
                // The closing quote must be followed by the separator, a line end or the end of
                // the text: "abc"x is not clean.
                const bool cleanEnd =
                    closed && (j + 1 >= size || data[j + 1] == separator || isLineEnd(data[j + 1]));
                if (cleanEnd) {
                    value.append(QStringView(data + segment, j - segment));
                    row.append(value);
                    i = j + 1;
                    line += linesCrossed;
                } else {
                    // The raw read restarts at the opening quote and stops at the first separator
                    // or line end, so the quotes stay in the value.
                    i = fieldEnd(start);
                    row.append(text.sliced(start, i - start));
                    // A closed quote followed by other text on the same line is read raw but not
                    // flagged; only an unclosed quote, or one that crossed lines, marks the row.
                    guessed = guessed || !closed || linesCrossed > 0;
                }
            } else {
                const qsizetype end = fieldEnd(i);
                row.append(text.sliced(i, end - i));
                i = end;
            }
            // A separator always starts another field, so "a;b;" gives three fields, the last one
            // empty.
            if (i < size && data[i] == separator) {
                ++i;
                continue;
            }
            break;
        }
        // At the end of the text there is no line end to step over.
        if (i < size) {
            i = skipLineEnd(i);
            ++line;
        }
        // The first non-blank row becomes the header; blank rows before it are kept, trimmed, as
        // preamble.
        if (table.header.isEmpty()) {
            if (isBlank(row))
                table.preamble.append(text.sliced(rowStart, i - rowStart).trimmed());
            else
                table.header = row;
            continue;
        }
        if (guessed) {
            // The fault is keyed by the row's index in rows, taken before the append, while the
            // message gives the file line where the row began.
            table.rowFaults.insert(table.rows.size(),
                                   QStringLiteral("virgolette aperte e non chiuse alla riga %1 del file: "
                                                  "campi letti come stanno fino a fine riga")
                                       .arg(rowLine));
        }
        table.rows.append(row);
    }
    // A last line without a line end is a line all the same.
    table.lineCount = size > 0 && !isLineEnd(data[size - 1]) ? line : line - 1;

    if (table.header.isEmpty()) {
        error = QStringLiteral("il file è vuoto");
        return false;
    }
    // all_of is true on an empty list, so a header with no rows at all is rejected too.
    if (std::all_of(table.rows.begin(), table.rows.end(), isBlank)) {
        error = QStringLiteral("c'è solo la riga di intestazione, nessuna persona");
        return false;
    }
    // The full 1000 is reported only on success.
    if (progress)
        progress(ProgressScale);
    return true;
}

} // namespace tessiora
