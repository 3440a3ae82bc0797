/*
 * Drives the list window: a ListJob reads the chosen file, the table model shows it through a sort
 * and filter proxy, combo boxes map its columns to fields, and the same job then works through the
 * rows and sends batches of results to the model. m_work records whether the window is reading,
 * processing or idle, and setWork derives the enabled buttons from it and from m_complete.
 * m_pendingPath holds the file being read until showTable accepts it as m_path, and jobFinished
 * settles the run flags after each job. A save writes the model's result copy only after a
 * complete run and never over the file that was read.
 */
#include "ListWindow.h"
#include "ui_ListWindow.h"

#include "CsvReader.h"
#include "CsvWriter.h"
#include "ListJob.h"
#include "ListTableModel.h"
#include "MessageBox.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <array>

namespace tessiora {

namespace {

// Pixel widths: input columns are capped at WidestInputColumn after reading, and the outcome
// column is clamped between its default and WidestOutcomeColumn after a run.
constexpr int CodeColumnWidth = 150;
constexpr int OutcomeColumnWidth = 260;
constexpr int WidestOutcomeColumn = 640;
constexpr int WidestInputColumn = 220;

const QString CsvFilter = QStringLiteral("File CSV (*.csv *.txt);;Tutti i file (*)");

QString encodingName(const CsvTable& table)
{
    if (table.encoding == CsvTable::Encoding::Windows1252)
        return QStringLiteral("Windows-1252");
    if (table.encoding == CsvTable::Encoding::Ascii)
        return QStringLiteral("ASCII");
    // Any encoding other than the two named above is reported as UTF-8, with or without its byte
    // order mark.
    return table.byteOrderMark ? QStringLiteral("UTF-8 con BOM") : QStringLiteral("UTF-8");
}

QString separatorName(QChar separator)
{
    if (separator == QLatin1Char('\t'))
        return QStringLiteral("tabulazione");
    // A tab is named in words because it would be invisible between the quotes.
    return QStringLiteral("«%1»").arg(separator);
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Canonical paths resolve links and relative parts, but canonicalFilePath is empty for a
    // missing file. For that case the cleaned absolute paths are compared instead.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

} // namespace

ListWindow::ListWindow(const QString& databasePath, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::ListWindow>())
    , m_databasePath(databasePath)
    , m_model(new ListTableModel(this))
    , m_proxy(new QSortFilterProxyModel(this))
    , m_job(new ListJob(this))
{
    m_ui->setupUi(this);
    m_proxy->setSourceModel(m_model);
    // The problem flag is the same in every column of a row, so filtering on column 0 alone covers
    // the whole row.
    m_proxy->setFilterRole(ListTableModel::ProblemRole);
    m_proxy->setFilterKeyColumn(0);
    m_proxy->setSortRole(ListTableModel::SortRole);
    m_ui->table->setModel(m_proxy);
    // Column -1 means no sort: rows appear in file order until the user clicks a header.
    m_ui->table->sortByColumn(-1, Qt::AscendingOrder);
    m_ui->table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With no table loaded yet, each combo gets only its "(nessuna)" item.
    showMapping(ColumnMapping());
    showSummary();

    connect(m_ui->openButton, &QPushButton::clicked, this, &ListWindow::chooseFileToOpen);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &ListWindow::chooseFileToSave);
    connect(m_ui->processButton, &QPushButton::clicked, this, &ListWindow::process);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &ListWindow::cancel);
    connect(m_ui->problemsOnlyBox, &QCheckBox::toggled, this, &ListWindow::filterProblems);
    // Every field's combo reports a change, and mappingChanged works out the whole mapping again.
    for (int f = 0; f < ColumnMapping::FieldCount; ++f) {
        connect(comboOf(static_cast<ColumnMapping::Field>(f)), &QComboBox::currentIndexChanged, this,
                &ListWindow::mappingChanged);
    }

    connect(m_job, &ListJob::progressChanged, m_ui->progressBar, &QProgressBar::setValue);
    connect(m_job, &ListJob::read, this, &ListWindow::showTable);
    // Result batches go straight into the model. Its resultsChanged signal then refreshes the
    // summary line.
    connect(m_job, &ListJob::rowsProcessed, m_model, &ListTableModel::setResults);
    connect(m_job, &ListJob::finished, this, &ListWindow::jobFinished);
    connect(m_model, &ListTableModel::resultsChanged, this, &ListWindow::showSummary);
}

ListWindow::~ListWindow() = default;

bool ListWindow::isBusy() const
{
    return m_work != Work::None;
}

