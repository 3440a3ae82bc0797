#pragma once

// What the database functions answer, engine by engine the same: each
// engine's layer only converts its values to and from these. Texts are
// UTF-8; an object serves one thread at a time.

#include "PersonEncoder.h"
#include "PlaceAnswers.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessiora {

class SqlFunctions
{
public:
    static constexpr std::size_t PersonFields = PersonEncoder::FieldCount;

    // installedArchive: the archive that comes with the engine's module,
    // used when neither setArchive nor TESSIORA_ARCHIVIO names one.
    explicit SqlFunctions(std::string installedArchive);
    SqlFunctions(const SqlFunctions&) = delete;
    SqlFunctions& operator=(const SqlFunctions&) = delete;

    // The archive a session names; an empty path goes back to the usual search.
    void setArchive(std::string_view path);

    // codice_fiscale and codice_fiscale_errore: surname, first name, sex,
    // AAAA-MM-GG and birthplace. The code, or false with the reason, in out.
    bool fiscalCode(std::span<const std::string_view, PersonFields> person, std::string& out);

    // cf_valido: the code's form and check character, the archive aside.
    static bool isValid(std::string_view code);
    // cf_esito: the verdict codfisc decode gives.
    void verdict(std::string_view code, std::string& out);

    // What codfisc decode reads out of a code; a field it leaves empty is absent.
    struct Reading
    {
        bool hasDate = false; // the date exists; the sex comes with it
        Date birthDate;
        char sex = '\0';
        std::string cadastralCode;    // empty when the code is too short to hold one
        const Place* place = nullptr; // when the archive knows the code's place
    };
    // The reading of code; place is looked up only when wantPlace.
    Reading read(std::string_view code, bool wantPlace);

    // cf_verifica: "corrisponde", the differences, or an invalid code's
    // verdict in out; false, with out untouched, when the data give no code.
    bool verification(std::string_view code, std::span<const std::string_view, PersonFields> person,
                      std::string& out);

    // cf_omocodici: the seven codes of the homonyms; none for an invalid code.
    static std::vector<std::string> homonyms(std::string_view code);

    // The year of a code's two digits: the latest century that does not
    // put the birth after today.
    static int birthYear(int twoDigits, int month, int day, const Date& today);

private:
    std::string m_installedArchive;
    std::unique_ptr<PlaceAnswers> m_places;
    std::unique_ptr<PersonEncoder> m_encoder;
    Date m_today;
    // Reused from row to row: a code is one byte too long for a string's own buffer.
    std::string m_code;
    std::string m_reason;
    std::string m_answer;
};

// "AAAA-MM-GG", the form every engine reads as a date.
std::string isoDate(const Date& date);

} // namespace tessiora
