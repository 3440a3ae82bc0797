#pragma once

// The slow parts of the list window, off the user-interface thread: reading
// the file and working through its rows. One job at a time; results come
// back in chunks through queued signals, so the window repaints between
// them, and a job can be cancelled at any point.

#include "ColumnMapping.h"
#include "CsvTable.h"
#include "RowProcessor.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QThread;

namespace tessiora {

class ListJob : public QObject
{
    Q_OBJECT

public:
    // A chunk is handed over when it holds this many rows or has been this
    // long in the making, whichever comes first.
    static constexpr int ChunkRows = 4096;
    static constexpr int ChunkMilliseconds = 40;

    explicit ListJob(QObject* parent = nullptr);
    ~ListJob() override; // cancels and waits

    void startReading(const QString& path);
    // Every row of table, with the faults its reader marked.
    void startProcessing(const CsvTable& table, const ColumnMapping& mapping, const QString& databasePath);
    // The job stops at its next check; results not yet handed over are
    // dropped, and finished() follows with cancelled set.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void progressChanged(int permille);
    void read(const tessiora::CsvTable& table);
    void rowsProcessed(qsizetype first, const QList<tessiora::RowProcessor::Result>& results);
    // error: an Italian sentence when the job failed; empty otherwise.
    void finished(bool cancelled, const QString& error);

private:
    void start(std::function<void()> work);
    // Runs in the worker: hands fn to the window's thread, dropped if a newer
    // job has started meanwhile.
    void post(std::function<void()> fn);

    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    int m_generation = 0;
    bool m_running = false;
    bool m_dropResults = false;
};

} // namespace tessiora