QComboBox* ListWindow::comboOf(ColumnMapping::Field field) const
{
    // The order must follow ColumnMapping::Field, because the field's value indexes this array.
    const std::array<QComboBox*, ColumnMapping::FieldCount> combos = {
        m_ui->surnameColumn,    m_ui->firstNameColumn, m_ui->sexColumn,     m_ui->birthDateColumn,
        m_ui->birthplaceColumn, m_ui->codeColumn,      m_ui->provinceColumn};
    return combos[static_cast<std::size_t>(field)];
}

ColumnMapping ListWindow::mapping() const
{
    ColumnMapping mapping;
    for (int f = 0; f < ColumnMapping::FieldCount; ++f) {
        const auto field = static_cast<ColumnMapping::Field>(f);
        // The "(nessuna)" item carries no data, so an invalid value stands for no column.
        const QVariant column = comboOf(field)->currentData();
        mapping.setColumn(field, column.isValid() ? column.toInt() : ColumnMapping::NoColumn);
    }
    return mapping;
}

void ListWindow::chooseFileToOpen()
{
    // The dialog opens in the folder of the list already open, or in the home folder.
    const QString start = m_path.isEmpty() ? QDir::homePath() : QFileInfo(m_path).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Apri elenco"), start, CsvFilter);
    if (!path.isEmpty())
        openFile(path);
}

void ListWindow::openFile(const QString& path)
{
    // m_path changes only when a table arrives in showTable, so a failed read leaves the open
    // list's name in place.
    m_pendingPath = path;
    m_ui->fileLabel->setText(QStringLiteral("Lettura di «%1»…").arg(QFileInfo(path).fileName()));
    setWork(Work::Reading);
    m_job->startReading(path);
}

void ListWindow::showTable(const CsvTable& table)
{
    // A new table carries no results, so no earlier run's state may remain.
    m_path = m_pendingPath;
    m_complete = false;
    m_cancelled = false;
    m_failed = false;
    m_model->setTable(table);
    // Rows and lines both: a field over several lines, or a quote left open,
    // shows as a difference the user can check against the file.
    m_ui->fileLabel->setText(tr("%1 — %L2 righe lette da %L3 righe del file, separatore %4, %5")
                                 .arg(QDir::toNativeSeparators(m_path))
                                 .arg(table.rows.size())
                                 .arg(table.lineCount)
                                 .arg(separatorName(table.separator), encodingName(table)));
    m_ui->fileLabel->setToolTip(QDir::toNativeSeparators(m_path));

    // Header widths from the first rows only: a long list must open at once.
    QHeaderView* header = m_ui->table->horizontalHeader();
    header->setResizeContentsPrecision(200);
    m_ui->table->resizeColumnsToContents();
    // Only input columns are capped; the code and outcome columns get fixed widths below.
    for (int column = ListTableModel::FirstInputColumn; column < m_model->columnCount(); ++column)
        header->resizeSection(column, std::min(header->sectionSize(column), WidestInputColumn));
    header->resizeSection(ListTableModel::CodeColumn, CodeColumnWidth);
    header->resizeSection(ListTableModel::OutcomeColumn, OutcomeColumnWidth);

    // The mapping is guessed from header names. The date column is set at once so date sorting
    // works before any run.
    const ColumnMapping guessed = ColumnMapping::guess(table.header);
    showMapping(guessed);
    m_model->setDateColumn(guessed.column(ColumnMapping::BirthDate));
    // This call comes while the reading job is still ending. jobFinished's isRunning check then
    // ignores that reading end.
    if (guessed.missingFields().isEmpty())
        process();
}

void ListWindow::showMapping(const ColumnMapping& mapping)
{
    const QStringList& header = m_model->table().header;
    for (int f = 0; f < ColumnMapping::FieldCount; ++f) {
        const auto field = static_cast<ColumnMapping::Field>(f);
        QComboBox* combo = comboOf(field);
        // Refilling would otherwise fire mappingChanged for each combo and clear the results.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItem(QStringLiteral("(nessuna)"));
        for (qsizetype column = 0; column < header.size(); ++column) {
            const QString name = header[column].trimmed();
            combo->addItem(name.isEmpty() ? QStringLiteral("colonna %1").arg(column + 1) : name,
                           static_cast<int>(column));
        }
        // Item 0 is "(nessuna)", so input column n sits at item n + 1; for example, column 3 is
        // item 4.
        combo->setCurrentIndex(mapping.column(field) + 1);
    }
}

