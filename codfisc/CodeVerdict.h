#pragma once

// The words codfisc and the database functions give a code: decode's
// verdict and verifica's answer. Texts are UTF-8.

#include "CodeFault.h"
#include "CodeReader.h"
#include "Composer.h"
#include "Person.h"

#include <string>
#include <string_view>

namespace tessiora {

// Whether the text has a code's shape, sixteen characters without blanks,
// so that its positions mean what the layout says: only then are date, sex
// and place read out of it.
bool hasCodeShape(const CodeFields& fields);

// "valido", "valido (luogo non in archivio)" or "non valido: " and the reason.
void appendVerdict(const CodeFault& fault, bool placeKnown, std::string& out);
// The same for a code read whole: a valid 11-digit code is "valido (codice numerico)".
void appendVerdict(const CodeFields& fields, bool placeKnown, std::string& out);

enum class VerifyVerdict : unsigned char
{
    Match,
    Mismatch,   // the differences, or an invalid code's verdict
    InvalidData // the data give no code, and the code itself is valid
};
// Compares code (UTF-8) with person, whose data were read and checked, or
// null when the data give no code; appends "corrisponde" (and how the names'
// letters were read, when it matters), "non valido: " and the reason, or
// "non corrisponde" and each difference after a tab. Nothing is appended for
// InvalidData: the reason the data give no code is the caller's.
VerifyVerdict appendVerification(std::string_view code, const Person* person, std::string& out);

} // namespace tessiora
