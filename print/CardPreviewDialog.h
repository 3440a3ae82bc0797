#pragma once

// The Italian print preview of the card page: zoom, print to a printer the
// user picks, save as PDF, close.

#include "CardDocument.h"

#include <QDialog>
#include <QPrinter>

#include <memory>

class QPrintPreviewWidget;

namespace Ui {
class CardPreviewDialog;
}

namespace tessiora {

class PrintPrompts;

class CardPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // prompts answers the print and save dialogs; the real ones when null.
    explicit CardPreviewDialog(const CardDocument& document, QWidget* parent = nullptr,
                               PrintPrompts* prompts = nullptr);
    ~CardPreviewDialog() override;

private:
    void paintPreview(QPrinter* printer);
    void applyZoom(int choice);
    void printPage();
    void savePdf();

    std::unique_ptr<Ui::CardPreviewDialog> m_ui;
    CardDocument m_document;
    PrintPrompts& m_prompts;
    QPrinter m_printer;
    QPrintPreviewWidget* m_preview;
};

} // namespace tessiora
