// The arguments of the generation batch: a WAD name and a letter that the check accepts cannot
// change what the batch does: it keeps its six lines, and its first line calls the tool with
// exactly these two arguments.

#include "FuzzSupport.h"
#include "soundtable/Batch.h"

#include <string>
#include <vector>

using namespace bruitel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 2);
    const std::string& wadName = parts[0];
    const std::string& letter = parts[1];
    if (CheckBatchArguments(wadName, letter) != BatchArgumentsCheck::Ok)
        return 0;

    FUZZ_CHECK(!letter.empty() && !wadName.empty());
    for (const std::string* argument : {&wadName, &letter})
        for (const char c : *argument) {
            const auto u = static_cast<unsigned char>(c);
            FUZZ_CHECK(u >= 0x20);
            FUZZ_CHECK(std::string_view(" \t&|<>^%\"/\\").find(c) == std::string_view::npos);
        }

    const std::string text = GenerationBatchText(wadName, letter);
    const std::string expected = "pcwadsfx " + wadName + " " + letter +
                                 "\r\ncopy *.sam ..\\..\\graphics\\wads\r\n"
                                 "copy *.sfx ..\\..\\graphics\\wads\r\n"
                                 "del *.sam\r\ndel *.sfx\r\npause\r\n";
    FUZZ_CHECK(text == expected);
    return 0;
}
