#include "CodFisc.h"
#include "ui_CodFisc.h"

#include "CardPreviewDialog.h"
#include "CodFiscImpl.h"
#include "CodeReader.h"
#include "FrmAbout.h"
#include "MessageBox.h"
#include "MunicipalityRegister.h"
#include "MunicipalityResultSet.h"
#include "Windows1252.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <string>
#include <utility>

namespace tessiora {

namespace {

const QString InvalidDataMessage = QStringLiteral("Dati non validi.Controllare i dati.");
const QString CalculationError = QStringLiteral("ERRORE: Controllare i dati!");
const QString EmptyCodeMessage =
    QStringLiteral("Impossibile estrarre i dati ! Campo codice non valorizzato ... ");
const QString Male = QStringLiteral("Maschile");

constexpr int CodeLength = 16;
constexpr int PostalCodesPerTooltipLine = 8;

enum Page
{
    CalculationPage = 0,
    PostalCodePage = 1,
    ExtractionPage = 2
};

std::string toWindows1252(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToWindows1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString fromWindows1252(std::string_view text)
{
    return QString::fromStdString(Windows1252ToUtf8(text));
}

QString invalidCodeMessage(const CodeReading& reading)
{
    return QStringLiteral("Il codice fiscale non è valido: %1.").arg(fromWindows1252(reading.reason));
}

// The top-level widget a window of the desktop belongs to.
QWidget* widgetOf(const QWindow* window)
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    const auto found = std::find_if(topLevels.begin(), topLevels.end(), [window](const QWidget* widget) {
        return widget->windowHandle() == window;
    });
    return found == topLevels.end() ? nullptr : *found;
}

} // namespace

TTFormCodiceFiscale::TTFormCodiceFiscale(const QString& databasePath, Splash splash, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ui(std::make_unique<Ui::TTFormCodiceFiscale>())
    , m_register(new MunicipalityRegister(this))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->dxRibbonStatusBar1->addWidget(m_ui->dxRibbonStatusBar1Panel1, 1);

    connectCommands();
    attachRegister();

    // Remember which of our windows takes the activation away. Coming back
    // from one of our message boxes, or from another application (focus goes
    // to no window of ours), must leave the user on the page they were using.
    // A drop-down (list, calendar) is part of the window that opened it.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (now && now != windowHandle() && now->type() != Qt::Popup)
            m_activationTakenBy =
                qobject_cast<QMessageBox*>(widgetOf(now)) ? TakenBy::MessageBox : TakenBy::OwnWindow;
    });

    FormCreate(databasePath, splash);
}

TTFormCodiceFiscale::~TTFormCodiceFiscale()
{
    FormDestroy();
}

TTFormCodiceFiscale::CardTexts TTFormCodiceFiscale::cardTexts() const
{
    return {
        .code = m_ui->Codice->text(),
        .surname = m_ui->Cognome->text(),
        .firstName = m_ui->Nome->text(),
        .birthplace = m_ui->luogonascita->currentText(),
        .province = m_ui->DBprovincia->text(),
        .birthDate = m_ui->DatePicker->text(),
        .sex = m_ui->cbsesso->currentText(),
    };
}

void TTFormCodiceFiscale::connectCommands()
{
    connect(m_ui->dxBarLargeButton1, &QToolButton::clicked, this,
            &TTFormCodiceFiscale::dxBarLargeButton1Click);
    connect(m_ui->dxBarLargeButton2, &QToolButton::clicked, this,
            &TTFormCodiceFiscale::dxBarLargeButton2Click);
    connect(m_ui->dxBarLargeButton5, &QToolButton::clicked, this,
            &TTFormCodiceFiscale::dxBarLargeButton5Click);
    connect(m_ui->dxBarLargeButton3, &QToolButton::clicked, this, &TTFormCodiceFiscale::BtnStampaClick);
    connect(m_ui->dxBarLargeButton4, &QToolButton::clicked, this, &TTFormCodiceFiscale::BtnNuovoClick);
    connect(m_ui->dxBarLargeButton6, &QToolButton::clicked, this,
            &TTFormCodiceFiscale::dxBarLargeButton6Click);

    connect(m_ui->cxButton2, &QPushButton::clicked, this, &TTFormCodiceFiscale::cxButton2Click);
    connect(m_ui->BtnCalcola, &QPushButton::clicked, this, &TTFormCodiceFiscale::BtnCalcolaClick);
    connect(m_ui->cxButton3, &QPushButton::clicked, this, &TTFormCodiceFiscale::cxButton3Click);
    connect(m_ui->cxButton1, &QPushButton::clicked, this, &TTFormCodiceFiscale::cxButton1Click);

    // Whoever types a place or a code ends it with Enter, not with the mouse.
    connect(m_ui->cxTextEdit1, &QLineEdit::returnPressed, m_ui->cxButton2, &QPushButton::click);
    connect(m_ui->cxTextEdit2, &QLineEdit::returnPressed, m_ui->cxButton3, &QPushButton::click);
    connect(m_ui->cxTextEdit3, &QLineEdit::returnPressed, m_ui->cxButton1, &QPushButton::click);
}

