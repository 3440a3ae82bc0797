/*
 * Makes the test pictures on demand, each kept in a temporary folder and remembered by name in
 * m_made so it is made only once. Most pictures start from one render: codfisc draws the card page
 * as a PDF, pdftoppm renders its cards area in grey at 300 dpi, and ImageMagick's convert turns
 * that render into each named file. Health card backs are instead drawn with QPainter from a
 * Code39Barcode's bar and space widths, and the PDF scan wraps a distorted render in an A4 page.
 * Every external step goes through run(), which leaves the command and its output in m_error when
 * it fails; path() then returns an empty string.
 */
#include "CardPictures.h"

#include "Code39Barcode.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <vector>

namespace tessiora::test {

namespace {

// Where the three cards lie on the page rendered at 300 dpi, in dots: the
// picture a clerk takes of a printed page.
const QStringList CardsArea = {QStringLiteral("-x"),  QStringLiteral("80"),  QStringLiteral("-y"),
                               QStringLiteral("360"), QStringLiteral("-W"),  QStringLiteral("2320"),
                               QStringLiteral("-H"),  QStringLiteral("1440")};

// How each readable picture is made from the render, with ImageMagick.
struct Distortion
{
    // The output file name; its extension chooses the format convert writes, so clean.tif and
    // clean.bmp differ from clean.png only in format.
    const char* name;
    // Arguments placed between the render and the output file; an empty list keeps the render as
    // it is.
    std::vector<const char*> arguments;
};
// The uneven-light gradient runs from 0,0 to 2320,1440, the size of the area CardsArea cuts out,
// so its darkest point is the render's far corner.
const Distortion Distortions[] = {
    {"clean.png", {}},
    {"rotated-90.png", {"-rotate", "90"}},
    {"rotated-180.png", {"-rotate", "180"}},
    {"tilted-4.png", {"-background", "white", "-rotate", "4"}},
    {"tilted-30.png", {"-background", "white", "-rotate", "30"}},
    {"phone-size.jpg", {"-resize", "1600x", "-quality", "85"}},
    {"blurred.png", {"-blur", "0x1.2"}},
    {"noise.png", {"-attenuate", "0.6", "+noise", "Gaussian"}},
    // Light from the top left corner, the far corner in shadow.
    {"uneven-light.png",
     {"(", "+clone", "-sparse-color", "Barycentric", "0,0 white 2320,1440 gray30", ")", "-compose",
      "multiply", "-composite"}},
    {"photo.jpg",
     {"-background", "white", "-rotate", "3", "-resize", "1800x", "-attenuate", "0.4", "+noise", "Gaussian",
      "-quality", "70"}},
    {"clean.tif", {}},
    {"clean.bmp", {}},
};

// Used both for the pdftoppm render and as the PDF writer's resolution, so one image pixel stays
// one dot in the scan.
constexpr int CardDpi = 300;

} // namespace

// Lists every distortion plus scan.pdf and health-card-back; numeric-health-card is left out,
// since it carries NumericPictureCode instead.
QStringList CardPictures::readableNames()
{
    QStringList names;
    for (const Distortion& distortion : Distortions)
        names << QString::fromLatin1(distortion.name);
    names << QStringLiteral("scan.pdf") << QStringLiteral("health-card-back");
    return names;
}

bool CardPictures::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Merged channels let readAll() below collect both the program's output and its error messages
    // for m_error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits without a time limit; a program that cannot start, crashes or exits with a nonzero
    // code counts as a failure, and each failure replaces m_error with the command line, what it
    // printed and QProcess's error text.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                  QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return false;
    }
    return true;
}

