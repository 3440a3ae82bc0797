/*
 * Reads a CSV list, decides which column holds each field from its header and from options naming
 * columns, runs every row through RowProcessor against the places archive, and writes a copy with
 * the results to a second file. Rows with problems are reported on standard error, the first
 * ProblemsNamed by row number, followed by a count, and make the exit status Failure.
 */
#include "ListCommand.h"

#include "ColumnMapping.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "ListCopy.h"
#include "OptionParser.h"
#include "PlaceAnswers.h"
#include "RowProcessor.h"

#include <QFileInfo>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdio>

namespace tessiora {

namespace {

struct FieldOption
{
    ColumnMapping::Field field;
    std::string_view option;
};

constexpr std::array<FieldOption, ColumnMapping::FieldCount> FieldOptions = {{
    {ColumnMapping::Surname, "--cognome"},
    {ColumnMapping::FirstName, "--nome"},
    {ColumnMapping::Sex, "--sesso"},
    {ColumnMapping::BirthDate, "--data"},
    {ColumnMapping::Birthplace, "--luogo"},
    {ColumnMapping::Code, "--codice"},
    {ColumnMapping::Province, "--provincia"},
}};

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An empty view for a field without an entry in FieldOptions.
std::string_view optionOf(ColumnMapping::Field field)
{
    for (const FieldOption& entry : FieldOptions) {
        if (entry.field == field)
            return entry.option;
    }
    return {};
}

// Canonical paths when both exist, so a link or a relative path to the input still matches;
// otherwise absolute paths, since a file that does not exist has no canonical path.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

ListCommand::ListCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_programPath(programPath)
{}

int ListCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options(
        {"--archivio", "--cognome", "--nome", "--sesso", "--data", "--luogo", "--codice", "--provincia"},
        {"--senza-codice", "--senza-provincia"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    if (positional.size() != 2)
        return usageError("elenco vuole il file dell'elenco e quello della copia da scrivere");
    // Naming the column and disowning it at once is refused.
    if (options.has("--codice") && options.has("--senza-codice"))
        return usageError("--codice e --senza-codice insieme");
    if (options.has("--provincia") && options.has("--senza-provincia"))
        return usageError("--provincia e --senza-provincia insieme");
    const QString input = fromUtf8(positional[0]);
    const QString output = fromUtf8(positional[1]);
    // The input list is never the output, so a failed run cannot spoil it.
    if (sameFile(input, output))
        return usageError("l'elenco non viene mai sovrascritto: indicare un altro file per la copia");

    PlaceAnswers places(m_programPath);
    if (const auto status = useArchive(options, places))
        return *status;

    CsvTable table;
    QString error;
    if (!CsvReader::readFile(input, table, error))
        return failure(error.toStdString());

    // The columns the header names, then the ones the options name.
    ColumnMapping mapping = ColumnMapping::guess(table.header);
    // An option naming a column overrides the guess for its field, as header text to find.
    for (const FieldOption& entry : FieldOptions) {
        if (!options.has(entry.option))
            continue;
        const int column = ColumnMapping::findColumn(table.header, fromUtf8(options.value(entry.option)));
        if (column == ColumnMapping::NoColumn) {
            return usageError("nessuna colonna «" + std::string(options.value(entry.option)) +
                              "» nell'elenco (intestazione: " +
                              table.header.join(QStringLiteral(", ")).toStdString() + ")");
        }
        mapping.setColumn(entry.field, column);
    }
    // A column the options name is no longer the one the header suggested
    // for another field.
    for (const FieldOption& entry : FieldOptions) {
        if (!options.has(entry.option))
            continue;
        for (int f = 0; f < ColumnMapping::FieldCount; ++f) {
            const auto other = static_cast<ColumnMapping::Field>(f);
            // Two fields both named by options keep their columns, which mapping.conflict then
            // judges.
            if (other != entry.field && !options.has(optionOf(other)) &&
                mapping.column(other) == mapping.column(entry.field))
                mapping.setColumn(other, ColumnMapping::NoColumn);
        }
    }
    if (options.has("--senza-codice"))
        mapping.setColumn(ColumnMapping::Code, ColumnMapping::NoColumn);
    if (options.has("--senza-provincia"))
        mapping.setColumn(ColumnMapping::Province, ColumnMapping::NoColumn);
    if (const QString conflict = mapping.conflict(table.header); !conflict.isEmpty())
        return usageError(conflict.toStdString());
    std::string missing;
    // Every field before Code must have a column; Code and Province may be absent. Each missing
    // one is listed as its name and option, such as "NAME (--cognome COL)".
    for (int f = 0; f < ColumnMapping::Code; ++f) {
        const auto field = static_cast<ColumnMapping::Field>(f);
        if (mapping.column(field) != ColumnMapping::NoColumn)
            continue;
        missing.append(missing.empty() ? "" : ", ")
            .append(ColumnMapping::fieldName(field).toStdString())
            .append(" (")
            .append(optionOf(field))
            .append(" COL)");
    }
    if (!missing.empty())
        return usageError("indicare in quale colonna dell'elenco si trova: " + missing);

    // The archive is opened only once the columns are settled, before any row is processed.
    if (!places.open())
        return failure(places.error());
    RowProcessor processor(QString::fromStdString(places.archivePath()));
    QList<RowProcessor::Result> results;
    results.reserve(table.rows.size());
    qsizetype problems = 0;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        results.append(processor.process(table.rows[r], mapping, table.rowFaults.value(r)));
        // A fatal error ends the run before the copy is written.
        if (!processor.fatalError().isEmpty())
            return failure(processor.fatalError().toStdString());
        if (results.back().problem) {
            ++problems;
            // results.size() is the number of the row just processed, counting data rows from 1.
            if (problems <= ProblemsNamed)
                std::fprintf(m_io.err, "codfisc: riga %lld: %s\n", static_cast<long long>(results.size()),
                             results.back().outcome.toUtf8().constData());
        }
    }

    // The copy is written even when rows have problems.
    if (!CsvWriter::save(output, ListCopy::make(table, results), error))
        return failure(error.toStdString());
    if (problems == 0)
        return Success;
    if (problems > ProblemsNamed)
        std::fprintf(m_io.err, "codfisc: … e altre %lld righe con problemi\n",
                     static_cast<long long>(problems - ProblemsNamed));
    // Italian grouping, so 12345 rows read as "12.345".
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    std::fprintf(m_io.err, "codfisc: %s righe, %s con problemi\n",
                 italian.toString(table.rows.size()).toUtf8().constData(),
                 italian.toString(problems).toUtf8().constData());
    return Failure;
}

} // namespace tessiora
