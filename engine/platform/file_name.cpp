#include "engine/platform/file_name.h"

namespace engine {

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        // Control characters are legal on Linux but only ever arrive by mistake and make
        // log lines and file managers misbehave.
        if (c == '/' || byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
