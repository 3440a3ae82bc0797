#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "BoundBox.h"
#include "CardPreviewDialog.h"
#include "CodeReader.h"
#include "Composer.h"
#include "DateBox.h"
#include "ListWindow.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "MunicipalityRegister.h"
#include "MunicipalityResultSet.h"
#include "MunicipalityTableModel.h"
#include "PlaceWording.h"
#include "SplashDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace tessiora {

namespace {

const QString InvalidDataMessage = QStringLiteral("Dati non validi.Controllare i dati.");
const QString CalculationError = QStringLiteral("ERRORE: Controllare i dati!");
const QString EmptyCodeMessage =
    QStringLiteral("Impossibile estrarre i dati ! Campo codice non valorizzato ... ");
const QString MissingSexMessage = QStringLiteral("Indicare il sesso.");
const QString Male = QStringLiteral("Maschile");

constexpr int CodeLength = 16;
constexpr int PostalCodesPerTooltipLine = 8;

enum Page
{
    CalculationPage = 0,
    PostalCodePage = 1,
    ExtractionPage = 2
};

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString invalidCodeMessage(const CodeFields& fields)
{
    return QStringLiteral("Il codice fiscale non è valido: %1.")
        .arg(QString::fromStdString(describe(fields.fault)));
}

// The composer's sentence as a message box says it: "Il cognome non contiene lettere."
QString faultMessage(const ComposeFault& fault)
{
    QString sentence = QString::fromStdString(describe(fault));
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence + QLatin1Char('.');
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

MainWindow::MainWindow(const QString& databasePath, Splash splash, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ui(std::make_unique<Ui::MainWindow>())
    , m_register(new MunicipalityRegister(this))
    , m_birthplaces(new MunicipalityTableModel(this))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->statusBar->addWidget(m_ui->statusNotice, 1);

    connectCommands();
    attachRegister();
    clearCodeOnChange();

    // Remember which of our windows takes the activation away. Coming back
    // from one of our message boxes, or from another application (focus goes
    // to no window of ours), must leave the user on the page they were using.
    // A drop-down (list, calendar) is part of the window that opened it.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (!now || now == windowHandle() || now->type() == Qt::Popup)
            return;
        const QWidget* owner = widgetOf(now);
        if (qobject_cast<const QMessageBox*>(owner))
            m_activationTakenBy = TakenBy::MessageBox;
        else if (m_listWindow && owner && (owner == m_listWindow || m_listWindow->isAncestorOf(owner)))
            m_activationTakenBy = TakenBy::WindowBeside;
        else
            m_activationTakenBy = TakenBy::OwnWindow;
    });

    startUp(databasePath, splash);
}

MainWindow::~MainWindow()
{
    // The children outlive this part of the object: a lookup list emptied
    // when its places model goes must not call back into a half-gone window.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    m_register->ReleaseRegister();
}

MainWindow::CardTexts MainWindow::cardTexts() const
{
    return {
        .code = m_ui->fiscalCodeResult->text(),
        .surname = m_ui->surnameEdit->text(),
        .firstName = m_ui->firstNameEdit->text(),
        .birthplace = m_ui->birthplaceList->currentText(),
        .province = m_ui->birthplaceProvince->text(),
        .birthDate = m_ui->birthDateEdit->text(),
        .sex = m_ui->sexList->currentText(),
    };
}

