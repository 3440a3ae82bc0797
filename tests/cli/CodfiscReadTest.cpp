/*
 * Tests the leggi command, which reads fiscal codes out of picture and PDF files.
 * test::CardPictures makes the pictures once, inside a Qt application, and their paths are passed
 * to codfisc. With one file, output is the decoded line alone. With several files, each line is
 * prefixed with the file name and a tab. A file with no code or with an invalid code adds a
 * message on standard error and makes the run exit 1.
 */
#include "CardPictures.h"
#include "CodfiscRun.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>

namespace tessiora {
namespace {

// The pictures are made once for all tests here: each costs a render.
// They are drawn with Qt's painter, which wants its application.
test::CardPictures& pictures()
{
    // argc and argv are static because QGuiApplication keeps referring to them for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "codfisc_cli_tests";
    static char* argv[] = {name, nullptr};
    // Function-local statics are initialised in order of declaration, so the offscreen platform is
    // set before the application is built, and the application exists before CardPictures draws.
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    Q_UNUSED(offscreen);
    static test::CardPictures made;
    return made;
}

// An empty path means the picture could not be made. The test records the failure with
// CardPictures' error text and goes on with the empty string.
std::string picture(const char* name)
{
    const QString path = pictures().path(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << pictures().error().toStdString();
    return path.toStdString();
}

// The expected decode lines. An 11-digit numeric code has every field empty and the verdict
// "valido (codice numerico)".
const std::string RossiLine = "RSSMRA80A01H501U\t1/01/80\tM\tH501\tRoma\tRM\tvalido\n";
const std::string NumericLine = "03189950961\t\t\t\t\t\tvalido (codice numerico)\n";

TEST(CodfiscLeggi, OnePicture)
{
    struct Case
    {
        const char* name;
        const char* picture;
        std::string out;
    };
    const Case cases[] = {
        {"photo of the printed page", "photo.jpg", RossiLine},
        {"page turned upside down", "rotated-180.png", RossiLine},
        {"PDF scan", "scan.pdf", RossiLine},
        {"11-digit code on a health card", "numeric-health-card", NumericLine},
    };
    for (const Case& c : cases) {
        // With a single file, the output line carries no file-name prefix.
        const CodfiscResult result = RunCodfisc({"leggi", picture(c.picture)});
        EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
        EXPECT_EQ(result.err, "") << c.name;
    }
}

TEST(CodfiscLeggi, SeveralFilesAreNamedAndAFileWithoutCodeFails)
{
    const std::string card = picture("clean.png");
    const std::string numeric = picture("numeric-health-card");
    const std::string empty = picture("no-barcode");
    const std::string invalid = picture("invalid-code");
    // The files without a valid code sit in the middle. Output holds only the two good files, in
    // the order given, each line prefixed with its path.
    const CodfiscResult result = RunCodfisc({"leggi", card, empty, numeric, invalid});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, card + "\t" + RossiLine + numeric + "\t" + NumericLine);
    EXPECT_NE(result.err.find("codfisc: Nessun codice fiscale trovato in «" + empty + "»"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("non sono codici fiscali validi: «RSSMRA80A01H501X»"), std::string::npos)
        << result.err;
}

// A missing file argument is a usage error with status 2, while a path that does not exist exits
// with 1.
TEST(CodfiscLeggi, Errors)
{
    const CodfiscCase cases[] = {
        {"no file", {"leggi"}, "", "leggi vuole almeno un file", 2},
        {"missing file", {"leggi", "/nonexistent/card.png"}, "", "il file non esiste", 1},
    };
    for (const CodfiscCase& c : cases)
        ExpectCodfisc(c);
}

} // namespace
} // namespace tessiora
