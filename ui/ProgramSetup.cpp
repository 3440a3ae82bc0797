/*
 * Sets the program's identity, Italian locale and Qt translations, and font substitutions. apply
 * sets the names and icon first, then calls installItalian and installFormFonts, and needs an
 * existing QApplication.
 */
#include "ProgramSetup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace tessiora {

void ProgramSetup::apply(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("tessiora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessiora"));
    QApplication::setApplicationVersion(QStringLiteral(TESSIORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("it.tessiora.Tessiora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tessiora/it.tessiora.Tessiora.svg")));
    installItalian(application);
    installFormFonts();
}

bool ProgramSetup::installItalian(QApplication& application)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // The default is set before the translation is tried, so dates and numbers are Italian even
    // when loading fails.
    QLocale::setDefault(italian);

    // Parented to the application so it lives as long as it does; on a failed load it is deleted
    // at once and nothing is installed.
    auto* qtTexts = new QTranslator(&application);
    if (!qtTexts->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    return QCoreApplication::installTranslator(qtTexts);
}

void ProgramSetup::installFormFonts()
{
    // Tried in order before the desktop's own fallback; missing ones are skipped.
    const QStringList narrowSans = {QStringLiteral("DejaVu Sans Condensed"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    // Both names map to the same list, whose fonts are tried in order.
    for (const char* windowsFont : {"MS Sans Serif", "Tahoma"})
        QFont::insertSubstitutions(QString::fromLatin1(windowsFont), narrowSans);
}

} // namespace tessiora
