#include "CsvWriter.h"

#include "Windows1252.h"

#include <QDir>
#include <QSaveFile>

namespace tessiora {

namespace {

void appendField(QString& out, const QString& field, QChar separator)
{
    const bool needsQuotes = field.contains(separator) || field.contains(QLatin1Char('"')) ||
                             field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes) {
        out.append(field);
        return;
    }
    out.append(QLatin1Char('"'));
    for (const QChar ch : field) {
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
    appendRow(text, table.header, table);
    for (const QStringList& row : table.rows)
        appendRow(text, row, table);

    const QByteArray utf8 = text.toUtf8();
    if (table.encoding == CsvTable::Encoding::Windows1252) {
        const std::string bytes =
            Utf8ToWindows1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    return table.byteOrderMark ? QByteArray("\xEF\xBB\xBF") + utf8 : utf8;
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
