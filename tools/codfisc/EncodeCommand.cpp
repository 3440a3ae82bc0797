#include "EncodeCommand.h"

#include "CodFiscImpl.h"

#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "TabFields.h"
#include "Windows1252.h"

#include <array>
#include <cstdio>

namespace tessiora {

namespace {

constexpr std::size_t CodeLength = 16;

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool isLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

struct Date
{
    int year = 0;
    int month = 0;
    int day = 0;
};

// YYYY-MM-DD, a day that exists in the Gregorian calendar, year 1 or later.
bool parseDate(std::string_view text, Date& date)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int* const parts[] = {&date.year, &date.month, &date.day};
    constexpr std::array<std::size_t, 3> starts = {0, 5, 8};
    constexpr std::array<std::size_t, 3> lengths = {4, 2, 2};
    for (std::size_t p = 0; p < starts.size(); ++p) {
        *parts[p] = 0;
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (!isDigit(text[i]))
                return false;
            *parts[p] = *parts[p] * 10 + (text[i] - '0');
        }
    }
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.month, date.year);
}

bool isCadastralCode(std::string_view text)
{
    return text.size() == 4 && isLetter(text[0]) && isDigit(text[1]) && isDigit(text[2]) && isDigit(text[3]);
}

void appendQuoted(std::string_view utf8, std::string& out)
{
    out.append("«").append(utf8).append("»");
}

} // namespace

EncodeCommand::EncodeCommand(QtSession& session, const Streams& streams)
    : Command(streams)
    , m_places(session)
{}

std::string_view EncodeCommand::usage() const
{
    return "codfisc encode [--archivio FILE] COGNOME NOME SESSO DATA LUOGO\n"
           "    SESSO M o F, DATA AAAA-MM-GG, LUOGO codice catastale (H501) o nome del comune\n"
           "    o dello stato estero, con la provincia tra parentesi se il nome è di più\n"
           "    comuni (\"Castro (LE)\")\n"
           "codfisc encode [--archivio FILE] < righe\n"
           "    una persona per riga, i cinque campi separati da tabulazioni\n";
}

bool EncodeCommand::encode(std::span<const std::string_view, FieldCount> fields, std::string& out)
{
    const std::string_view sex = fields[2];
    const bool male = sex == "M" || sex == "m";
    if (!male && sex != "F" && sex != "f") {
        out.append("sesso non valido: ");
        appendQuoted(sex, out);
        out.append(" (M o F)");
        return false;
    }
    Date date;
    if (!parseDate(fields[3], date)) {
        out.append("data di nascita non valida: ");
        appendQuoted(fields[3], out);
        out.append(" (AAAA-MM-GG)");
        return false;
    }
    // A cadastral code is taken as it stands, without the database.
    m_placeCode.clear();
    if (isCadastralCode(fields[4])) {
        m_placeCode.assign(fields[4]);
    } else if (!m_places.resolveName(fields[4], fields[3], m_placeCode)) {
        out.append(m_placeCode);
        return false;
    }

    m_scratch.clear();
    AppendUtf8AsWindows1252(fields[0], m_scratch);
    m_state.SurnameText = m_scratch;
    m_scratch.clear();
    AppendUtf8AsWindows1252(fields[1], m_scratch);
    m_state.FirstNameText = m_scratch;
    m_state.YearText = fields[3].substr(0, 4);
    m_state.MonthNumber = date.month;
    m_state.DayNumber = date.day;
    m_state.IsMale = male;
    // The place text as the window builds it, with no place name or province.
    m_scratch.clear();
    m_scratch.push_back(' ');
    m_scratch.append(m_placeCode).push_back(' ');
    m_state.PlaceText = m_scratch;
    ComposeFiscalCode(m_state);

    const std::string_view code = m_state.CodeText.view();
    if (code.size() < CodeLength) {
        if (m_state.SurnameText.length() < 2)
            out.append("il cognome deve avere almeno due caratteri");
        else if (m_state.FirstNameText.length() < 2)
            out.append("il nome deve avere almeno due caratteri");
        else
            out.append("codice incompleto: controllare i dati");
        return false;
    }
    AppendWindows1252AsUtf8(code.substr(0, CodeLength), out);
    return true;
}

int EncodeCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    if (!positional.empty() && positional.size() != FieldCount)
        return usageError("encode vuole cinque argomenti");
    if (options.has("--archivio") && !m_places.openFile(options.value("--archivio")))
        return failure(m_places.error());
    if (positional.empty())
        return runBulk();
    std::string out;
    const bool ok = encode(std::span<const std::string_view, FieldCount>(positional.data(), FieldCount), out);
    std::fprintf(ok ? m_io.out : m_io.err, "%s%s\n", ok ? "" : "codfisc: ", out.c_str());
    return ok ? Success : Failure;
}

int EncodeCommand::runBulk()
{
    LineReader reader(m_io.in);
    OutputWriter writer(m_io.out);
    std::array<std::string_view, FieldCount> fields;
    std::string_view line;
    bool tooLong = false;
    bool allGood = true;
    while (reader.next(line, tooLong)) {
        std::string& out = writer.buffer();
        if (tooLong) {
            out.append("\tERRORE: riga troppo lunga");
            allGood = false;
            writer.endLine();
            continue;
        }
        out.append(line).push_back('\t');
        const std::size_t count = splitTabFields(line, fields);
        if (count != FieldCount) {
            out.append("ERRORE: servono 5 campi separati da tabulazioni, trovati ")
                .append(std::to_string(count));
            allGood = false;
        } else {
            const std::size_t resultStart = out.size();
            if (!encode(fields, out)) {
                out.insert(resultStart, "ERRORE: ");
                allGood = false;
            }
        }
        writer.endLine();
    }
    return finishBulk(reader, writer, allGood);
}

} // namespace tessiora
