#include "MainWindow.h"
#include "ProgramSetup.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    tessiora::ProgramSetup::apply(application);

    // The one option: which places archive to read instead of the one that came with the program.
    QCommandLineParser options;
    const QCommandLineOption archive(QStringLiteral("archivio"), QString(), QStringLiteral("FILE"));
    options.addOption(archive);
    if (!options.parse(QApplication::arguments()) || !options.positionalArguments().isEmpty() ||
        (options.isSet(archive) && options.value(archive).isEmpty())) {
        std::fprintf(stderr, "uso: tessiora [--archivio FILE]\n");
        return 2;
    }

    tessiora::MainWindow window(options.value(archive));
    window.show();
    return QApplication::exec();
}
