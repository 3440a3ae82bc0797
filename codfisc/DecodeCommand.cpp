#include "DecodeCommand.h"

#include "CodeVerdict.h"
#include "LineBatch.h"
#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"

#include <cstdio>
#include <cstring>

namespace tessiora {

namespace {

// "d/MM/yy", as the extraction page shows a sound date.
void appendDate(const CodeFields& fields, std::string& out)
{
    const int day = fields.dayNumber;
    char text[8];
    std::size_t length = 0;
    if (day >= 10)
        text[length++] = static_cast<char>('0' + day / 10);
    text[length++] = static_cast<char>('0' + day % 10);
    text[length++] = '/';
    text[length++] = static_cast<char>('0' + fields.month / 10);
    text[length++] = static_cast<char>('0' + fields.month % 10);
    text[length++] = '/';
    text[length++] = fields.year[0];
    text[length++] = fields.year[1];
    out.append(text, length);
}

constexpr std::size_t CodeSlots = 26 * 1000;

// The slot of a letter and three digits, as a valid code's place holds them.
std::size_t slotOf(std::string_view place)
{
    return static_cast<std::size_t>(place[0] - 'A') * 1000 +
           static_cast<std::size_t>((place[1] - '0') * 100 + (place[2] - '0') * 10 + (place[3] - '0'));
}

} // namespace

DecodeCommand::DecodeCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_places(programPath)
{}

std::string_view DecodeCommand::usage() const
{
    return "codfisc decode [--archivio FILE] CODICE\n"
           "codfisc decode [--archivio FILE] < righe\n"
           "    un codice per riga; stampa data di nascita, sesso, codice catastale,\n"
           "    luogo di nascita, provincia ed esito\n";
}

bool DecodeCommand::appendPlace(const CodeFields& fields, std::string& out, const PlaceResolver* places)
{
    const Place* place = nullptr;
    if (fields.placeSound)
        place = places != nullptr ? places->knownPlaceOfCode(fields.cadastralCode())
                                  : m_places.placeOfCode(fields.cadastralCode());
    if (place != nullptr) {
        out.push_back('\t');
        out.append(place->name).push_back('\t');
        out.append(place->province);
        return true;
    }
    out.append("\t\t");
    // The code is read all the same; without the archive only the place's
    // name and province stay empty, and the user is told once.
    if (places == nullptr && m_places.unavailable()) {
        if (!m_warned) {
            std::fprintf(m_io.err, "codfisc: %s Luogo di nascita e provincia restano vuoti.\n",
                         m_places.error().c_str());
            m_warned = true;
        }
        return true;
    }
    return false;
}

bool DecodeCommand::decode(std::string_view code, std::string& out)
{
    return decode(code, out, nullptr);
}

bool DecodeCommand::decode(std::string_view code, std::string& out, const PlaceResolver* places)
{
    const CodeFields fields = readCode(code);
    bool placeKnown = true;
    if (hasCodeShape(fields)) {
        // Date and sex both come from the day field: shown only when the date is sound, as the window does.
        if (fields.dateSound) {
            appendDate(fields, out);
            out.push_back('\t');
            out.push_back(fields.sex);
        } else {
            out.push_back('\t');
        }
        out.push_back('\t');
        // Positions that do not hold a letter and three digits are no
        // cadastral code, and may hold anything down to a NUL.
        if (fields.placeSound)
            out.append(fields.cadastralCode());
        placeKnown = appendPlace(fields, out, places);
    } else {
        out.append("\t\t\t\t");
    }
    out.push_back('\t');
    appendVerdict(fields, placeKnown, out);
    return fields.valid();
}

int DecodeCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({"--archivio"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    const auto& positional = options.positional();
    if (positional.size() > 1)
        return usageError("decode vuole un solo codice");
    if (const auto status = useArchive(options, m_places))
        return *status;
    if (positional.empty())
        return runBulk();
    std::string out;
    const bool valid = decode(positional.front(), out);
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), m_io.out);
    return valid ? Success : Failure;
}

