#include "Verification.h"

#include "CodeTables.h"
#include "Omocodes.h"

namespace tessiora {

namespace {

using Part = CodeDifference::Part;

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

std::string_view label(Part part)
{
    switch (part) {
    case Part::Surname:
        return "cognome";
    case Part::FirstName:
        return "nome";
    case Part::Year:
        return "anno";
    case Part::Month:
        return "mese";
    case Part::DayAndSex:
        return "giorno e sesso";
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
        return month == 0 ? std::string() : " (" + std::string(codetables::monthName(month)) + ")";
    }
    if (part == Part::DayAndSex)
        return text.front() >= '4' ? " (F)" : " (M)";
    return {};
}

// Compares base, a valid code brought back to its person's plain code, with dataCode.
Verification compare(const FiscalCode& base, const FiscalCode& dataCode)
{
    Verification verification;
    // The check character follows from the first fifteen: a valid code that
    // agrees with the data there agrees in all sixteen.
    constexpr std::size_t Compared = FiscalCode::Length - 1;
    if (dataCode.view().substr(0, Compared) == base.view().substr(0, Compared)) {
        verification.outcome = Verification::Outcome::Match;
        return verification;
    }
    for (const PartSpan& span : Parts) {
        const std::string_view fromData = dataCode.view().substr(span.start, span.length);
        const std::string_view inCode = base.view().substr(span.start, span.length);
        if (fromData == inCode)
            continue;
        CodeDifference& difference = verification.found[verification.foundCount++];
        difference.part = span.part;
        difference.length = span.length;
        fromData.copy(difference.fromData.data(), span.length);
        inCode.copy(difference.inCode.data(), span.length);
    }
    verification.outcome =
        verification.foundCount == 0 ? Verification::Outcome::Match : Verification::Outcome::Mismatch;
    return verification;
}

// The code is judged before the data.
template <typename ComposeData>
Verification verifyWith(std::string_view code, ComposeData composeData)
{
    FiscalCode base;
    Verification verification;
    verification.codeFault = readBaseCode(code, base);
    if (verification.codeFault.kind != CodeFault::Kind::None)
        return verification;
    const ComposeResult composed = composeData();
    if (!composed.ok()) {
        verification.outcome = Verification::Outcome::InvalidData;
        verification.dataFault = composed.fault;
        return verification;
    }
    return compare(base, composed.code);
}

} // namespace

Verification verify(std::string_view code, const FiscalCode& dataCode)
{
    return verifyWith(code, [&dataCode] { return ComposeResult{dataCode, {}}; });
}

Verification verify(std::string_view code, const Person& person)
{
    return verifyWith(code, [&person] { return compose(person); });
}

Verification verify(std::string_view code, const Person& person, const Date& today)
{
    return verifyWith(code, [&person, &today] { return compose(person, today); });
}

std::string describe(const CodeDifference& difference)
{
    const std::string_view fromData = difference.dataText();
    const std::string_view inCode = difference.codeText();
    std::string text(label(difference.part));
    text.append(": dai dati ").append(fromData).append(meaning(difference.part, fromData));
    text.append(", nel codice ").append(inCode).append(meaning(difference.part, inCode));
    return text;
}

} // namespace tessiora