bool CardPictures::makeCardRender()
{
    // The render sits in m_made under the key render, the same map as picture names, so it is made
    // once and path("render") returns it once made.
    if (m_made.count(QStringLiteral("render")) != 0)
        return true;
    const QString pdf = m_dir.filePath(QStringLiteral("card.pdf"));
    const QString render = m_dir.filePath(QStringLiteral("render"));
    // codfisc card writes the card page for PictureCode and the person given here into card.pdf.
    if (!run(QStringLiteral(CODFISC_PATH),
             {QStringLiteral("card"), QStringLiteral("--pdf"), pdf, QStringLiteral("--codice"), PictureCode,
              QStringLiteral("--cognome"), QStringLiteral("Rossi"), QStringLiteral("--nome"),
              QStringLiteral("Mario"), QStringLiteral("--luogo"), QStringLiteral("Roma"),
              QStringLiteral("--provincia"), QStringLiteral("RM"), QStringLiteral("--data"),
              QStringLiteral("1980-01-01"), QStringLiteral("--sesso"), QStringLiteral("M")}))
        return false;
    // pdftoppm renders the page at CardDpi in grey and cuts CardsArea out of it; with -singlefile
    // it appends .png to the name it is given, which is why the stored path adds it.
    if (!run(QStringLiteral(PDFTOPPM_EXECUTABLE),
             QStringList{QStringLiteral("-r"), QString::number(CardDpi), QStringLiteral("-gray"),
                         QStringLiteral("-png"), QStringLiteral("-singlefile")}
                 << CardsArea << pdf << render))
        return false;
    m_made[QStringLiteral("render")] = render + QStringLiteral(".png");
    return true;
}

// Every distortion starts from the same render, made first if needed; convert reads it and writes
// name into the folder.
bool CardPictures::convert(const QString& name, const QStringList& arguments)
{
    if (!makeCardRender())
        return false;
    const QString out = m_dir.filePath(name);
    if (!run(QStringLiteral(CONVERT_EXECUTABLE),
             QStringList{m_made[QStringLiteral("render")]} << arguments << out))
        return false;
    m_made[name] = out;
    return true;
}

bool CardPictures::drawHealthCardBack(const QString& name, const QString& code)
{
    // A card's back at 300 dpi: 85.6 x 54 mm, a heading, the barcode
    // (narrow bars of 0.25 mm) and the code under it.
    constexpr int Width = 1011;
    // At 300 dpi, 85.6 mm is 85.6 / 25.4 x 300 = 1011 dots wide and 54 mm is 638 high; a narrow
    // bar of 0.25 mm is about 3 dots, and a wide one is 8.
    constexpr int Height = 638;
    constexpr int Narrow = 3;
    constexpr int Wide = 8;
    QImage card(Width, Height, QImage::Format_RGB32);
    card.fill(QColor(236, 240, 244));
    QPainter painter(&card);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    painter.setFont(font);
    painter.drawText(QRect(40, 30, Width - 80, 50), Qt::AlignLeft,
                     QStringLiteral("TESSERA EUROPEA DI ASSICURAZIONE MALATTIA"));
    painter.fillRect(QRect(0, 110, Width, 90), QColor(40, 40, 40)); // the magnetic stripe
    const Code39Barcode symbol(code);
    // An empty symbol leaves the picture unmade, with m_error naming the code.
    if (symbol.isEmpty()) {
        m_error = QStringLiteral("zint cannot write ") + code;
        return false;
    }
    // The white box keeps a light margin around the bars: it starts 40 dots left of the first bar
    // and runs from y 300 to 530, enclosing the bars (320 to 470) and the text line (475 to 520).
    painter.fillRect(QRect(100, 300, Width - 200, 230), Qt::white);
    int x = 140;
    bool bar = true;
    // Elements alternate bar and space, starting with a bar, and only bars are painted; each
    // element moves x by its width, so a wide bar then a narrow space takes x from 140 to 151.
    for (const Code39Barcode::Element element : symbol.elements()) {
        const int width = element == Code39Barcode::Element::Wide ? Wide : Narrow;
        if (bar)
            painter.fillRect(QRect(x, 320, width, 150), Qt::black);
        x += width;
        bar = !bar;
    }
    font.setPixelSize(30);
    painter.setFont(font);
    painter.drawText(QRect(100, 475, Width - 200, 45), Qt::AlignHCenter, code);
    // Painting ends before the save so the image holds everything drawn.
    painter.end();
    // The file gets a .png suffix but is remembered under the bare name, the one path() is asked
    // for.
    const QString out = m_dir.filePath(name + QStringLiteral(".png"));
    if (!card.save(out)) {
        m_error = QStringLiteral("cannot write ") + out;
        return false;
    }
    m_made[name] = out;
    return true;
}

