#include <tessiora/CodFiscImpl.h>
#include <tessiora/CodeReader.h>
#include <tessiora/Omocodes.h>
#include <tessiora/Windows1252.h>

#include <iostream>

int main()
{
    tessiora::ComposerState person;
    person.SurnameText = "Rossi";
    person.FirstNameText = "Mario";
    person.YearText = "1980";
    person.MonthNumber = 1;
    person.DayNumber = 1;
    person.IsMale = true;
    person.PlaceText = "Roma H501 RM";
    tessiora::ComposeFiscalCode(person);
    std::cout << person.CodeText.view().substr(0, 16) << '\n';

    const tessiora::CodeReading reading = tessiora::ReadFiscalCode("RSSMRA80A01H501X");
    std::cout << (reading.valid ? "valido" : tessiora::Windows1252ToUtf8(reading.reason)) << '\n';

    for (const std::string& homonym : tessiora::omocodes("RSSMRA80A01H501U"))
        std::cout << homonym << '\n';
}