void TTFormCodiceFiscale::attachRegister()
{
    MunicipalityResultSet* places = m_register->resultSet();
    places->attachLookupList(m_ui->luogonascita);
    places->attachBoundBox(m_ui->DBprovincia, MunicipalityResultSet::SiglaProv);
    places->attachBoundBox(m_ui->CODICEPROV, MunicipalityResultSet::CodiceFiscale);

    places->attachLookupList(m_ui->DBLookupComboBox2);
    places->attachBoundBox(m_ui->DBTextProvincia, MunicipalityResultSet::SiglaProv);
    places->attachBoundBox(m_ui->cxDBTextEdit1, MunicipalityResultSet::ISTAT);
    places->attachBoundBox(m_ui->DBTextCAP, MunicipalityResultSet::CAP);

    connect(places, &MunicipalityResultSet::currentRowChanged, this,
            &TTFormCodiceFiscale::showPostalCodeList);
    connect(places, &MunicipalityResultSet::reopened, this, &TTFormCodiceFiscale::showPostalCodeList);
}

void TTFormCodiceFiscale::FormCreate(const QString& databasePath, Splash splash)
{
    // The frame is always the desktop's own: there is no ribbon-drawn caption to switch on.
    if (splash == Splash::Show)
        ShowSplash();
    m_register->ConfigureRegister(databasePath);
}

void TTFormCodiceFiscale::ShowSplash()
{
    // The splash frees itself when its timer fires; the guard notices that.
    QPointer<TWndAbout> splash = new TWndAbout(this);
    splash->exec();
    delete splash;
}

void TTFormCodiceFiscale::FormActivate()
{
    if (std::exchange(m_activationTakenBy, TakenBy::AnotherApplication) != TakenBy::OwnWindow)
        return;
    m_ui->cxPageControl1->setCurrentIndex(CalculationPage);
    m_ui->Cognome->setFocus(Qt::ActiveWindowFocusReason);
}

void TTFormCodiceFiscale::FormDestroy()
{
    m_register->ReleaseRegister();
}