void MainWindow::connectCommands()
{
    connect(m_ui->actionCalculation, &QAction::triggered, this, &MainWindow::showCalculationPage);
    connect(m_ui->actionPostalCodes, &QAction::triggered, this, &MainWindow::showPostalCodePage);
    connect(m_ui->actionExtraction, &QAction::triggered, this, &MainWindow::showExtractionPage);
    connect(m_ui->actionPrint, &QAction::triggered, this, &MainWindow::printCard);
    connect(m_ui->actionNewCalculation, &QAction::triggered, this, &MainWindow::newCalculation);
    connect(m_ui->actionProcessList, &QAction::triggered, this, &MainWindow::openListWindow);
    connect(m_ui->actionQuit, &QAction::triggered, this, &MainWindow::quitProgram);

    connect(m_ui->birthplaceSearchButton, &QPushButton::clicked, this, &MainWindow::searchBirthplace);
    connect(m_ui->calculateButton, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(m_ui->postalSearchButton, &QPushButton::clicked, this, &MainWindow::searchPostalPlace);
    connect(m_ui->extractButton, &QPushButton::clicked, this, &MainWindow::readCode);

    // Whoever types a place or a code ends it with Enter, not with the mouse.
    // On page 1 Enter reaches the page's group, which decides between
    // searching and calculating (eventFilter).
    m_ui->calculationGroup->installEventFilter(this);
    connect(m_ui->postalSearchEdit, &QLineEdit::returnPressed, m_ui->postalSearchButton, &QPushButton::click);
    connect(m_ui->codeToReadEdit, &QLineEdit::returnPressed, m_ui->extractButton, &QPushButton::click);
}

void MainWindow::attachRegister()
{
    // Page 1 keeps rows of its own: a search on page 2 must not change the
    // birthplace of the person on page 1.
    m_birthplaceList = new LookupList(m_ui->birthplaceList, m_birthplaces);
    connect(m_birthplaceList, &LookupList::chosenPlaceChanged, this, &MainWindow::showBirthplace);

    MunicipalityResultSet* places = m_register->resultSet();
    m_postalPlaceList = new LookupList(m_ui->postalPlaceList, places->model());
    new BoundBox(m_ui->postalProvince, places, MunicipalityResultSet::SiglaProv);
    new BoundBox(m_ui->postalIstat, places, MunicipalityResultSet::ISTAT);
    new BoundBox(m_ui->postalCap, places, MunicipalityResultSet::CAP);
    // The place picked on page 2 is the current row, also when a new search finds it again.
    const auto followPick = [this, places] {
        if (m_postalPlaceList->chosenRow() >= 0)
            places->setCurrentRow(m_postalPlaceList->chosenRow());
    };
    connect(m_postalPlaceList, &LookupList::chosenPlaceChanged, this, followPick);
    connect(places, &MunicipalityResultSet::reopened, this, followPick);

    connect(places, &MunicipalityResultSet::currentRowChanged, this, &MainWindow::showPostalCodeList);
    connect(places, &MunicipalityResultSet::reopened, this, &MainWindow::showPostalCodeList);
}

void MainWindow::clearCodeOnChange()
{
    // A code on screen always belongs to the data beside it.
    connect(m_ui->surnameEdit, &QLineEdit::textChanged, m_ui->fiscalCodeResult, &QLineEdit::clear);
    connect(m_ui->firstNameEdit, &QLineEdit::textChanged, m_ui->fiscalCodeResult, &QLineEdit::clear);
    connect(m_ui->birthDateEdit, &DateBox::dateChanged, m_ui->fiscalCodeResult, &QLineEdit::clear);
    connect(m_ui->sexList, &QComboBox::currentIndexChanged, m_ui->fiscalCodeResult, &QLineEdit::clear);
}

void MainWindow::startUp(const QString& databasePath, Splash splash)
{
    // The frame is always the desktop's own: there is no ribbon-drawn caption to switch on.
    if (splash == Splash::Show)
        showSplash();
    m_register->ConfigureRegister(databasePath);
}

void MainWindow::showSplash()
{
    // The splash frees itself when its timer fires; the guard notices that.
    QPointer<SplashDialog> splash = new SplashDialog(this);
    splash->exec();
    delete splash;
}

void MainWindow::returnToFirstPage()
{
    if (std::exchange(m_activationTakenBy, TakenBy::AnotherApplication) != TakenBy::OwnWindow)
        return;
    m_ui->pages->setCurrentIndex(CalculationPage);
    m_ui->surnameEdit->setFocus(Qt::ActiveWindowFocusReason);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        returnToFirstPage();
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event)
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

void MainWindow::showCalculationPage()
{
    m_ui->pages->setCurrentIndex(CalculationPage);
}

void MainWindow::showPostalCodePage()
{
    m_ui->pages->setCurrentIndex(PostalCodePage);
}

void MainWindow::showExtractionPage()
{
    m_ui->pages->setCurrentIndex(ExtractionPage);
}

void MainWindow::quitProgram()
{
    close();
}

void MainWindow::printCard()
{
    const CardTexts texts = cardTexts();
    m_cardDocument.fill({
        .codice = texts.code,
        .cognome = texts.surname,
        .nome = texts.firstName,
        .luogonascita = texts.birthplace,
        .provincia = texts.province,
        .dataNascita = texts.birthDate,
        .sesso = texts.sex,
    });
    CardPreviewDialog preview(m_cardDocument, this);
    // However the preview closes, there is nothing more to do with it.
    preview.exec();
    // Not every desktop hands the activation back to the window under a
    // closed dialog; asking for it makes returnToFirstPage run on all of them.
    activateWindow();
}

void MainWindow::openListWindow()
{
    // One list window for the whole run: closing it hides it, and the list
    // it holds is there when it is opened again.
    if (!m_listWindow)
        m_listWindow = new ListWindow(m_register->databasePath(), this);
    m_listWindow->show();
    m_listWindow->raise();
    m_listWindow->activateWindow();
}

void MainWindow::newCalculation()
{
    // Sex, search text and birthplace (with its province) stay: the next
    // person is often of the same family and town.
    m_ui->firstNameEdit->clear();
    m_ui->surnameEdit->clear();
    m_ui->fiscalCodeResult->clear();
    m_ui->birthDateEdit->clear();
    m_ui->pages->setCurrentIndex(CalculationPage);
}

void MainWindow::calculate()
{
    const QDate birth = m_ui->birthDateEdit->date();
    const int day = birth.isValid() ? birth.day() : 0;
    const int month = birth.isValid() ? birth.month() : 0;
    const int year = birth.isValid() ? birth.year() : 0;
    m_ui->fiscalCodeResult->clear();
    if (!isValidDate({year, month, day})) {
        MessageBox::warning(this, InvalidDataMessage);
        return;
    }
    // No sex chosen would quietly give a woman's code.
    if (m_ui->sexList->currentIndex() < 0) {
        MessageBox::warning(this, MissingSexMessage);
        return;
    }

    // Only the place picked in this page's list counts; none gives the error text.
    const std::optional<PlaceRow> birthplace = m_birthplaceList->chosenPlace();
    if (!birthplace) {
        m_ui->fiscalCodeResult->setText(CalculationError);
        return;
    }
    const QByteArray surname = m_ui->surnameEdit->text().toUtf8();
    const QByteArray firstName = m_ui->firstNameEdit->text().toUtf8();
    const QByteArray cadastralCode = birthplace->cadastralCode.toUtf8();
    const QDate today = QDate::currentDate();
    const ComposeResult result =
        compose({std::string_view(surname.constData(), static_cast<std::size_t>(surname.size())),
                 std::string_view(firstName.constData(), static_cast<std::size_t>(firstName.size())),
                 {year, month, day},
                 m_ui->sexList->currentText() == Male ? Sex::Male : Sex::Female,
                 std::string_view(cadastralCode.constData(), static_cast<std::size_t>(cadastralCode.size()))},
                {today.year(), today.month(), today.day()});
    if (!result.ok()) {
        m_ui->fiscalCodeResult->setText(CalculationError);
        // A name left empty keeps the plain error text; anything else says what is wrong.
        if (result.fault.kind != ComposeFault::Kind::Missing)
            MessageBox::warning(this, faultMessage(result.fault));
        return;
    }
    m_ui->fiscalCodeResult->setText(QString::fromLatin1(result.code.view().data(), CodeLength));
    // Shown after the code: the dates of old records can be coarse.
    Place dated;
    dated.name = birthplace->name.toStdString();
    dated.province = birthplace->province.toStdString();
    dated.validFrom = birthplace->validFrom.toStdString();
    dated.validTo = birthplace->validTo.toStdString();
    const std::string warning = PlaceWording::lifetime(dated, {year, month, day});
    if (!warning.empty())
        MessageBox::warning(this, QString::fromStdString(warning));
}

void MainWindow::searchBirthplace()
{
    QList<PlaceRow> rows = m_register->FindByName(m_ui->birthplaceSearchEdit->text());
    if (!m_register->lastError().isEmpty()) {
        m_birthplaces->clear();
        showRegisterError();
        return;
    }
    m_birthplaces->setRows(std::move(rows));
    m_ui->birthplaceList->setFocus(Qt::OtherFocusReason);
    m_ui->birthplaceList->showPopup();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The boxes of page 1 let Enter go on to their group: here it is seen
    // once, whichever box had it, before anything else changed the focus.
    if (watched == m_ui->calculationGroup && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QWidget* focus = QApplication::focusWidget();
            if (focus == m_ui->birthplaceSearchEdit || focus == m_ui->birthplaceSearchButton)
                searchBirthplace();
            else
                enterOnCalculationPage();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::enterOnCalculationPage()
{
    // Enter in the middle of typing must not raise a message about data
    // not entered yet: it goes on to where they are missing.
    QWidget* missing = nullptr;
    if (m_ui->surnameEdit->text().trimmed().isEmpty())
        missing = m_ui->surnameEdit;
    else if (m_ui->firstNameEdit->text().trimmed().isEmpty())
        missing = m_ui->firstNameEdit;
    else if (!m_ui->birthDateEdit->date().isValid())
        missing = m_ui->birthDateEdit;
    else if (m_ui->sexList->currentIndex() < 0)
        missing = m_ui->sexList;
    else if (!m_birthplaceList->chosenPlace())
        missing = m_ui->birthplaceList->count() > 0 ? static_cast<QWidget*>(m_ui->birthplaceList)
                                                    : m_ui->birthplaceSearchEdit;
    if (missing != nullptr) {
        missing->setFocus(Qt::TabFocusReason);
        return;
    }
    calculate();
}

void MainWindow::showBirthplace()
{
    const std::optional<PlaceRow> place = m_birthplaceList->chosenPlace();
    m_ui->birthplaceProvince->setText(place ? place->province : QString());
    m_ui->birthplaceCode->setText(place ? place->cadastralCode : QString());
    m_ui->fiscalCodeResult->clear();
}

void MainWindow::searchPostalPlace()
{
    if (!m_register->SearchByName(m_ui->postalSearchEdit->text())) {
        showRegisterError();
        return;
    }
    m_ui->postalPlaceList->setFocus(Qt::OtherFocusReason);
    m_ui->postalPlaceList->showPopup();
}

void MainWindow::readCode()
{
    // Whatever happens next, no box may go on showing an earlier code's data.
    for (QLineEdit* box : {m_ui->readBirthDate, m_ui->readBirthplace, m_ui->readProvince, m_ui->readSex})
        box->clear();

    const QByteArray text = m_ui->codeToReadEdit->text().toUtf8();
    const CodeFields fields =
        tessiora::readCode(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (fields.code.empty()) {
        MessageBox::information(this, EmptyCodeMessage);
        return;
    }
    // Without a month letter there is nothing to read: say why.
    if (!fields.readable) {
        MessageBox::information(this, invalidCodeMessage(fields));
        return;
    }

    // A box shows only what the code says for certain; the sex comes from the
    // day field, so it is as sound as the date.
    std::string date;
    fields.appendDateText(date);
    m_ui->readBirthDate->setText(fromUtf8(date));
    m_ui->readSex->setText(fields.dateSound ? QString(QLatin1Char(fields.sex)) : QString());
    MunicipalityRegister::Place place;
    if (fields.placeSound) {
        place = m_register->LookupByCadastralCode(fromUtf8(fields.cadastralCode()));
        if (!m_register->lastError().isEmpty()) {
            showRegisterError();
            return;
        }
    }
    m_ui->readBirthplace->setText(place.name);
    m_ui->readProvince->setText(place.province);

    if (!fields.valid())
        MessageBox::information(this, invalidCodeMessage(fields));
}

void MainWindow::showPostalCodeList()
{
    // A town with many postal codes shows their range; the tooltip lists them all.
    const QStringList codes = m_register->resultSet()
                                  ->currentValue(MunicipalityResultSet::ElencoCAP)
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    for (qsizetype first = 0; codes.size() > 1 && first < codes.size(); first += PostalCodesPerTooltipLine)
        lines << codes.mid(first, PostalCodesPerTooltipLine).join(QLatin1Char(' '));
    m_ui->postalCap->setToolTip(lines.join(QLatin1Char('\n')));
    // A range may be wider than the box: show where it begins.
    m_ui->postalCap->home(false);
}

void MainWindow::showRegisterError()
{
    MessageBox::critical(this, m_register->lastError());
}

} // namespace tessiora