void DecodeCommand::prepareRows(const PlaceResolver& places)
{
    // Each valid line ends in its slot's text, so that it is written in
    // one copy instead of field by field. Codes of no known place share one.
    m_rowTexts.assign("\t\t\t");
    appendVerdict(CodeFault(), false, m_rowTexts);
    m_rowTexts.push_back('\n');
    const Row unknown{0, static_cast<std::uint32_t>(m_rowTexts.size())};
    m_rows.assign(CodeSlots, unknown);
    for (std::size_t slot = 0; slot < CodeSlots; ++slot) {
        const char code[4] = {static_cast<char>('A' + slot / 1000), static_cast<char>('0' + slot / 100 % 10),
                              static_cast<char>('0' + slot / 10 % 10), static_cast<char>('0' + slot % 10)};
        const Place* place = places.knownPlaceOfCode(std::string_view(code, 4));
        if (place == nullptr)
            continue;
        const std::size_t begin = m_rowTexts.size();
        m_rowTexts.append("\t").append(place->name).append("\t").append(place->province);
        m_rowTexts.push_back('\t');
        appendVerdict(CodeFault(), true, m_rowTexts);
        m_rowTexts.push_back('\n');
        m_rows[slot] = {static_cast<std::uint32_t>(begin),
                        static_cast<std::uint32_t>(m_rowTexts.size() - begin)};
    }
}

bool DecodeCommand::appendValid(std::string_view line, std::string& out) const
{
    // A valid code is letters and digits only (blanks around it aside), so
    // neither the UTF-8 check nor a conversion has anything to do.
    const CodeFields fields = readCode(line);
    if (!fields.valid() || fields.numeric)
        return false;
    const std::string_view place = fields.cadastralCode();
    const std::size_t slot = slotOf(place);
    const std::string_view rest =
        std::string_view(m_rowTexts).substr(m_rows[slot].begin, m_rows[slot].length);
    char row[320];
    if (line.size() + rest.size() > sizeof row - 24) {
        out.append(line);
        out.push_back('\t');
        appendDate(fields, out);
        out.append({'\t', fields.sex, '\t'});
        out.append(place);
        out.append(rest);
        return true;
    }
    char* end = row;
    std::memcpy(end, line.data(), line.size());
    end += line.size();
    *end++ = '\t';
    const int day = fields.dayNumber;
    if (day >= 10)
        *end++ = static_cast<char>('0' + day / 10);
    *end++ = static_cast<char>('0' + day % 10);
    *end++ = '/';
    *end++ = static_cast<char>('0' + fields.month / 10);
    *end++ = static_cast<char>('0' + fields.month % 10);
    *end++ = '/';
    *end++ = fields.year[0];
    *end++ = fields.year[1];
    *end++ = '\t';
    *end++ = fields.sex;
    *end++ = '\t';
    std::memcpy(end, place.data(), place.size());
    end += place.size();
    std::memcpy(end, rest.data(), rest.size());
    end += rest.size();
    out.append(row, static_cast<std::size_t>(end - row));
    return true;
}

void DecodeCommand::decodeLines(const LineBatch& batch, std::string& out, const PlaceResolver* places,
                                bool& allValid)
{
    bool valid = true;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (batch.tooLong(i)) {
            out.append("\t\t\t\t\t\tnon valido: riga troppo lunga");
            valid = false;
        } else {
            const std::string_view line = batch.line(i);
            if (places != nullptr && appendValid(line, out))
                continue;
            out.append(line).push_back('\t');
            valid = decode(line, out, places) && valid;
        }
        out.push_back('\n');
    }
    allValid = allValid && valid;
}

int DecodeCommand::runBulk()
{
    LineReader reader(m_io.in);
    OutputWriter writer(m_io.out);
    LineBatch batch;
    bool allValid = true;
    // A long input pays for reading the whole archive once, and then
    // decodes on two threads; a shorter one is decoded on one, without
    // reading the whole archive first.
    const PlaceResolver* places = nullptr;
    if (batch.fill(reader, BatchLines, 1) && !m_places.unavailable()) {
        places = m_places.readAll();
        if (places != nullptr)
            prepareRows(*places);
    }
    if (places == nullptr) {
        std::string out;
        while (batch.size() > 0) {
            out.clear();
            decodeLines(batch, out, nullptr, allValid);
            writer.write(out);
            batch.fill(reader, BatchLines, batch.firstNumber() + batch.size());
        }
        return finishBulk(reader, writer, allValid);
    }
    struct NoScratch
    {
    };
    allValid = workInTurns<NoScratch>(reader, writer, m_io.err, batch, BatchLines,
                                      [this, places](const LineBatch& own, NoScratch&, std::string& out,
                                                     std::string&,
                                                     bool& valid) { decodeLines(own, out, places, valid); });
    return finishBulk(reader, writer, allValid);
}

} // namespace tessiora
