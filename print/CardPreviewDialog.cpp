#include "CardPreviewDialog.h"
#include "ui_CardPreviewDialog.h"

#include "PrintPrompts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QScreen>

namespace tessiora {

namespace {

// The zoom box lists the two fitting choices first, then percentages.
constexpr int WholePageChoice = 0;
constexpr int PageWidthChoice = 1;

// Share of the screen the window may take at most, leaving room for its
// frame and the desktop's panels.
constexpr double MostOfTheScreen = 0.9;

} // namespace

CardPreviewDialog::CardPreviewDialog(const CardDocument& document, QWidget* parent, PrintPrompts* prompts)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CardPreviewDialog>())
    , m_document(document)
    , m_prompts(prompts ? *prompts : PrintPrompts::standard())
    , m_printer(QPrinter::HighResolution)
{
    m_ui->setupUi(this);
    // The form's size suits a tall screen; a small one gets a smaller window.
    if (const QScreen* here = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(size().boundedTo(here->availableGeometry().size() * MostOfTheScreen));
    CardDocument::setUpPrinter(m_printer);

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_ui->previewLayout->addWidget(m_preview);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &CardPreviewDialog::paintPreview);
    connect(m_ui->zoomBox, &QComboBox::currentIndexChanged, this, &CardPreviewDialog::applyZoom);
    connect(m_ui->printButton, &QPushButton::clicked, this, &CardPreviewDialog::printPage);
    connect(m_ui->pdfButton, &QPushButton::clicked, this, &CardPreviewDialog::savePdf);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);

    m_ui->zoomBox->setCurrentIndex(PageWidthChoice);
    applyZoom(PageWidthChoice);
}

CardPreviewDialog::~CardPreviewDialog()
{
    // The preview holds on to m_printer, which is gone before QDialog would
    // delete its children.
    delete m_preview;
}

void CardPreviewDialog::paintPreview(QPrinter* printer)
{
    QPainter painter;
    if (!painter.begin(printer)) {
        m_prompts.showError(this,
                            QStringLiteral("Impossibile stampare su «%1».").arg(printer->printerName()));
        return;
    }
    m_document.paintPage(painter);
}

void CardPreviewDialog::applyZoom(int choice)
{
    if (choice == WholePageChoice) {
        m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    } else if (choice == PageWidthChoice) {
        m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    } else {
        QString percent = m_ui->zoomBox->itemText(choice);
        percent.remove(QLatin1Char('%'));
        bool ok = false;
        const double factor = percent.toDouble(&ok) / 100.0;
        if (ok && factor > 0)
            m_preview->setZoomFactor(factor);
    }
}

void CardPreviewDialog::printPage()
{
    if (m_prompts.choosePrinter(m_printer, this))
        m_preview->print();
}

void CardPreviewDialog::savePdf()
{
    const QString path = m_prompts.choosePdfPath(this);
    if (path.isEmpty())
        return;
    if (!m_document.writePdf(path))
        m_prompts.showError(this, QStringLiteral("Impossibile salvare il documento in «%1».").arg(path));
}

} // namespace tessiora