void ListWindow::mappingChanged()
{
    // The column just chosen already feeds another field: refused at once,
    // the choice undone, rather than codes computed from the wrong data.
    const QString conflict = mapping().conflict(m_model->table().header);
    // Only a change made in a combo is checked. The offending combo is set back to "(nessuna)"
    // with its signals blocked, so it does not reenter this method.
    if (auto* combo = qobject_cast<QComboBox*>(sender()); combo != nullptr && !conflict.isEmpty()) {
        {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(0);
        }
        MessageBox::warning(this, conflict);
    }
    // Outcomes belong to the mapping they were worked out with.
    if (m_work == Work::Processing)
        m_job->cancel();
    m_complete = false;
    m_cancelled = false;
    m_failed = false;
    m_model->setDateColumn(mapping().column(ColumnMapping::BirthDate));
    m_model->clearResults();
    setWork(m_work);
}

void ListWindow::process()
{
    // An empty list has nothing to work through.
    if (m_model->rowCount() == 0)
        return;
    const ColumnMapping chosen = mapping();
    const QStringList missing = chosen.missingFields();
    if (!missing.isEmpty()) {
        MessageBox::warning(this, QStringLiteral("Indicare in quale colonna dell'elenco si trova: %1.")
                                      .arg(missing.join(QStringLiteral(", "))));
        return;
    }
    const QString conflict = chosen.conflict(m_model->table().header);
    if (!conflict.isEmpty()) {
        MessageBox::warning(this, conflict);
        return;
    }
    // Flags and results are cleared before the job starts, so the summary counts from zero.
    m_complete = false;
    m_cancelled = false;
    m_failed = false;
    m_model->clearResults();
    m_ui->progressBar->setValue(0);
    // The file's own code column is moved first, so it is in place as results arrive.
    placeCodeColumn(chosen.column(ColumnMapping::Code));
    setWork(Work::Processing);
    m_job->startProcessing(m_model->table(), chosen, m_databasePath);
}

