/*
 * Implements the omocodici subcommand. It parses one code and an optional --tutti flag, then
 * reduces the code to its base form through readBaseCode. It then prints each homonym code that
 * omocodes gives for the chosen range, one per line on standard output.
 */
#include "OmocodesCommand.h"

#include "Omocodes.h"
#include "OptionParser.h"

#include <cstdio>

namespace tessiora {

OmocodesCommand::OmocodesCommand(const Streams& streams)
    : Command(streams)
{}

std::string_view OmocodesCommand::usage() const
{
    return "codfisc omocodici [--tutti] CODICE\n"
           "    i sette codici che l'Agenzia delle Entrate dà agli omonimi, nel suo ordine\n"
           "    (cifra in posizione 15, poi 14, 13, 11, 10, 8, 7); con --tutti tutte le 127\n"
           "    varianti; un codice già cambiato per omocodia vale come il codice di base\n";
}

int OmocodesCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options({}, {"--tutti"});
    // A status from parseOptions, such as for --help or a bad option, ends the run with that
    // status.
    if (const auto status = parseOptions(options, arguments))
        return *status;
    if (options.positional().size() != 1)
        return usageError("omocodici vuole un codice");
    const std::string_view code = options.positional().front();
    FiscalCode base;
    // A code that is not a person's is reported in its own words; any other fault gets the «non
    // valido:» prefix.
    if (const CodeFault fault = readBaseCode(code, base); fault.kind == CodeFault::Kind::NotAPersonsCode)
        return failure(describe(fault));
    else if (fault.kind != CodeFault::Kind::None)
        return failure("non valido: " + describe(fault));
    const OmocodeRange range = options.has("--tutti") ? OmocodeRange::AllVariants : OmocodeRange::TaxOffice;
    for (const std::string& homonym : omocodes(base.view(), range))
        std::fprintf(m_io.out, "%s\n", homonym.c_str());
    return Success;
}

} // namespace tessiora
