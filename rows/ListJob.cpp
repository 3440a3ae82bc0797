/*
 * Runs one reading or processing job at a time on its own QThread. start stops the previous thread
 * before resetting the flags, raising m_generation and launching. Workers reach the window only
 * through post, whose queued call is skipped once a newer job has begun. m_cancel stops the
 * worker; m_dropResults discards pending chunks while finished still arrives.
 */
#include "ListJob.h"

#include "CsvReader.h"

#include <QElapsedTimer>
#include <QThread>

#include <memory>

namespace tessiora {

ListJob::ListJob(QObject* parent)
    : QObject(parent)
{}

ListJob::~ListJob()
{
    m_cancel = true;
    if (m_thread) {
        // Waiting keeps the worker from posting to, or reading the flags of, a destroyed object.
        m_thread->wait();
        delete m_thread;
    }
}

void ListJob::cancel()
{
    m_cancel = true;
    m_dropResults = true;
}

void ListJob::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation, fn = std::move(fn)] {
            if (generation == m_generation)
                fn();
        },
        Qt::QueuedConnection);
}

void ListJob::start(std::function<void()> work)
{
    if (m_thread) {
        // The flags are reset only once the old thread has stopped, so it cannot miss its cancel.
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_cancel = false;
    m_dropResults = false;
    ++m_generation;
    m_running = true;
    m_thread = QThread::create(std::move(work));
    m_thread->start();
}

void ListJob::startReading(const QString& path)
{
    start([this, path] {
        // The table is shared, so copies of the posted function share one table instead of copying
        // it.
        auto table = std::make_shared<CsvTable>();
        QString error;
        const bool ok = CsvReader::readFile(path, *table, error, &m_cancel, [this](int permille) {
            post([this, permille] { emit progressChanged(permille); });
        });
        const bool cancelled = m_cancel.load();
        post([this, ok, cancelled, table, error] {
            m_running = false;
            if (ok && !cancelled)
                emit read(*table);
            emit finished(cancelled, error);
        });
    });
}

void ListJob::startProcessing(const CsvTable& table, const ColumnMapping& mapping,
                              const QString& databasePath)
{
    start([this, table, mapping, databasePath] {
        const QList<QStringList>& rows = table.rows;
        RowProcessor processor(databasePath);
        QList<RowProcessor::Result> chunk;
        qsizetype first = 0;
        QElapsedTimer sinceLastChunk;
        sinceLastChunk.start();
        const qsizetype total = rows.size();
        const auto handOver = [&](qsizetype end) {
            // Progress counts the rows handed over: 4096 of 10000 gives 409, and an empty table
            // gives 1000.
            const int permille = total > 0 ? static_cast<int>(end * 1000 / total) : 1000;
            post([this, first, permille, results = std::move(chunk)] {
                if (m_dropResults)
                    return;
                emit rowsProcessed(first, results);
                emit progressChanged(permille);
            });
            // The chunk was moved into the posted call, so it is reset here and first moves to the
            // next row not yet sent.
            chunk = {};
            first = end;
            sinceLastChunk.restart();
        };
        qsizetype i = 0;
        for (; i < total && !m_cancel.load(std::memory_order_relaxed); ++i) {
            chunk.append(processor.process(rows[i], mapping, table.rowFaults.value(i)));
            // Without the places archive no row has an answer: stop and say why.
            if (!processor.fatalError().isEmpty()) {
                // The row that hit the failure has no answer; i stays on it, so only the rows
                // before it are handed over.
                chunk.removeLast();
                break;
            }
            if (chunk.size() >= ChunkRows || sinceLastChunk.elapsed() >= ChunkMilliseconds)
                handOver(i + 1);
        }
        if (!chunk.isEmpty())
            handOver(i);
        const QString error = processor.fatalError();
        // A cancel is judged by rows left undone, so one arriving after the last row still counts
        // as complete.
        const bool cancelled = i < total && error.isEmpty();
        post([this, cancelled, error] {
            m_running = false;
            emit finished(cancelled, error);
        });
    });
}

} // namespace tessiora
