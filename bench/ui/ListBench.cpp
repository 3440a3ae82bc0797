// How long the window "Elenco" takes to read a list of 100,000 people, work
// out every code and show the outcome, and whether it keeps repainting while
// it works.

#include "ListTableModel.h"
#include "ListWindow.h"
#include "ProgramSetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>

using namespace tessiora;

namespace {

const QString DatabasePath = QStringLiteral(TESSIORA_DATA_PRM);
constexpr int Rows = 100000;

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Paint events seen by every widget the filter is installed on, summed together.
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returns the base result, so painting is never blocked, only counted.
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// A list as an office keeps it: semicolons, Windows-1252, varied people,
// dates written both ways and places given by cadastral code or by name.
QByteArray generatedList()
{
    const std::array<const char*, 8> surnames = {"Rossi",   "Bianchi", "Esposito", "Romano",
                                                 "Colombo", "Ricci",   "Marino",   "Nicol\xF2"};
    const std::array<const char*, 8> names = {"Mario",     "Maria",  "Giuseppe", "Anna",
                                              "Francesco", "Giulia", "Luca",     "Jos\xE8"};
    // Half by cadastral code, half by name as people write them.
    const std::array<const char*, 8> places = {"H501", "Milano",   "L219", "napoli",
                                               "G273", "Forl\xEC", "A944", "Bolzano"};
    QByteArray bytes = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita\r\n";
    // Reserves about 48 bytes per line up front, so the buffer rarely has to reallocate while it
    // grows.
    bytes.reserve(Rows * 48);
    for (int i = 0; i < Rows; ++i) {
        // For i = 400: day 1 + 400 % 28 = 9, month 1 + 14 % 12 = 3, year 1930 + 1 % 90 = 1931.
        // Since 400 % 3 is 1, the line gets "9/3/1931"; when i % 3 is 0 the line gets the
        // zero-padded ISO form instead.
        const int day = 1 + i % 28;
        const int month = 1 + (i / 28) % 12;
        const int year = 1930 + (i / 336) % 90;
        bytes += surnames[static_cast<std::size_t>(i) % surnames.size()];
        bytes += ';';
        bytes += names[static_cast<std::size_t>(i / 8) % names.size()];
        bytes += i % 2 == 0 ? ";M;" : ";F;";
        bytes +=
            i % 3 == 0
                ? QByteArray::number(year) + '-' + QByteArray::number(month).rightJustified(2, '0') + '-' +
                      QByteArray::number(day).rightJustified(2, '0')
                : QByteArray::number(day) + '/' + QByteArray::number(month) + '/' + QByteArray::number(year);
        bytes += ';';
        // The place changes every five rows, cycling through codes and names.
        bytes += places[static_cast<std::size_t>(i / 5) % places.size()];
        bytes += "\r\n";
    }
    return bytes;
}

// From opening the file to the last outcome painted.
void BM_OpenAndWorkList(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elenco.csv"));
    {
        QFile file(path);
        const QByteArray bytes = generatedList();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("the list could not be written");
            return;
        }
    }
    double paintsTotal = 0;
    double chunksTotal = 0;
    for (auto _ : state) {
        // A new window in each iteration, so no model or state carries over from the previous run.
        ListWindow window(DatabasePath);
        window.resize(900, 600);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window was not shown");
            break;
        }
        auto* table = window.findChild<QTableView*>(QStringLiteral("table"));
        auto* progress = window.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        PaintCounter paints;
        table->viewport()->installEventFilter(&paints);
        progress->installEventFilter(&paints);
        // Each resultsChanged signal counts as one chunk of outcomes delivered to the table.
        QSignalSpy chunks(window.model(), &ListTableModel::resultsChanged);

        QElapsedTimer clock;
        clock.start();
        window.openFile(path);
        // Reading, then the work, which starts by itself.
        while (window.isBusy() || window.model()->processedCount() < Rows) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            if (clock.elapsed() > 60000)
                break;
        }
        // A synchronous repaint makes the timed span include painting the last outcome.
        table->viewport()->repaint();
        // Manual time: the benchmark's own clock covers only opening and working, not building and
        // showing the window.
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (window.model()->processedCount() != Rows) {
            state.SkipWithError("not every row was worked through");
            break;
        }
        // Every generated row is meant to yield a code, so any problem row counts as an error.
        if (window.model()->problemCount() != 0) {
            state.SkipWithError("rows of the generated list came out as problems");
            break;
        }
        paintsTotal += paints.count;
        chunksTotal += static_cast<double>(chunks.count());
    }
    // Paints and chunks are averaged per run.
    const auto runs = static_cast<double>(state.iterations());
    state.counters["rows"] = Rows;
    state.counters["paints"] = paintsTotal / runs;
    state.counters["chunks"] = chunksTotal / runs;
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_OpenAndWorkList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Applies the same program setup as the real program, so the window behaves as it does there.
    ProgramSetup::apply(application);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
