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

constexpr qsizetype ProgressStep = 64 * 1024;
constexpr int ProgressScale = 1000;

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool cancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// Spreadsheets' "Unicode text" is UTF-16; its BOM is the only sure sign.
bool isUtf16(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

QString decode(const QByteArray& bytes, CsvTable& table)
{
    table.byteOrderMark = bytes.startsWith(Utf8Bom);
    const qsizetype skip = table.byteOrderMark ? Utf8Bom.size() : 0;
    QStringDecoder utf8Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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
    table = CsvTable();
    error.clear();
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
    table.separator = detectSeparator(text);
    table.lineEnd = detectLineEnd(text);

    const QChar separator = table.separator;
    const QChar quote = QLatin1Char('"');
    const QChar cr = QLatin1Char('\r');
    const QChar lf = QLatin1Char('\n');
    const qsizetype size = text.size();
    const QChar* const data = text.constData();

    QStringList row;
    QString field;
    bool quoted = false;    // inside a quoted part of the field
    bool fieldOpen = false; // something of the field was seen (an empty quoted field counts)
    qsizetype nextReport = ProgressStep;

    const auto endField = [&] {
        row.append(field);
        field.clear();
        fieldOpen = false;
    };
    const auto endRow = [&] {
        endField();
        if (!isBlank(row)) {
            if (table.header.isEmpty() && table.rows.isEmpty())
                table.header = row;
            else
                table.rows.append(row);
        }
        row = QStringList();
    };

    for (qsizetype i = 0; i < size; ++i) {
        if (i >= nextReport) {
            nextReport += ProgressStep;
            if (cancelled(cancel))
                return false;
            if (progress)
                progress(static_cast<int>(i * ProgressScale / size));
        }
        const QChar ch = data[i];
        if (quoted) {
            if (ch == quote) {
                if (i + 1 < size && data[i + 1] == quote) {
                    field.append(quote);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(ch);
            }
        } else if (ch == quote && !fieldOpen) {
            quoted = true;
            fieldOpen = true;
        } else if (ch == separator) {
            endField();
        } else if (ch == lf || ch == cr) {
            if (ch == cr && i + 1 < size && data[i + 1] == lf)
                ++i;
            endRow();
        } else {
            field.append(ch);
            fieldOpen = true;
        }
    }
    if (fieldOpen || !field.isEmpty() || !row.isEmpty())
        endRow();

    if (table.header.isEmpty()) {
        error = QStringLiteral("il file è vuoto");
        return false;
    }
    if (table.rows.isEmpty()) {
        error = QStringLiteral("c'è solo la riga di intestazione, nessuna persona");
        return false;
    }
    if (progress)
        progress(ProgressScale);
    return true;
}

} // namespace tessiora
