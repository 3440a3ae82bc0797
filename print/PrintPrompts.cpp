/*
 * The real answers to the print preview's questions, each a modal dialog titled in Italian: the
 * print dialog, a save-file dialog for the PDF path and a warning box for errors. standard() hands
 * out one shared instance, made on first use.
 */
#include "PrintPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace tessiora {

PrintPrompts::~PrintPrompts() = default;

bool PrintPrompts::choosePrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    return dialog.exec() == QDialog::Accepted;
}

QString PrintPrompts::choosePdfPath(QWidget* parent)
{
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Salva PDF"),
                                                QDir::home().filePath(QStringLiteral("Report.pdf")),
                                                QStringLiteral("Documenti PDF (*.pdf)"));
    // An empty path means the user cancelled and passes through unchanged; a name typed without
    // the extension gets ".pdf" added, while an ending in any case, such as "Report.PDF", is kept.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

void PrintPrompts::showError(QWidget* parent, const QString& message)
{
    QMessageBox::warning(parent, QStringLiteral("Anteprima di stampa"), message);
}

PrintPrompts& PrintPrompts::standard()
{
    static PrintPrompts prompts;
    return prompts;
}

} // namespace tessiora
