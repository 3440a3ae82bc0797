/*
 * Decides whether a code belongs to a person. readBaseCode turns the code into its person's plain
 * code, compose makes the code the data give, and compare walks the six parts of the first fifteen
 * characters, recording in verification.found each part that differs. The code made by the older
 * name rule is tried only after a mismatch; a match there clears the differences and sets
 * nameLetters to Unconverted. describe turns a difference into an Italian sentence.
 */
#include "Verification.h"

#include "CodeTables.h"
#include "NameLetters.h"
#include "Omocodes.h"

namespace tessiora {

namespace {

using Part = CodeDifference::Part;

// Holds a part's zero-based start and its length. Parts covers characters 0 to 14 in order, so
// differences come in the code's order, at most six of them.
struct PartSpan
{
    Part part;
    std::size_t start;
    std::uint8_t length;
};

constexpr std::array<PartSpan, 6> Parts = {{
    {Part::Surname, 0, 3},
    {Part::FirstName, 3, 3},
    {Part::Year, 6, 2},
    {Part::Month, 8, 1},
    {Part::DayAndSex, 9, 2},
    {Part::Birthplace, 11, 4},
}};

// The day field as a number, and whether it is a woman's (day plus 40).
int dayField(std::string_view text)
{
    // Both texts come from plain codes, whose day field is two digits. "45" gives 45; with an
    // offset of 40 that is a woman born on the 5th.
    return (text[0] - '0') * 10 + (text[1] - '0');
}

bool isWoman(std::string_view dayText)
{
    return dayField(dayText) > codetables::WomanDayOffset;
}

int dayOf(std::string_view dayText)
{
    return dayField(dayText) % codetables::WomanDayOffset;
}

std::string_view label(const CodeDifference& difference)
{
    switch (difference.part) {
    case Part::Surname:
        return "cognome";
    case Part::FirstName:
        return "nome";
    case Part::Year:
        return "anno";
    case Part::Month:
        return "mese";
    case Part::DayAndSex: {
        // Day and sex are compared separately: "05" against "45" has the same day and a different
        // sex, so the label is "sesso".
        const bool day = dayOf(difference.dataText()) != dayOf(difference.codeText());
        const bool sex = isWoman(difference.dataText()) != isWoman(difference.codeText());
        return day && sex ? "giorno e sesso" : day ? "giorno" : "sesso";
    }
    case Part::Birthplace:
        return "luogo di nascita";
    }
    return {};
}

// What a part's characters mean, where they are not plain to read: the
// month's name, the sex that the day field carries.
std::string meaning(Part part, std::string_view text)
{
    if (part == Part::Month) {
        const int month = codetables::monthOfLetter(text.front());
        // A letter that names no month gives 0, and nothing is added.
        return month == 0 ? std::string() : " (" + std::string(codetables::monthName(month)) + ")";
    }
    if (part == Part::DayAndSex)
        return isWoman(text) ? " (F)" : " (M)";
    return {};
}

bool sameFirstFifteen(const FiscalCode& a, const FiscalCode& b)
{
    // The check character follows from the first fifteen: a valid code that
    // agrees with the data there agrees in all sixteen.
    constexpr std::size_t Compared = FiscalCode::Length - 1;
    return a.view().substr(0, Compared) == b.view().substr(0, Compared);
}

// Compares base, a valid code brought back to its person's plain code, with
// the code the data give.
void compare(const FiscalCode& base, Verification& verification)
{
    const FiscalCode& dataCode = verification.dataCode;
    if (sameFirstFifteen(base, dataCode)) {
        verification.outcome = Verification::Outcome::Match;
        return;
    }
    for (const PartSpan& span : Parts) {
        const std::string_view fromData = dataCode.view().substr(span.start, span.length);
        const std::string_view inCode = base.view().substr(span.start, span.length);
        if (fromData == inCode)
            continue;
        // There are six parts and six slots, so foundCount cannot run past the array.
        CodeDifference& difference = verification.found[verification.foundCount++];
        difference.part = span.part;
        difference.length = span.length;
        fromData.copy(difference.fromData.data(), span.length);
        inCode.copy(difference.inCode.data(), span.length);
    }
    // The first fifteen characters differ and the parts cover them all, so a mismatch always
    // carries at least one difference.
    verification.outcome = Verification::Outcome::Mismatch;
}

// The code is judged before the data.
Verification verifyPerson(std::string_view code, const Person& person, const Date* today)
{
    FiscalCode base;
    Verification verification;
    verification.codeFault = readBaseCode(code, base);
    if (verification.codeFault.kind == CodeFault::Kind::NotAPersonsCode) {
        verification.outcome = Verification::Outcome::NumericCode;
        return verification;
    }
    // Any other fault leaves the default outcome, InvalidCode, with codeFault saying why.
    if (verification.codeFault.kind != CodeFault::Kind::None)
        return verification;
    // Today is passed on only when the caller gave it, so only then is a birth date after it a
    // data fault.
    const ComposeResult composed = today != nullptr ? compose(person, *today) : compose(person);
    if (!composed.ok()) {
        verification.outcome = Verification::Outcome::InvalidData;
        verification.dataFault = composed.fault;
        return verification;
    }
    verification.dataCode = composed.code;
    compare(base, verification);
    if (verification.matches())
        return verification;
    // This is tried only after a mismatch; when it fails too, the differences stay those of the
    // code made the tax office's way.
    const ComposeResult older = composeWith(person, NameLetterRule::AccentedVowelsOnly);
    if (older.ok() && sameFirstFifteen(base, older.code)) {
        verification.outcome = Verification::Outcome::Match;
        verification.nameLetters = Verification::NameLetters::Unconverted;
        // A match has no differences to report.
        verification.foundCount = 0;
    }
    return verification;
}

} // namespace

Verification verify(std::string_view code, const Person& person)
{
    return verifyPerson(code, person, nullptr);
}

Verification verify(std::string_view code, const Person& person, const Date& today)
{
    return verifyPerson(code, person, &today);
}

std::string describe(const CodeDifference& difference)
{
    const std::string_view fromData = difference.dataText();
    const std::string_view inCode = difference.codeText();
    std::string text(label(difference));
    // For example: "sesso: dai dati 05 (M), nel codice 45 (F)".
    text.append(": dai dati ").append(fromData).append(meaning(difference.part, fromData));
    text.append(", nel codice ").append(inCode).append(meaning(difference.part, inCode));
    return text;
}

std::string_view describe(Verification::NameLetters nameLetters)
{
    if (nameLetters == Verification::NameLetters::Converted)
        return {};
    return "codice fatto alla vecchia maniera, senza convertire le lettere con segni diacritici";
}

} // namespace tessiora
