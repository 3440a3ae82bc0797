// How long the program takes to show its main window, and how much memory it
// then holds. The program's start is run in a child process, set up exactly as
// main() sets it up, so loading, Qt's start and the splash all count.

#include "MainWindow.h"
#include "ProgramSetup.h"
#include "SplashDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace tessiora;

namespace {

const char* const ChildFlag = "--start-the-program";
const QString DatabasePath = QStringLiteral(TESSIORA_DATA_PRM);

// Resident memory of this process in kB, as the kernel counts it.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

// The child: the program's own start, then one line for the parent.
int startTheProgram(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    ProgramSetup::apply(application);
    MainWindow window(DatabasePath);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::printf("shown %lld %ld\n", static_cast<long long>(sinceMain.elapsed()), residentKilobytes());
    std::fflush(stdout);
    return 0;
}

void BM_StartToMainWindowShown(benchmark::State& state)
{
    const QString self = QCoreApplication::applicationFilePath();
    double residentTotal = 0;
    double insideTotal = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto started = std::chrono::steady_clock::now();
        child.start(self, {QString::fromLatin1(ChildFlag)});
        QByteArray line;
        while (!line.startsWith("shown") && child.waitForReadyRead(30000))
            line = child.readLine();
        const auto shown = std::chrono::steady_clock::now();
        child.waitForFinished();
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 3) {
            state.SkipWithError("the program did not show its window");
            break;
        }
        // The splash's three seconds are the design, not the cost.
        const std::chrono::duration<double> spent =
            shown - started - std::chrono::milliseconds(SplashDialog::ShowMilliseconds);
        state.SetIterationTime(spent.count());
        insideTotal += fields.at(1).toDouble() - SplashDialog::ShowMilliseconds;
        residentTotal += fields.at(2).toDouble() / 1024.0;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["resident_MiB"] = residentTotal / runs;
    state.counters["from_main_ms"] = insideTotal / runs;
}
BENCHMARK(BM_StartToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The window alone: building it, configuring the register and showing it.
void BM_BuildAndShowMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        MainWindow window(DatabasePath, MainWindow::Splash::Skip);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window was not shown");
            break;
        }
    }
}
BENCHMARK(BM_BuildAndShowMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], ChildFlag) == 0)
        return startTheProgram(argc, argv);

    // Measured without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ProgramSetup::apply(application);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
