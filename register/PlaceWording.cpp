/*
 * Turns the resolver's answers and a place's validity dates into the Italian sentences the front
 * ends show. answer() picks a sentence by the answer's kind, quotes the trimmed typed text in «»,
 * and lists suggestions or candidates through appendCandidates. appendCandidates uses label()
 * unless two candidates share one label, in which case it adds the code and dates. lifetime()
 * compares the birth date with the dates DateText reads from the record and speaks only when birth
 * falls outside them.
 */
#include "PlaceWording.h"

#include "DateText.h"

#include <algorithm>

namespace tessiora {

namespace {

// Drops blanks and tabs at both ends, and gives an empty view for an all-blank text: "  Roma\t"
// has first at 2 and last non-blank at 5, so it yields 4 characters, "Roma".
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Returns out so callers can chain further appends onto the quoted text.
std::string& appendQuoted(std::string& out, std::string_view text)
{
    return out.append("«").append(text).append("»");
}

} // namespace

std::string PlaceWording::label(const Place& place)
{
    // A foreign place shows "estero" instead of its province.
    return place.name + " (" + (place.isForeign() ? std::string("estero") : place.province) + ")";
}

void PlaceWording::appendCandidates(const std::vector<const Place*>& candidates, std::string& out)
{
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Place& candidate = *candidates[i];
        const std::string own = label(candidate);
        // Each label is compared with every candidate, itself included, so a count above 1 means
        // some other candidate reads the same; with two "X (AA)" and one "Y (BB)", both X entries
        // get code and dates while Y stays plain.
        const bool shared = std::count_if(candidates.begin(), candidates.end(),
                                          [&](const Place* c) { return label(*c) == own; }) > 1;
        if (i > 0)
            out.append(", ");
        if (!shared) {
            out.append(own);
            continue;
        }
        // Same name, same province: a place and its successor, told apart
        // by code and dates.
        out.append(candidate.name)
            .append(" (")
            .append(candidate.province)
            .append(", ")
            .append(candidate.code);
        // Each date is written only when the record has it, so a place still in existence has no "
        // al " part.
        if (!candidate.validFrom.empty())
            out.append(", dal ").append(DateText::formatIso(candidate.validFrom));
        if (!candidate.validTo.empty())
            out.append(" al ").append(DateText::formatIso(candidate.validTo));
        out.append(")");
    }
}

std::string PlaceWording::answer(const PlaceResolver::Answer& answer, std::string_view typed,
                                 const PlaceArchiveError& error)
{
    using Kind = PlaceResolver::Answer::Kind;
    // The trimmed text is what is quoted and tested; blanks around typed never show in a sentence.
    const std::string_view text = trimmed(typed);
    std::string out;
    switch (answer.kind) {
    case Kind::Found:
        // A found answer without a place falls back to the text as typed.
        return answer.place != nullptr ? label(*answer.place) : std::string(text);
    case Kind::Unknown:
        if (text.empty())
            return "luogo di nascita mancante";
        // A text shaped like a cadastral code gets its own sentence and never the name
        // suggestions.
        if (isCadastralCode(text)) {
            out.append("codice catastale ");
            appendQuoted(out, text).append(" non presente nell'archivio dei comuni");
            return out;
        }
        out.append("luogo di nascita sconosciuto: ");
        appendQuoted(out, text).append(" (né un comune né uno stato estero dell'archivio)");
        if (!answer.suggestions.empty()) {
            out.append("; forse: ");
            appendCandidates(answer.suggestions, out);
        }
        return out;
    case Kind::Ambiguous:
        out.append("luogo di nascita ambiguo: ");
        appendQuoted(out, text).append(" può essere ");
        appendCandidates(answer.candidates, out);
        out.append("; indicare la provincia tra parentesi o il codice catastale");
        return out;
    case Kind::NameTooLong:
        return "nome del luogo di nascita troppo lungo (più di " +
               std::to_string(PlaceResolver::MaxNameLength) + " byte)";
    case Kind::Failed:
        // Failed leaves the switch and shares the closing sentence, which adds the archive error's
        // description.
        break;
    }
    out.append("impossibile cercare il luogo di nascita ");
    appendQuoted(out, text).append(": ").append(describe(error));
    return out;
}

std::string PlaceWording::lifetime(const Place& place, const Date& birth)
{
    // Checked first, so a place valid on the birth day always gives the empty string.
    if (place.existedOn(birth))
        return {};
    const bool foreign = place.isForeign();
    const std::string named = label(place);
    // validTo is the first day on which the place no longer exists.
    const DateText::Reading until = DateText::read(place.validTo);
    // A birth on or after validTo means the place had already ended: for a birth exactly on that
    // day the warning is given, since validTo is itself a day without the place.
    if (until.ok() && !(birth < until.date)) {
        return named + (foreign ? " è cessato il " : " è stato soppresso il ") +
               DateText::format(until.date) +
               ": per chi è nato da quel giorno in poi il luogo di nascita è " +
               (foreign ? "lo stato che lo ha sostituito" : "il comune che lo ha sostituito") +
               ". Controllare il luogo di nascita.";
    }
    const DateText::Reading from = DateText::read(place.validFrom);
    // The start is tested only when the end check did not fire; a record whose dates do not parse,
    // or a birth inside them, reaches the empty return. until.ok() picks the past tense for a
    // place that has ended.
    if (from.ok() && birth < from.date) {
        return named + (until.ok() ? " è esistito dal " : " esiste dal ") + DateText::format(from.date) +
               ": per chi è nato prima di quel giorno il luogo di nascita è quello di allora. Controllare il "
               "luogo di nascita.";
    }
    return {};
}

} // namespace tessiora
