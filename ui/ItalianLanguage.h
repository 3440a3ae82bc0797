#pragma once

// The program speaks Italian whatever the desktop's language: Italian number
// and date conventions, and Qt's own texts (standard buttons, calendars).

class QCoreApplication;

namespace tessiora {

class ItalianLanguage
{
public:
    // Sets the default locale and installs Qt's Italian translations; false
    // when the translations are not installed (the program still runs).
    static bool install(QCoreApplication& application);
};

} // namespace tessiora
