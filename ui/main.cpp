#include "CodFisc.h"
#include "ItalianLanguage.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessiora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessiora"));
    QApplication::setApplicationVersion(QStringLiteral(TESSIORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("it.tessiora.Tessiora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tessiora/it.tessiora.Tessiora.svg")));
    tessiora::ItalianLanguage::install(application);

    tessiora::TTFormCodiceFiscale window;
    window.show();
    return QApplication::exec();
}
