#include "CodeVerdict.h"

#include "Omocodes.h"
#include "Verification.h"

namespace tessiora {

// A shorter or longer text has lost or gained a character somewhere, and
// any field read from it could be another field's.
bool hasCodeShape(const CodeFields& fields)
{
    using Kind = CodeFault::Kind;
    switch (fields.fault.kind) {
    case Kind::Empty:
    case Kind::InvalidUtf8:
    case Kind::ContainsBlank:
    case Kind::WrongLength:
        return false;
    default:
        return fields.readable;
    }
}

void appendVerdict(const CodeFault& fault, bool placeKnown, std::string& out)
{
    if (fault.kind == CodeFault::Kind::None) {
        // The code's form is right whatever the archive says: scripts that
        // look for "valido" at the start keep working.
        out.append(placeKnown ? "valido" : "valido (luogo non in archivio)");
        return;
    }
    out.append("non valido: ").append(describe(fault));
}

void appendVerdict(const CodeFields& fields, bool placeKnown, std::string& out)
{
    if (fields.numeric && fields.valid()) {
        out.append("valido (codice numerico)");
        return;
    }
    appendVerdict(fields.fault, placeKnown, out);
}

namespace {

// A valid 11-digit code is not wrong, only of no person: it says so in its own words.
void appendInvalidCode(const CodeFault& fault, std::string& out)
{
    if (fault.kind == CodeFault::Kind::NotAPersonsCode)
        out.append("non confrontabile: ").append(describe(fault));
    else
        appendVerdict(fault, true, out);
}

} // namespace

VerifyVerdict appendVerification(std::string_view code, const Person* person, std::string& out)
{
    if (person == nullptr) {
        // A code that is not valid is answered as such, whatever the data.
        FiscalCode base;
        if (const CodeFault fault = readBaseCode(code, base); fault.kind != CodeFault::Kind::None) {
            appendInvalidCode(fault, out);
            return VerifyVerdict::Mismatch;
        }
        return VerifyVerdict::InvalidData;
    }
    // The person's birth date was checked against today as the data were read.
    const Verification verification = verify(code, *person);
    if (verification.matches()) {
        out.append("corrisponde");
        if (const std::string_view way = describe(verification.nameLetters); !way.empty())
            out.append(" (").append(way).append(")");
        return VerifyVerdict::Match;
    }
    if (verification.outcome == Verification::Outcome::InvalidCode ||
        verification.outcome == Verification::Outcome::NumericCode) {
        appendInvalidCode(verification.codeFault, out);
        return VerifyVerdict::Mismatch;
    }
    out.append("non corrisponde");
    for (const CodeDifference& difference : verification.differences())
        out.append("\t").append(describe(difference));
    return VerifyVerdict::Mismatch;
}

} // namespace tessiora