bool CardPictures::makePdfScan(const QString& name)
{
    // What a scanner sends: the page a little askew and speckled, as an
    // image inside an A4 PDF.
    if (!convert(QStringLiteral("scanned.png"),
                 {QStringLiteral("-background"), QStringLiteral("white"), QStringLiteral("-rotate"),
                  QStringLiteral("1.5"), QStringLiteral("-attenuate"), QStringLiteral("0.3"),
                  QStringLiteral("+noise"), QStringLiteral("Gaussian")}))
        return false;
    const QImage scanned(m_made[QStringLiteral("scanned.png")]);
    const QString out = m_dir.filePath(name);
    QPdfWriter writer(out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 300 dpi the render turned by 1.5 degrees, about 2357 dots wide, spans roughly 200 mm of
    // the A4 width of 210 mm, drawn from the top left corner.
    writer.setResolution(CardDpi);
    QPainter painter(&writer);
    painter.drawImage(QPoint(0, 0), scanned);
    painter.end();
    m_made[name] = out;
    return true;
}

// A name already made is returned without work; a failed one is not remembered, so asking again
// tries again.
QString CardPictures::path(const QString& name)
{
    if (const auto found = m_made.find(name); found != m_made.end())
        return found->second;
    bool made = false;
    if (name == QLatin1String("scan.pdf")) {
        made = makePdfScan(name);
    } else if (name == QLatin1String("health-card-back")) {
        made = drawHealthCardBack(name, PictureCode);
    } else if (name == QLatin1String("numeric-health-card")) {
        made = drawHealthCardBack(name, NumericPictureCode);
    } else if (name == QLatin1String("invalid-code")) {
        made = drawHealthCardBack(name, QStringLiteral("RSSMRA80A01H501X"));
    } else if (name == QLatin1String("no-barcode")) {
        // The card page printed without a code has no barcode at all.
        const QString pdf = m_dir.filePath(QStringLiteral("empty-card.pdf"));
        const QString render = m_dir.filePath(QStringLiteral("no-barcode"));
        // The no-barcode page is a second codfisc run with only a surname and no --codice,
        // rendered like the main card but to its own file, so it does not share the cached render.
        made = run(QStringLiteral(CODFISC_PATH), {QStringLiteral("card"), QStringLiteral("--pdf"), pdf,
                                                  QStringLiteral("--cognome"), QStringLiteral("Rossi")}) &&
               run(QStringLiteral(PDFTOPPM_EXECUTABLE),
                   QStringList{QStringLiteral("-r"), QString::number(CardDpi), QStringLiteral("-gray"),
                               QStringLiteral("-png"), QStringLiteral("-singlefile")}
                       << CardsArea << pdf << render);
        if (made)
            m_made[name] = render + QStringLiteral(".png");
    } else if (name == QLatin1String("two-codes")) {
        // Two cards side by side on the scanner.
        const QString first = path(QStringLiteral("health-card-back"));
        const QString second = path(QStringLiteral("numeric-health-card"));
        const QString out = m_dir.filePath(name + QStringLiteral(".png"));
        made = !first.isEmpty() && !second.isEmpty() &&
               run(QStringLiteral(CONVERT_EXECUTABLE), {first, second, QStringLiteral("+append"), out});
        if (made)
            m_made[name] = out;
    } else if (name == QLatin1String("not-a-picture")) {
        QFile file(m_dir.filePath(name + QStringLiteral(".png")));
        // Plain text under a .png name; any positive byte count counts as made.
        made = file.open(QIODevice::WriteOnly) && file.write("RSSMRA80A01H501U\n") > 0;
        if (made)
            m_made[name] = file.fileName();
    } else {
        // Any other name is looked up among the distortions; their names are distinct, so at most
        // one matches.
        for (const Distortion& distortion : Distortions) {
            if (name == QLatin1String(distortion.name)) {
                QStringList arguments;
                for (const char* argument : distortion.arguments)
                    arguments << QString::fromLatin1(argument);
                made = convert(name, arguments);
            }
        }
        // The unknown-name message is set only when no failing step has already left an error.
        if (!made && m_error.isEmpty())
            m_error = QStringLiteral("no picture called ") + name;
    }
    return made ? m_made[name] : QString();
}

} // namespace tessiora::test
