// Fuzz target: any bytes as a scenario script. The parser must never crash, hang or read out
// of bounds, and every command it accepts must parse again, alone, from the text it kept.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runner/scenario/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const runner::Result<std::vector<runner::Command>> commands = runner::ParseScript(script, "fuzz.scn");
    if (!commands.ok()) return 0;
    for (const runner::Command& command : commands.value()) {
        const runner::Result<std::optional<runner::Command>> again = runner::ParseLine(command.text, command.line);
        if (!again.ok() || !again.value() || !(again.value()->body == command.body)) std::abort();
    }
    return 0;
}
