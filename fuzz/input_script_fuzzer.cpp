// The input-script parser, fed any bytes: it must either read a script or name the bad line,
// with an error line of bounded length.
#include "platform/input/InputScript.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace islands;
    std::string error;
    const auto script = InputScript::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    // A word is quoted at most 80 characters long (plus its escapes and the line number).
    if (!script && error.size() > 600) std::abort();
    if (script) {
        for (const InputScript::Entry& entry : script->Entries()) {
            if (entry.frame < 0 || !(entry.time >= 0.0)) std::abort();
            (void)FormatInputEvent(entry.event);
        }
    }
    return 0;
}
