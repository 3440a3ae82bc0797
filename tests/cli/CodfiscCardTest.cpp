// codfisc card: the card page written to PDF and read back as its reader sees
// it, and the command line around it.

#include "CodfiscRun.h"
#include "PdfBarcodes.h"
#include "PdfWords.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tessiora {
namespace {

namespace fs = std::filesystem;

// The page's words and how often each appears.
std::map<QString, int> wordCounts(const PdfPage& page)
{
    // Counts are keyed by the exact word text, so a value printed once on each of the two cards
    // counts 2; std::map keeps keys ordered, so two count maps can be compared directly with
    // EXPECT_EQ.
    std::map<QString, int> counts;
    for (const PdfWord& word : page.words)
        ++counts[word.text];
    return counts;
}

// Writes the page with the given options, with no platform chosen, as on a
// server without a display, and reads it back.
std::optional<PdfPage> writeCard(const ScratchDir& dir, const std::string& name,
                                 std::vector<std::string> options)
{
    // Each call puts its PDF in the scratch directory under its own name, so calls with different
    // names leave separate files for the test to read back.
    const fs::path pdf = dir / name;
    // The subcommand and the --pdf path go in front of the caller's options, as on a typed command
    // line; options is taken by value, so the caller's vector is not changed.
    options.insert(options.begin(), {"card", "--pdf", pdf.string()});
    RunOptions headless;
    // The platform variable and both the X11 and Wayland display variables are listed, so no
    // display can be picked up from the test machine's environment.
    headless.unsetEnv = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    const CodfiscResult result = RunCodfisc(options, {}, headless);
    // These are EXPECT checks, so the page is still read back and returned after a failed run; the
    // error text is streamed so that a nonzero status shows its cause.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");
    // Callers assert that the optional holds a page before they use it.
    return readPdfPage(QString::fromStdString(pdf.string()));
}

// Comparing against a card written with no fields removes the fixed labels both pages share,
// leaving only what the options put there.
TEST(CodfiscCard, FieldsGivenAreOnBothCards)
{
    const ScratchDir dir;
    const auto blank = writeCard(dir, "blank.pdf", {});
    const auto filled =
        writeCard(dir, "filled.pdf",
                  {"--codice", "RSSMRA80A01H501U", "--cognome", "Rossi", "--nome", "Mario", "--luogo",
                   "Forlì", "--provincia", "FC", "--data", "1980-01-01", "--sesso", "M"});
    ASSERT_TRUE(blank && filled);
    // The page must measure 210 by 297 within half a unit either way, A4 portrait in millimetres.
    EXPECT_NEAR(filled->size.width(), 210, 0.5);
    EXPECT_NEAR(filled->size.height(), 297, 0.5);

    // Every given text twice (once a card) over what the empty page shows;
    // sex and date as the calculation page shows them, the code twice more
    // under its barcodes.
    std::map<QString, int> added = wordCounts(*filled);
    // Subtracting the blank page's counts leaves what the options added; for example "Rossi"
    // counts 0 on the blank page and 2 on the filled one, so added holds 2.
    for (const auto& [word, count] : wordCounts(*blank))
        added[word] -= count;
    // Words present equally on both pages fall to 0 and are dropped; a negative count, for a word
    // the filled page lost, stays and fails the comparison.
    std::erase_if(added, [](const auto& entry) { return entry.second == 0; });
    // The raw input forms 1980-01-01 and M must not appear at all; any such leftover would be an
    // extra key and make the maps differ.
    const std::map<QString, int> expected = {
        {QStringLiteral("RSSMRA80A01H501U"), 4},
        {QStringLiteral("Rossi"), 2},
        {QStringLiteral("Mario"), 2},
        {QStringLiteral("Forlì"), 2},
        {QStringLiteral("FC"), 2},
        {QStringLiteral("01/01/1980"), 2},
        {QStringLiteral("Maschile"), 2},
    };
    EXPECT_EQ(added, expected);
}

TEST(CodfiscCard, BarcodeOfAValidCodeOnly)
{
    // Each case pairs the text given to --codice with the exact list of strings the barcode scan
    // must return.
    const struct
    {
        const char* code;
        QStringList read;
    } cases[] = {
        {"RSSMRA80A01H50MM", {QStringLiteral("RSSMRA80A01H50MM")}},
        // A valid code is printed, and encoded, in capitals.
        {" rssmra80a01h501u ", {QStringLiteral("RSSMRA80A01H501U")}},
    };
    const ScratchDir dir;
    for (const auto& c : cases) {
        // All cases write to the same card.pdf, so each case's card replaces the previous one
        // before it is rendered and scanned.
        writeCard(dir, "card.pdf", {"--codice", c.code});
        const std::optional<QStringList> read =
            readBarcodes(renderPdfPage(QString::fromStdString((dir / "card.pdf").string())));
        ASSERT_TRUE(read) << c.code;
        // The whole list is compared, so a second barcode would fail too; the padded lowercase
        // code must read back trimmed and in capitals.
        EXPECT_EQ(*read, c.read) << c.code;
    }
}

// Only the words of the options given may differ from the blank card; a field left out must add no
// label, placeholder or default value.
TEST(CodfiscCard, OptionsLeftOutLeaveNoText)
{
    struct Given
    {
        std::vector<std::string> options;
        std::vector<QString> words; // what appears beyond the empty page, once a card
    };
    const Given cases[] = {
        {{"--nome", "Mario"}, {QStringLiteral("Mario")}},
        {{"--sesso", "f", "--cognome=De Luca"},
         {QStringLiteral("Femminile"), QStringLiteral("De"), QStringLiteral("Luca")}},
        {{"--data", "2000-02-29"}, {QStringLiteral("29/02/2000")}},
    };
    const ScratchDir dir;
    const auto blank = writeCard(dir, "blank.pdf", {});
    ASSERT_TRUE(blank);
    const std::map<QString, int> blankCounts = wordCounts(*blank);
    int i = 0;
    for (const Given& c : cases) {
        // Each case writes its own file, page0.pdf, page1.pdf and so on, so no case reads another
        // case's card.
        const auto page = writeCard(dir, "page" + std::to_string(i++) + ".pdf", c.options);
        ASSERT_TRUE(page);
        std::map<QString, int> added = wordCounts(*page);
        for (const auto& [word, count] : blankCounts)
            added[word] -= count;
        std::erase_if(added, [](const auto& entry) { return entry.second == 0; });
        std::map<QString, int> expected;
        for (const QString& word : c.words)
            expected[word] += 2;
        EXPECT_EQ(added, expected) << c.options.front();
    }
}

// Status 1 marks a refused value or an output that cannot be written, and status 2 marks
// command-line misuse; in every case no PDF may be left behind.
TEST(CodfiscCard, Errors)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string errPart;
        int status;
    };
    const ScratchDir dir;
    const std::string pdf = (dir / "card.pdf").string();
    // The parent folder is missing, so writing fails; neither the file nor the folder may exist
    // afterwards.
    const std::string unwritable = (dir / "no-such-folder" / "card.pdf").string();
    const Case cases[] = {
        {"folder that does not exist",
         {"card", "--pdf", unwritable, "--nome", "Mario"},
         "impossibile scrivere il file PDF «" + unwritable + "»",
         1},
        {"no --pdf", {"card", "--nome", "Mario"}, "manca --pdf FILE", 2},
        {"empty --pdf", {"card", "--pdf="}, "manca --pdf FILE", 2},
        {"unknown option", {"card", "--pdf", pdf, "--colore", "blu"}, "opzione sconosciuta «--colore»", 2},
        {"option without value", {"card", "--pdf", pdf, "--nome"}, "l'opzione «--nome» vuole un valore", 2},
        {"repeated option", {"card", "--pdf", pdf, "--nome", "A", "--nome", "B"}, "data più di una volta", 2},
        {"positional argument", {"card", "--pdf", pdf, "Mario"}, "card vuole solo opzioni", 2},
        // A card shows only what is sound: doubtful texts are refused, not printed as given.
        {"day its month lacks",
         {"card", "--pdf", pdf, "--data", "1980-02-30"},
         "data di nascita non valida: «1980-02-30» (quel giorno non esiste)",
         1},
        {"29 February of a common year", {"card", "--pdf", pdf, "--data", "1900-02-29"}, "«1900-02-29»", 1},
        {"date in another form",
         {"card", "--pdf", pdf, "--data", "1/1/80"},
         "«1/1/80» (l'anno va scritto per intero",
         1},
        {"sex other than M or F", {"card", "--pdf", pdf, "--sesso", "X"}, "sesso non valido: «X» (M o F)", 1},
        {"sex in another language", {"card", "--pdf", pdf, "--sesso", "male"}, "sesso non valido: «male»", 1},
        {"surname not UTF-8",
         {"card", "--pdf", pdf, "--cognome", "Ross\xe9"},
         "--cognome non è testo UTF-8 valido (byte 5)",
         1},
        {"place not UTF-8", {"card", "--pdf", pdf, "--luogo", "\xff"}, "--luogo non è testo UTF-8 valido", 1},
        {"control character in a name",
         {"card", "--pdf", pdf, "--nome", "Ma\x1brio"},
         "--nome contiene un carattere di controllo (byte 3)",
         1},
        {"wrong check character",
         {"card", "--pdf", pdf, "--codice", "rssmra80a01h501x"},
         "codice fiscale «rssmra80a01h501x» non valido: carattere di controllo «X» errato: dovrebbe essere "
         "«U»",
         1},
        {"an error text as the code",
         {"card", "--pdf", pdf, "--codice", "ERRORE: Controllare i dati!"},
         "codice fiscale «ERRORE: Controllare i dati!» non valido",
         1},
    };
    // The pdf path is never removed between cases, so a card written by one case would also fail
    // the existence check of every later case.
    for (const Case& c : cases) {
        const CodfiscResult result = RunCodfisc(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        // Only part of stderr is required, so a message may carry more detail; the full stderr is
        // printed when the part is missing.
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << c.name << ": " << result.err;
        // Usage errors, and only those, must also print the usage text for card.
        if (c.status == 2) {
            EXPECT_NE(result.err.find("Uso:\ncodfisc card --pdf FILE"), std::string::npos) << c.name;
        }
        EXPECT_FALSE(fs::exists(pdf)) << c.name;
    }
    EXPECT_FALSE(fs::exists(unwritable));
}

} // namespace
} // namespace tessiora