bool TTFormCodiceFiscale::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TTFormCodiceFiscale::showEvent(QShowEvent* event)
{
    if (!std::exchange(m_centred, true)) {
        if (const QScreen* here = screen()) {
            QRect placed = frameGeometry();
            placed.moveCenter(here->availableGeometry().center());
            move(placed.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

void TTFormCodiceFiscale::dxBarLargeButton1Click()
{
    m_ui->cxPageControl1->setCurrentIndex(CalculationPage);
}

void TTFormCodiceFiscale::dxBarLargeButton2Click()
{
    m_ui->cxPageControl1->setCurrentIndex(PostalCodePage);
}

void TTFormCodiceFiscale::dxBarLargeButton5Click()
{
    m_ui->cxPageControl1->setCurrentIndex(ExtractionPage);
}

void TTFormCodiceFiscale::dxBarLargeButton6Click()
{
    close();
}

void TTFormCodiceFiscale::BtnStampaClick()
{
    const CardTexts texts = cardTexts();
    m_ppReport1.fill({
        .codice = texts.code,
        .cognome = texts.surname,
        .nome = texts.firstName,
        .luogonascita = texts.birthplace,
        .provincia = texts.province,
        .dataNascita = texts.birthDate,
        .sesso = texts.sex,
    });
    CardPreviewDialog preview(m_ppReport1, this);
    // However the preview closes, there is nothing more to do with it.
    preview.exec();
    // Not every desktop hands the activation back to the window under a
    // closed dialog; asking for it makes FormActivate run on all of them.
    activateWindow();
}

void TTFormCodiceFiscale::BtnNuovoClick()
{
    // Sex, search text and chosen birthplace stay: the next person is often
    // of the same family and town.
    m_ui->Nome->clear();
    m_ui->Cognome->clear();
    m_ui->Codice->clear();
    m_ui->DatePicker->clear();
    m_ui->DBprovincia->clear();
    m_ui->cxPageControl1->setCurrentIndex(CalculationPage);
}

void TTFormCodiceFiscale::BtnCalcolaClick()
{
    const QDate birth = m_ui->DatePicker->date();
    const int day = birth.isValid() ? birth.day() : 0;
    const int month = birth.isValid() ? birth.month() : 0;
    const int year = birth.isValid() ? birth.year() : 0;

    const bool dateValid = day >= 1 && day <= DaysInMonth(month, year);
    if (!dateValid)
        MessageBox::warning(this, InvalidDataMessage);

    m_ui->Codice->clear();

    const QString place = m_ui->luogonascita->currentText() + QLatin1Char(' ') + m_ui->CODICEPROV->text() +
                          QLatin1Char(' ') + m_ui->DBprovincia->text();
    m_composerState.SurnameText = toWindows1252(m_ui->Cognome->text());
    m_composerState.FirstNameText = toWindows1252(m_ui->Nome->text());
    m_composerState.YearText = std::to_string(year);
    m_composerState.MonthNumber = month;
    m_composerState.DayNumber = day;
    m_composerState.IsMale = m_ui->cbsesso->currentText() == Male;
    m_composerState.PlaceText = toWindows1252(place);

    // The composer runs even for a rejected date; only its result is then ignored.
    ComposeFiscalCode(m_composerState);

    if (!dateValid)
        return;
    const QString code = fromWindows1252(m_composerState.CodeText.view()).left(CodeLength);
    m_ui->Codice->setText(code.size() == CodeLength ? code : CalculationError);
}

void TTFormCodiceFiscale::cxButton2Click()
{
    if (!m_register->SearchByName(m_ui->cxTextEdit1->text())) {
        showRegisterError();
        return;
    }
    m_ui->luogonascita->setFocus(Qt::OtherFocusReason);
    m_ui->luogonascita->showPopup();
}

void TTFormCodiceFiscale::cxButton3Click()
{
    if (!m_register->SearchByName(m_ui->cxTextEdit2->text())) {
        showRegisterError();
        return;
    }
    m_ui->DBLookupComboBox2->setFocus(Qt::OtherFocusReason);
    m_ui->DBLookupComboBox2->showPopup();
}

void TTFormCodiceFiscale::cxButton1Click()
{
    const CodeReading reading = ReadFiscalCode(toWindows1252(m_ui->cxTextEdit3->text()));
    if (reading.code.empty()) {
        MessageBox::information(this, EmptyCodeMessage);
        return;
    }
    // Without a month letter there is nothing to read: say why and leave the boxes alone.
    if (!reading.readable) {
        MessageBox::information(this, invalidCodeMessage(reading));
        return;
    }

    // A box shows only what the code says for certain; the sex comes from the
    // day field, so it is as sound as the date.
    m_ui->txtDatadiNascita->setText(reading.dateSound ? fromWindows1252(reading.dateText) : QString());
    MunicipalityRegister::Place place;
    if (reading.placeSound) {
        place = m_register->LookupByCadastralCode(fromWindows1252(reading.cadastralCode));
        if (!m_register->lastError().isEmpty()) {
            showRegisterError();
            return;
        }
    }
    m_ui->txtLuogodiNascita->setText(place.name);
    m_ui->txtProvincia->setText(place.province);
    m_ui->txtSesso->setText(reading.dateSound ? QString(QLatin1Char(reading.sex)) : QString());

    if (!reading.valid)
        MessageBox::information(this, invalidCodeMessage(reading));
}

void TTFormCodiceFiscale::showPostalCodeList()
{
    // A town with many postal codes shows their range; the tooltip lists them all.
    const QStringList codes = m_register->resultSet()
                                  ->currentValue(MunicipalityResultSet::ElencoCAP)
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    for (qsizetype first = 0; codes.size() > 1 && first < codes.size(); first += PostalCodesPerTooltipLine)
        lines << codes.mid(first, PostalCodesPerTooltipLine).join(QLatin1Char(' '));
    m_ui->DBTextCAP->setToolTip(lines.join(QLatin1Char('\n')));
    // A range may be wider than the box: show where it begins.
    m_ui->DBTextCAP->home(false);
}

void TTFormCodiceFiscale::showRegisterError()
{
    MessageBox::critical(this, m_register->lastError());
}

} // namespace tessiora
