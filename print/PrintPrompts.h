#pragma once

// The questions the print preview asks the user, behind one seam so that
// tests can answer them without a modal dialog.

#include <QString>

class QPrinter;
class QWidget;

namespace tessiora {

class PrintPrompts
{
public:
    virtual ~PrintPrompts();

    // Shows the print dialog for printer; false when the user cancels.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent);
    // Asks where to save the page as PDF; empty when the user cancels.
    virtual QString choosePdfPath(QWidget* parent);
    virtual void showError(QWidget* parent, const QString& message);

    // The real dialogs.
    static PrintPrompts& standard();
};

} // namespace tessiora
