#include "DecodeCommand.h"

#include "LineReader.h"
#include "OutputWriter.h"
#include "Windows1252.h"

#include <cstdio>

namespace tessiora {

std::string_view DecodeCommand::usage() const
{
    return "codfisc decode CODICE\n"
           "codfisc decode < righe\n"
           "    un codice per riga; stampa data di nascita, sesso, codice catastale ed esito\n";
}

bool DecodeCommand::decode(std::string_view code, std::string& out)
{
    m_scratch.clear();
    AppendUtf8AsWindows1252(code, m_scratch);
    ReadFiscalCode(m_scratch, m_reading);
    if (m_reading.readable) {
        AppendWindows1252AsUtf8(m_reading.dateText, out);
        out.append("\t").push_back(m_reading.sex);
        out.append("\t");
        AppendWindows1252AsUtf8(m_reading.cadastralCode, out);
    } else {
        out.append("\t\t");
    }
    if (m_reading.valid) {
        out.append("\tvalido");
    } else {
        out.append("\tnon valido: ");
        AppendWindows1252AsUtf8(m_reading.reason, out);
    }
    return m_reading.valid;
}

int DecodeCommand::run(std::span<const std::string_view> arguments)
{
    if (arguments.empty())
        return runBulk();
    if (arguments.size() != 1) {
        std::fprintf(stderr, "codfisc: decode vuole un solo codice\nUso:\n%.*s",
                     static_cast<int>(usage().size()), usage().data());
        return UsageError;
    }
    std::string out;
    const bool valid = decode(arguments.front(), out);
    std::printf("%s\n", out.c_str());
    return valid ? Success : Failure;
}

int DecodeCommand::runBulk()
{
    LineReader reader(stdin);
    OutputWriter writer(stdout);
    std::string_view line;
    bool tooLong = false;
    bool allValid = true;
    while (reader.next(line, tooLong)) {
        std::string& out = writer.buffer();
        if (tooLong) {
            out.append("\t\t\t\tnon valido: riga troppo lunga");
            allValid = false;
        } else {
            out.append(line).push_back('\t');
            allValid = decode(line, out) && allValid;
        }
        writer.endLine();
    }
    const bool written = writer.flush();
    if (reader.failed() || !written) {
        std::fputs("codfisc: errore di lettura o di scrittura\n", stderr);
        return Failure;
    }
    return allValid ? Success : Failure;
}

} // namespace tessiora