void ListWindow::placeCodeColumn(int inputColumn)
{
    // The file's own code beside the computed one, so the two are compared
    // at a glance however wide the list; the other columns in file order.
    QHeaderView* header = m_ui->table->horizontalHeader();
    // Every section is first put back at its logical place, undoing an earlier move or a user's
    // drag.
    for (int logical = 0; logical < header->count(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    if (inputColumn != ColumnMapping::NoColumn) {
        // The file's code column goes to visual position 1, between the computed code and the
        // outcome. For example, input column 5 (logical 7) ends up second.
        header->moveSection(header->visualIndex(ListTableModel::FirstInputColumn + inputColumn),
                            ListTableModel::CodeColumn + 1);
    }
}

void ListWindow::cancel()
{
    // The job is only asked to stop; jobFinished reports when it has.
    m_job->cancel();
}

void ListWindow::jobFinished(bool cancelled, const QString& error)
{
    // A new job was started from the last one's results (reading, then
    // working through the rows): this end is not the user's.
    if (m_job->isRunning())
        return;
    const Work ended = m_work;
    if (ended == Work::Reading) {
        m_ui->progressBar->setValue(0);
        // No new table was accepted, so the label's "Lettura…" text gives way to the previous
        // list's path, or to a note that none is open.
        if (m_path.isEmpty() || m_pendingPath != m_path) {
            m_ui->fileLabel->setText(m_path.isEmpty() ? QStringLiteral("Nessun elenco aperto.")
                                                      : QDir::toNativeSeparators(m_path));
        }
    } else if (ended == Work::Processing) {
        m_cancelled = cancelled;
        m_failed = !error.isEmpty();
        // Only a run that neither was cancelled nor reported an error counts as complete, and only
        // a complete run enables saving.
        m_complete = !cancelled && !m_failed;
        // Wide enough for the outcomes this list gave, the whole sentence
        // still on hover where even that is too narrow.
        QHeaderView* header = m_ui->table->horizontalHeader();
        m_ui->table->resizeColumnToContents(ListTableModel::OutcomeColumn);
        // For example, contents 900 px wide give 640, and 100 px give 260.
        header->resizeSection(ListTableModel::OutcomeColumn,
                              std::clamp(header->sectionSize(ListTableModel::OutcomeColumn),
                                         OutcomeColumnWidth, WidestOutcomeColumn));
    }
    setWork(Work::None);
    if (!error.isEmpty())
        MessageBox::warning(this, error);
    // Emitted once per job end that was not superseded by another job.
    emit workFinished();
}

void ListWindow::setWork(Work work)
{
    m_work = work;
    const bool busy = work != Work::None;
    m_ui->cancelButton->setEnabled(busy);
    m_ui->processButton->setEnabled(!busy && m_model->rowCount() > 0);
    m_ui->saveButton->setEnabled(!busy && m_complete);
    // The mapping is locked only while reading. During a run a change cancels it through
    // mappingChanged.
    m_ui->mappingBox->setEnabled(work != Work::Reading);
    showSummary();
}

void ListWindow::showSummary()
{
    const qsizetype rows = m_model->rowCount();
    const qsizetype done = m_model->processedCount();
    QString text;
    // The checks go in order: no rows, then running, failed, cancelled, all done, and otherwise
    // waiting. For example, 120 rows all done with 4 problems give "120 righe, 4 con problemi".
    if (rows == 0) {
        text = QString();
    } else if (m_work == Work::Processing) {
        text = QStringLiteral("Elaborazione: %L1 righe su %L2, %L3 con problemi")
                   .arg(done)
                   .arg(rows)
                   .arg(m_model->problemCount());
    } else if (m_failed) {
        text = QStringLiteral("Elaborazione interrotta: %L1 righe su %L2 elaborate").arg(done).arg(rows);
    } else if (m_cancelled) {
        text = QStringLiteral("Elaborazione annullata: %L1 righe su %L2 elaborate, %L3 con problemi")
                   .arg(done)
                   .arg(rows)
                   .arg(m_model->problemCount());
    } else if (done == rows) {
        text = QStringLiteral("%L1 righe, %L2 con problemi").arg(rows).arg(m_model->problemCount());
    } else {
        text = QStringLiteral("%L1 righe da elaborare").arg(rows);
    }
    m_ui->summaryLabel->setText(text);
}

void ListWindow::filterProblems(bool only)
{
    // The boolean problem flag matches as the text "true", and an empty string lets every row
    // through.
    m_proxy->setFilterFixedString(only ? QStringLiteral("true") : QString());
}

void ListWindow::chooseFileToSave()
{
    const QFileInfo input(m_path);
    // The copy goes beside the input with "-elaborato" added, for example "soci.csv" becomes
    // "soci-elaborato.csv". A file with no suffix gets "csv".
    const QString suggested =
        input.absoluteDir().filePath(input.completeBaseName() + QStringLiteral("-elaborato.") +
                                     (input.suffix().isEmpty() ? QStringLiteral("csv") : input.suffix()));
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Salva elenco elaborato"), suggested, CsvFilter);
    if (!path.isEmpty())
        saveTo(path);
}

bool ListWindow::saveTo(const QString& path)
{
    // Only a run that finished every row with the shown mapping can be saved.
    if (!m_complete)
        return false;
    if (sameFile(path, m_path)) {
        MessageBox::warning(this,
                            QStringLiteral("L'elenco aperto non viene mai sovrascritto: scegliere un altro "
                                           "nome per la copia con i codici."));
        return false;
    }
    QString error;
    // On failure CsvWriter::save fills error, and the results stay in the model for another
    // attempt.
    if (!CsvWriter::save(path, m_model->resultTable(), error)) {
        MessageBox::critical(this, error + QStringLiteral(" I risultati restano nella finestra."));
        return false;
    }
    // The summary line shows the saved path until the next showSummary.
    m_ui->summaryLabel->setText(QStringLiteral("Salvato in «%1»").arg(QDir::toNativeSeparators(path)));
    return true;
}

void ListWindow::showEvent(QShowEvent* event)
{
    // The designed size is taller than some screens' room between the
    // panels: the window is shrunk and moved to fit the screen it opens on.
    if (QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        // Before its first showing the frame is not known yet: room is kept
        // for a title bar and borders as window managers draw them.
        const QRect outer = frameGeometry();
        const QRect inner = geometry();
        // Once shown, the frame margins are the difference between the outer and inner rectangles.
        // Before that the two rectangles are equal, so a typical frame is assumed.
        const QMargins frame = outer == inner
                                   ? QMargins(8, 32, 8, 8)
                                   : QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                              outer.right() - inner.right(), outer.bottom() - inner.bottom());
        // For example, a room 1080 px high with a 32 px top and 8 px bottom frame limits the
        // height to 1040 px.
        const QSize fits = size().boundedTo(room.marginsRemoved(frame).size());
        if (fits != size())
            resize(fits);
        QRect placed = frameGeometry();
        // Right and bottom are pulled in first, then left and top. If the window still overflows,
        // its top-left corner, and so its title bar, stays on screen.
        placed.moveRight(std::min(placed.right(), room.right()));
        placed.moveBottom(std::min(placed.bottom(), room.bottom()));
        placed.moveLeft(std::max(placed.left(), room.left()));
        placed.moveTop(std::max(placed.top(), room.top()));
        if (placed.topLeft() != frameGeometry().topLeft())
            move(placed.topLeft());
    }
    QWidget::showEvent(event);
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    // Closing asks any reading or run in progress to stop.
    m_job->cancel();
    QWidget::closeEvent(event);
}

} // namespace tessiora
