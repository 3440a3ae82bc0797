#include <tessiora/CodeReader.h>
#include <tessiora/Composer.h>
#include <tessiora/Omocodes.h>
#include <tessiora/Verification.h>

#include <iostream>

int main()
{
    using namespace tessiora;

    // Compose: the person in, the code or a fault out.
    const Person mario = {"Rossi", "Mario", {1980, 1, 1}, Sex::Male, "H501"};
    const ComposeResult composed = compose(mario);
    std::cout << (composed.ok() ? composed.code.view() : describe(composed.fault)) << '\n';

    // Read: what the positions hold, or why the text is not a valid code.
    const CodeFields fields = readCode("RSSMRA80A01H501X");
    std::cout << (fields.valid() ? "valido" : describe(fields.fault)) << '\n';

    // Verify: does a code belong to a person? A homonym's code does too.
    for (const char* code : {"RSSMRA80A01H50MM", "RSSMRA80A41H501Y"}) {
        const Verification verification = verify(code, mario);
        std::cout << code << (verification.matches() ? " corrisponde" : " non corrisponde");
        for (const CodeDifference& difference : verification.differences())
            std::cout << "; " << describe(difference);
        std::cout << '\n';
    }

    // Omocodes: the codes the tax office gives to Mario's homonyms, in its order.
    for (const std::string& homonym : omocodes(composed.code.view()))
        std::cout << homonym << '\n';
}
