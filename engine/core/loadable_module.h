#pragma once
// Parts of the program built as modules of their own and loaded with dlopen when first
// needed, so the libraries they bring are mapped only into the processes that use them.
//
//   std::string problem;
//   const Offers* offers = LoadModuleOnce<Offers>(KELVARO_SOME_MODULE, "kelvaro_some_module", problem);

#include <string>

namespace engine {

// Loads `file` and returns the address of its symbol `entry`; nothing, with `problem` saying
// why, when either is missing. A loaded module stays loaded for the life of the process: what
// it made may live until the very end, and unloading it would pull their code away.
void* LoadModuleEntry(const std::string& file, const char* entry, std::string& problem);

// The offers a module's entry point `entry` (a function returning `const Offers*`) hands out,
// loaded on the first call (from any thread: a second caller waits for the first) and kept;
// later calls give the same offers or the same problem. One module per Offers type.
template <typename Offers>
const Offers* LoadModuleOnce(const std::string& file, const char* entry, std::string& problem) {
    struct Loaded {
        const Offers* offers = nullptr;
        std::string problem;
    };
    static const Loaded loaded = [&] {
        Loaded result;
        if (void* address = LoadModuleEntry(file, entry, result.problem)) {
            result.offers = reinterpret_cast<const Offers* (*)()>(address)();
        }
        return result;
    }();
    problem = loaded.problem;
    return loaded.offers;
}

}  // namespace engine
