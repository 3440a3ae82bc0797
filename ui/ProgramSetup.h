#pragma once

// What the program sets up before its first window, shared by main(), the
// tests and the benchmarks so they all run the program as users see it.

class QApplication;

namespace tessiora {

class ProgramSetup
{
public:
    // Names and icon, the Italian locale with Qt's own Italian texts, and
    // stand-ins for the Windows fonts the forms ask for.
    static void apply(QApplication& application);

    // False when Qt's Italian translations are not installed (the program
    // still runs, with Qt's few own texts in English).
    static bool installItalian(QApplication& application);

    // The forms ask for "MS Sans Serif" and "Tahoma". Elsewhere the usual
    // stand-in is much wider, and captions overrun the boxes beside them; a
    // condensed sans keeps the layout.
    static void installFormFonts();
};

} // namespace tessiora
