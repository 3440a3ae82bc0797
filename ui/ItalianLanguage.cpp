/*
 * Makes Italian (Italy) the default QLocale, then loads Qt's qtbase catalogue from Qt's
 * translations directory; the locale change stays even when loading fails and false comes back.
 */
#include "ItalianLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tessiora {

bool ItalianLanguage::install(QCoreApplication& application)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italian);

    auto* qtTexts = new QTranslator(&application);
    if (!qtTexts->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    return QCoreApplication::installTranslator(qtTexts);
}

} // namespace tessiora
