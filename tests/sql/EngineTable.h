#pragma once

// One table of people and codes that every engine must answer as codfisc
// does: the people of people.tsv, and rows that are wrong in one way each.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessiora {

struct TableRow
{
    std::string surname, firstName, sex, birthDate, place, code;
};

// The columns every engine's query gives, in this order, all as text.
enum Column : std::size_t
{
    CodiceFiscale,
    CodiceFiscaleErrore,
    CfValido, // "vero" or "falso"
    CfEsito,
    CfDataNascita, // AAAA-MM-GG
    CfSesso,
    CfLuogo,
    CfComune,
    CfProvincia,
    CfVerifica,
    CfOmocodici, // the codes separated by blanks
    ColumnCount
};
using Answer = std::optional<std::string>;
using AnswerRow = std::array<Answer, ColumnCount>;

std::vector<TableRow> engineTable();

// What codfisc (encode, decode, verifica, omocodici) answers for each row.
std::vector<AnswerRow> codfiscAnswers(const std::vector<TableRow>& rows);

// The query over table t (cognome, nome, sesso, data, luogo, cf, n) that
// gives the columns above in the order of n. Each engine words three of
// them its own way: X stands for the function's call.
struct Dialect
{
    std::string validAsText;
    std::string dateAsText;
    std::string homonymsAsText;
};
std::string answersQuery(const Dialect& dialect);

// Checks an engine's answers against codfisc's, cell by cell.
void expectSameAnswers(const std::vector<TableRow>& rows, const std::vector<AnswerRow>& engine,
                       const std::vector<AnswerRow>& codfisc);

} // namespace tessiora
