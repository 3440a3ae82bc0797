#include "DecodeCommand.h"

#include "LineReader.h"
#include "OptionParser.h"
#include "OutputWriter.h"
#include "Utf8Check.h"
#include "Windows1252.h"

#include <cstdio>
#include <thread>
#include <vector>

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

} // namespace

// Lines copied out of the reader, so that another thread can work on them
// while the reader's buffer moves on.
struct DecodeCommand::Batch
{
    std::string text;
    std::vector<std::size_t> ends; // where each line ends in text
    std::vector<bool> tooLong;

    void clear()
    {
        text.clear();
        ends.clear();
        tooLong.clear();
    }
    void add(std::string_view line, bool lineTooLong)
    {
        text.append(line);
        ends.push_back(text.size());
        tooLong.push_back(lineTooLong);
    }
    std::size_t size() const { return ends.size(); }
    std::string_view line(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(begin, ends[i] - begin);
    }
};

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

void DecodeCommand::appendVerdict(const CodeFault& fault, bool placeKnown, std::string& out)
{
    if (fault.kind == CodeFault::Kind::None) {
        // The code's form is right whatever the archive says: scripts that
        // look for "valido" at the start keep working.
        out.append(placeKnown ? "\tvalido" : "\tvalido (luogo non in archivio)");
        return;
    }
    out.append("\tnon valido: ").append(describe(fault));
}

bool DecodeCommand::decode(std::string_view code, std::string& out)
{
    return decode(code, out, m_scratch, nullptr);
}

bool DecodeCommand::decode(std::string_view code, std::string& out, std::string& scratch,
                           const PlaceResolver* places)
{
    std::string_view text = code;
    if (!isAscii(code)) {
        if (const std::size_t bad = invalidUtf8Position(code); bad != 0) {
            CodeFault fault;
            fault.kind = CodeFault::Kind::InvalidUtf8;
            fault.position = static_cast<int>(bad);
            out.append("\t\t\t\t");
            appendVerdict(fault, true, out);
            return false;
        }
        scratch.clear();
        AppendUtf8AsWindows1252(code, scratch);
        text = scratch;
    }
    const CodeFields fields = readCode(text);
    bool placeKnown = true;
    if (fields.readable) {
        // Date and sex both come from the day field: shown only when the date is sound, as the window does.
        if (fields.dateSound) {
            appendDate(fields, out);
            out.push_back('\t');
            out.push_back(fields.sex);
        } else {
            out.push_back('\t');
        }
        out.push_back('\t');
        AppendWindows1252AsUtf8(fields.cadastralCode(), out);
        placeKnown = appendPlace(fields, out, places);
    } else {
        out.append("\t\t\t\t");
    }
    appendVerdict(fields.fault, placeKnown, out);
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
    std::fprintf(m_io.out, "%s\n", out.c_str());
    return valid ? Success : Failure;
}

void DecodeCommand::decodeLines(const Batch& batch, std::size_t first, std::size_t last, std::string& out,
                                const PlaceResolver* places, bool& allValid)
{
    // The text and the flag are kept on this thread's own stack and handed
    // back once: two threads writing objects that share a cache line (the
    // two halves' strings lie side by side) slow each other down many times over.
    bool valid = true;
    std::string text;
    text.swap(out);
    std::string scratch;
    for (std::size_t i = first; i < last; ++i) {
        if (batch.tooLong[i]) {
            text.append("\t\t\t\t\t\tnon valido: riga troppo lunga");
            valid = false;
        } else {
            const std::string_view line = batch.line(i);
            text.append(line).push_back('\t');
            valid = decode(line, text, scratch, places) && valid;
        }
        text.push_back('\n');
    }
    out.swap(text);
    allValid = allValid && valid;
}

int DecodeCommand::runBulk()
{
    LineReader reader(m_io.in);
    OutputWriter writer(m_io.out);
    Batch batch;
    std::string firstHalf;
    std::string secondHalf;
    const PlaceResolver* places = nullptr;
    bool allValid = true;
    std::string_view line;
    bool tooLong = false;
    for (;;) {
        batch.clear();
        while (batch.size() < BatchLines && reader.next(line, tooLong))
            batch.add(line, tooLong);
        if (batch.size() == 0)
            break;
        // A long input pays for reading the whole archive once, and then
        // decodes on two threads, each half a batch; the halves are written
        // in their order.
        if (places == nullptr && batch.size() == BatchLines && !m_places.unavailable())
            places = m_places.readAll();
        if (places == nullptr) {
            firstHalf.clear();
            decodeLines(batch, 0, batch.size(), firstHalf, nullptr, allValid);
            writer.write(firstHalf);
            continue;
        }
        const std::size_t middle = batch.size() / 2;
        bool secondValid = true;
        firstHalf.clear();
        secondHalf.clear();
        std::thread second(
            [&] { decodeLines(batch, middle, batch.size(), secondHalf, places, secondValid); });
        decodeLines(batch, 0, middle, firstHalf, places, allValid);
        second.join();
        allValid = allValid && secondValid;
        writer.write(firstHalf);
        writer.write(secondHalf);
    }
    return finishBulk(reader, writer, allValid);
}

} // namespace tessiora
