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

VerifyVerdict appendVerification(std::string_view code, const Person* person, std::string& out)
{
    if (person == nullptr) {
        // A code that is not valid is answered as such, whatever the data.
        FiscalCode base;
        if (const CodeFault fault = readBaseCode(code, base); fault.kind != CodeFault::Kind::None) {
            appendVerdict(fault, true, out);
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
    if (verification.outcome == Verification::Outcome::InvalidCode) {
        appendVerdict(verification.codeFault, true, out);
        return VerifyVerdict::Mismatch;
    }
    out.append("non corrisponde");
    for (const CodeDifference& difference : verification.differences())
        out.append("\t").append(describe(difference));
    return VerifyVerdict::Mismatch;
}

} // namespace tessiora
