#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "CardPreviewDialog.h"
#include "ChoiceDialog.h"
#include "CodeImageReader.h"
#include "CodeReader.h"
#include "Composer.h"
#include "DateBox.h"
#include "FileDialog.h"
#include "ListWindow.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "PlaceArchiveLocation.h"
#include "PlaceResolver.h"
#include "PlaceTableModel.h"
#include "PlaceWording.h"
#include "SplashDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataWidgetMapper>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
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

// What the extraction page says of an 11-digit code, which holds no birth
// data: what such a code is, its office and whether it is valid.
QString numericCodeText(const CodeFields& fields)
{
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("tessiora::MainWindow", text);
    };
    QString text = tr("codice fiscale numerico: società, ente o codice provvisorio di una persona");
    QString verdict = fields.valid()
                          ? tr("valido")
                          : tr("non valido: %1").arg(QString::fromStdString(describe(fields.fault)));
    const std::string_view office = fields.numericCode.office;
    // An office out of range is named by the verdict itself.
    if (!office.empty() && fields.fault.kind != CodeFault::Kind::OfficeNotIssued)
        verdict =
            tr("codice ufficio %1 · %2")
                .arg(QString::fromLatin1(office.data(), static_cast<qsizetype>(office.size())), verdict);
    return text + QLatin1Char('\n') + verdict;
}

// The picture a drop or a paste brings: image data, or the first local file.
struct DroppedPicture
{
    QImage image;
    QString path;

    bool isEmpty() const { return image.isNull() && path.isEmpty(); }
};

DroppedPicture pictureIn(const QMimeData* data)
{
    DroppedPicture picture;
    if (data == nullptr)
        return picture;
    if (data->hasImage())
        picture.image = qvariant_cast<QImage>(data->imageData());
    else if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile())
        picture.path = data->urls().front().toLocalFile();
    return picture;
}

