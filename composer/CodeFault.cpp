/*
 * Turns a CodeFault into its Italian sentence: describe switches on the fault's kind and reads
 * only the fields that kind fills, with small helpers that quote a character in guillemets, name a
 * position and pad an office number to three digits. Kind::None, and any value outside the
 * enumeration, give an empty text.
 */
#include "CodeFault.h"

#include "CodeTables.h"
#include "Utf8Check.h"

#include <array>
#include <string_view>

namespace tessiora {

namespace {

std::string quoted(std::string_view text)
{
    return std::string("«").append(text).append("»");
}

std::string quoted(char32_t ch)
{
    // C0 and C1 control characters (below 0x20, and 0x7F to 0x9F) are named rather than quoted, so
    // nothing invisible lands in the message.
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0))
        return "un carattere di controllo";
    std::string text;
    // Other characters are written back as UTF-8, so a character beyond ASCII found in a code
    // appears as it stood.
    appendUtf8(ch, text);
    return quoted(text);
}

std::string atPosition(const CodeFault& fault)
{
    return "in posizione " + std::to_string(fault.position);
}

std::string threeDigits(int number)
{
    std::string text = std::to_string(number);
    // Pads to three digits: 7 gives "007", 120 stays "120", and a longer number is kept whole.
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

} // namespace

std::string describe(const CodeFault& fault)
{
    using Kind = CodeFault::Kind;
    switch (fault.kind) {
    case Kind::None:
        return {};
    case Kind::Empty:
        return "codice vuoto";
    case Kind::InvalidUtf8:
        return "il codice non è testo UTF-8 valido (byte " + std::to_string(fault.position) + ")";
    case Kind::ContainsBlank:
        return "il codice contiene spazi";
    case Kind::WrongLength:
        // Singular only for a count of 1: "1 carattere", otherwise "caratteri".
        return "il codice ha " + std::to_string(fault.count) +
               (fault.count == 1 ? " carattere" : " caratteri") + " invece di 16";
    case Kind::LetterExpected:
        return atPosition(fault) + " ci vuole una lettera, non " + quoted(fault.found);
    case Kind::DigitExpected:
        return atPosition(fault) + " ci vuole una cifra (o una lettera da L a V per omocodia), non " +
               quoted(fault.found);
    case Kind::MonthLetterExpected:
        return atPosition(fault) + " ci vuole la lettera del mese (A B C D E H L M P R S T), non " +
               quoted(fault.found);
    case Kind::DayOutOfRange:
        // Both bytes of text are quoted as they stood at positions 10 and 11, for example «9X».
        return "giorno " + quoted(std::string_view(fault.text.data(), fault.text.size())) +
               " non valido (ammessi da 01 a 31 e da 41 a 71)";
    case Kind::DayNotInMonth:
        // A month outside 1..12 leaves the month name out of the sentence.
        if (fault.month < 1 || fault.month > 12)
            return "il giorno " + std::to_string(fault.count) + " non esiste";
        return "il giorno " + std::to_string(fault.count) + " non esiste in " +
               std::string(codetables::monthName(fault.month));
    case Kind::NoLeapDay:
        return "il 29 febbraio non esiste in un anno che finisce per " +
               std::string(fault.text.data(), fault.text.size());
    case Kind::WrongCheckCharacter:
        // expected is a single byte, widened so that the same char32_t quoting applies.
        return "carattere di controllo " + quoted(fault.found) + " errato: dovrebbe essere " +
               quoted(static_cast<char32_t>(fault.expected));
    case Kind::NumericDigitExpected:
        return atPosition(fault) + " ci vuole una cifra, non " + quoted(fault.found);
    case Kind::WrongDigitCount:
        return "il codice numerico ha " + std::to_string(fault.count) +
               (fault.count == 1 ? " cifra" : " cifre") + " invece di 11";
    case Kind::OfficeNotIssued:
        return "codice ufficio " + threeDigits(fault.count) +
               " inesistente (gli uffici sono da 001 a 100, 120, 121, 888 e 999)";
    case Kind::WrongCheckDigit:
        return "cifra di controllo " + quoted(fault.found) + " errata: dovrebbe essere " +
               quoted(static_cast<char32_t>(fault.expected));
    case Kind::NotAPersonsCode:
        return "un codice numerico (società, ente o codice provvisorio) non riporta i dati di una persona";
    }
    // Reached only for a kind value outside the enumeration.
    return {};
}

} // namespace tessiora
