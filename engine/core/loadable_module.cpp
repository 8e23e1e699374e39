/*
 * Opens a module and looks up its entry symbol, writing to problem only on failure.
 */
#include "engine/core/loadable_module.h"

#include <dlfcn.h>

namespace engine {

void* LoadModuleEntry(const std::string& file, const char* entry, std::string& problem) {
    // RTLD_NOW makes unresolved functions fail here, where they can be reported, and not at their
    // first call.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = dlerror();
        problem = "cannot load " + file + " (" + (error != nullptr ? error : "unknown error") + ")";
        return nullptr;
    }
    void* symbol = dlsym(module, entry);
    if (symbol == nullptr) problem = file + " lacks its entry point " + entry;
    return symbol;
}

}  // namespace engine