// The composer's sentence as a message box says it: "Il cognome non contiene lettere."
QString faultMessage(const ComposeFault& fault)
{
    QString sentence = QString::fromStdString(describe(fault));
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence + QLatin1Char('.');
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString archiveToUse(const QString& asked)
{
    const PlaceArchiveLocation chosen =
        PlaceArchiveLocation::choose(QFile::encodeName(asked).toStdString(),
                                     QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    return QDir::cleanPath(QFile::decodeName(chosen.path.string().c_str()));
}

// Shows nothing in the boxes of a mapper that has no row to show.
void clearBoxes(const QDataWidgetMapper* mapper, int columns)
{
    for (int column = 0; column < columns; ++column) {
        if (auto* box = qobject_cast<QLineEdit*>(mapper->mappedWidgetAt(column)))
            box->clear();
    }
}

// Puts a mapper on row, or empties its boxes for -1.
void showRow(QDataWidgetMapper* mapper, int row)
{
    if (row < 0) {
        clearBoxes(mapper, PlaceTableModel::ColumnCount);
        return;
    }
    mapper->setCurrentIndex(row);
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
    , m_birthplaces(new PlaceTableModel(this))
    , m_postalPlaces(new PlaceTableModel(this))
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
    connect(m_ui->readImageButton, &QPushButton::clicked, this, &MainWindow::readCodeFromPictureFile);

    // Whoever types a place or a code ends it with Enter, not with the mouse.
    // On page 1 Enter reaches the page's group, which decides between
    // searching and calculating (eventFilter).
    m_ui->calculationGroup->installEventFilter(this);
    connect(m_ui->postalSearchEdit, &QLineEdit::returnPressed, m_ui->postalSearchButton, &QPushButton::click);
    connect(m_ui->codeToReadEdit, &QLineEdit::returnPressed, m_ui->extractButton, &QPushButton::click);

    // A picture of a card dropped on the extraction page or pasted into it
    // is read as if opened with "Leggi da immagine…".
    m_ui->extractionPage->setAcceptDrops(true);
    m_ui->extractionPage->installEventFilter(this);
    m_ui->codeToReadEdit->installEventFilter(this);
    m_ui->fiscalCodeResult->installEventFilter(this);
    auto* paste = new QShortcut(QKeySequence::Paste, m_ui->extractionPage);
    paste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, &MainWindow::pastePicture);
}

void MainWindow::attachRegister()
{
    // Page 1 keeps rows of its own: a search on page 2 must not change the
    // birthplace of the person on page 1.
    m_birthplaceList = new LookupList(m_ui->birthplaceList, m_birthplaces);
    connect(m_birthplaceList, &LookupList::chosenPlaceChanged, this, &MainWindow::showBirthplace);
    m_birthplaceBoxes = new QDataWidgetMapper(this);
    m_birthplaceBoxes->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_birthplaceBoxes->setModel(m_birthplaces);
    m_birthplaceBoxes->addMapping(m_ui->birthplaceProvince, PlaceTableModel::Province);
    m_birthplaceBoxes->addMapping(m_ui->birthplaceCode, PlaceTableModel::CadastralCode);

    m_postalPlaceList = new LookupList(m_ui->postalPlaceList, m_postalPlaces);
    m_postalBoxes = new QDataWidgetMapper(this);
    m_postalBoxes->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_postalBoxes->setModel(m_postalPlaces);
    m_postalBoxes->addMapping(m_ui->postalProvince, PlaceTableModel::Province);
    m_postalBoxes->addMapping(m_ui->postalIstat, PlaceTableModel::Istat);
    m_postalBoxes->addMapping(m_ui->postalCap, PlaceTableModel::PostalCode);
    // The boxes show the place picked on page 2, or the first place found
    // until one is picked; connected after the list's own handler, so that a
    // new search has been taken in by the list first.
    connect(m_postalPlaceList, &LookupList::chosenPlaceChanged, this, &MainWindow::showPostalPlace);
    connect(m_postalPlaces, &QAbstractItemModel::modelReset, this, &MainWindow::showPostalPlace);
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
    m_archivePath = archiveToUse(databasePath);
    showArchive();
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
        .code = texts.code,
        .surname = texts.surname,
        .firstName = texts.firstName,
        .birthplace = texts.birthplace,
        .province = texts.province,
        .birthDate = texts.birthDate,
        .sex = texts.sex,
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
        m_listWindow = new ListWindow(m_archivePath, this);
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
    const std::optional<Place> birthplace = m_birthplaceList->chosenPlace();
    if (!birthplace) {
        m_ui->fiscalCodeResult->setText(CalculationError);
        return;
    }
    const QByteArray surname = m_ui->surnameEdit->text().toUtf8();
    const QByteArray firstName = m_ui->firstNameEdit->text().toUtf8();
    const QDate today = QDate::currentDate();
    const ComposeResult result =
        compose({std::string_view(surname.constData(), static_cast<std::size_t>(surname.size())),
                 std::string_view(firstName.constData(), static_cast<std::size_t>(firstName.size())),
                 {year, month, day},
                 m_ui->sexList->currentText() == Male ? Sex::Male : Sex::Female,
                 birthplace->code},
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
    const std::string warning = PlaceWording::lifetime(*birthplace, {year, month, day});
    if (!warning.empty())
        MessageBox::warning(this, QString::fromStdString(warning));
}

void MainWindow::showArchive()
{
    // Which file answers, and how recent it is, so that nobody trusts a stale copy unawares.
    const QString shown = QDir::toNativeSeparators(m_archivePath);
    const QString latest = QString::fromStdString(places().latestChange());
    const QDate date = QDate::fromString(latest, Qt::ISODate);
    m_ui->aboutArchive->setText(date.isValid() ? tr("Archivio dei comuni: %1, dati al %2")
                                                     .arg(shown, date.toString(QStringLiteral("dd/MM/yyyy")))
                                               : tr("Archivio dei comuni: %1").arg(shown));
    m_ui->aboutArchive->setToolTip(shown);
}

PlaceResolver& MainWindow::places()
{
    if (!m_places || m_places->error().failed())
        m_places = std::make_unique<PlaceResolver>(QFile::encodeName(m_archivePath).toStdString());
    return *m_places;
}

std::vector<PlaceListing> MainWindow::searchPlaces(const QString& typed)
{
    const QByteArray text = utf8(typed);
    std::vector<PlaceResolver::Listing> rows = places().search(view(text));
    if (!rows.empty() || m_places->error().failed() || typed.trimmed().isEmpty()) {
        m_ui->statusBar->clearMessage();
        return rows;
    }
    // Nothing holds the text: the name as people write it short may still
    // mean one place, else the nearest names are worth a word.
    const PlaceResolver::Answer answer = m_places->resolve(view(text), Date{});
    if (answer.kind == PlaceResolver::Answer::Kind::Found) {
        rows.push_back({*answer.place, {}});
        return rows;
    }
    for (const Place* place : answer.candidates)
        rows.push_back({*place, {}});
    QStringList near;
    for (const Place* place : answer.suggestions)
        near << QStringLiteral("%1 (%2)").arg(QString::fromStdString(place->name),
                                              QString::fromStdString(place->province));
    if (near.isEmpty())
        m_ui->statusBar->showMessage(tr("Nessun luogo trovato per «%1».").arg(typed.trimmed()));
    else
        m_ui->statusBar->showMessage(tr("Nessun luogo trovato per «%1»; forse: %2")
                                         .arg(typed.trimmed(), near.join(QStringLiteral(", "))));
    return rows;
}

void MainWindow::searchBirthplace()
{
    std::vector<PlaceResolver::Listing> rows = searchPlaces(m_ui->birthplaceSearchEdit->text());
    if (m_places->error().failed()) {
        m_birthplaces->clear();
        showArchiveError();
        return;
    }
    m_birthplaces->setRows(std::move(rows));
    m_ui->birthplaceList->setFocus(Qt::OtherFocusReason);
    m_ui->birthplaceList->showPopup();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->fiscalCodeResult && event->type() == QEvent::KeyPress) {
        // A barcode reader aimed at a card while page 1 is open types the
        // code and Enter here: the Enter must not start anything.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if ((watched == m_ui->extractionPage || watched == m_ui->codeToReadEdit) && pictureEvent(event))
        return true;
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
    showRow(m_birthplaceBoxes, m_birthplaceList->chosenRow());
    m_ui->fiscalCodeResult->clear();
}

void MainWindow::searchPostalPlace()
{
    std::vector<PlaceResolver::Listing> rows = searchPlaces(m_ui->postalSearchEdit->text());
    if (m_places->error().failed()) {
        m_postalPlaces->clear();
        showArchiveError();
        return;
    }
    m_postalPlaces->setRows(std::move(rows));
    m_ui->postalPlaceList->setFocus(Qt::OtherFocusReason);
    m_ui->postalPlaceList->showPopup();
}

void MainWindow::readCode()
{
    // Whatever happens next, no box may go on showing an earlier code's data.
    for (QLineEdit* box : {m_ui->readBirthDate, m_ui->readBirthplace, m_ui->readProvince, m_ui->readSex})
        box->clear();

    m_ui->codeKindLabel->clear();

    const QByteArray text = m_ui->codeToReadEdit->text().toUtf8();
    const CodeFields fields =
        tessiora::readCode(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (fields.code.empty()) {
        MessageBox::information(this, EmptyCodeMessage);
        return;
    }
    if (fields.numeric) {
        m_ui->codeKindLabel->setText(numericCodeText(fields));
        if (!fields.valid())
            MessageBox::information(this, invalidCodeMessage(fields));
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
    const Place* place = nullptr;
    if (fields.placeSound) {
        place = places().placeOfCode(fields.cadastralCode());
        if (m_places->error().failed()) {
            showArchiveError();
            return;
        }
    }
    m_ui->readBirthplace->setText(place ? QString::fromStdString(place->name) : QString());
    m_ui->readProvince->setText(place ? QString::fromStdString(place->province) : QString());

    if (!fields.valid())
        MessageBox::information(this, invalidCodeMessage(fields));
}

void MainWindow::readCodeFromPictureFile()
{
    const QString path =
        FileDialog::openFileName(this, tr("Leggi da immagine"), CodeImageReader::fileFilter());
    if (!path.isEmpty())
        readCodeFromPicture(QImage(), path);
}

void MainWindow::pastePicture()
{
    const DroppedPicture picture = pictureIn(QGuiApplication::clipboard()->mimeData());
    if (!picture.isEmpty())
        readCodeFromPicture(picture.image, picture.path);
}

void MainWindow::readCodeFromPicture(const QImage& image, const QString& path)
{
    m_ui->pages->setCurrentIndex(ExtractionPage);
    PictureReading reading;
    {
        // A large photo takes a moment, a turned one a few.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reading = path.isEmpty() ? CodeImageReader::readImage(image) : CodeImageReader::readFile(path);
        QApplication::restoreOverrideCursor();
    }
    if (reading.codes.isEmpty()) {
        const QString name = path.isEmpty() ? tr("immagine incollata") : QFileInfo(path).fileName();
        MessageBox::information(this, reading.nothingFound(name));
        return;
    }
    QString code = reading.codes.front();
    if (reading.codes.size() > 1) {
        const std::optional<QString> chosen = ChoiceDialog::choose(
            this, tr("L'immagine contiene più codici fiscali. Quale leggere?"), reading.codes);
        if (!chosen)
            return;
        code = *chosen;
    }
    m_ui->codeToReadEdit->setText(code);
    readCode();
}

bool MainWindow::pictureEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (pictureIn(drag->mimeData()).isEmpty())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const DroppedPicture picture = pictureIn(drop->mimeData());
        if (picture.isEmpty())
            break;
        drop->acceptProposedAction();
        readCodeFromPicture(picture.image, picture.path);
        return true;
    }
    case QEvent::KeyPress:
        // The code box takes Ctrl+V itself: a picture on the clipboard is
        // read, text is pasted as always.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
            !pictureIn(QGuiApplication::clipboard()->mimeData()).isEmpty()) {
            pastePicture();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void MainWindow::showPostalPlace()
{
    const int picked = m_postalPlaceList->chosenRow();
    const int row = picked >= 0 ? picked : (m_postalPlaces->rowCount() > 0 ? 0 : -1);
    showRow(m_postalBoxes, row);

    // A town with many postal codes shows their range; the tooltip lists them all.
    QStringList codes;
    if (row >= 0) {
        for (const std::string& code : m_postalPlaces->place(row).postalCodes)
            codes << QString::fromStdString(code);
    }
    QStringList lines;
    for (qsizetype first = 0; codes.size() > 1 && first < codes.size(); first += PostalCodesPerTooltipLine)
        lines << codes.mid(first, PostalCodesPerTooltipLine).join(QLatin1Char(' '));
    m_ui->postalCap->setToolTip(lines.join(QLatin1Char('\n')));
    // A range may be wider than the box: show where it begins.
    m_ui->postalCap->home(false);
}

void MainWindow::showArchiveError()
{
    MessageBox::critical(this, QString::fromStdString(describe(m_places->error())));
}

} // namespace tessiora
