#pragma once
// Parts of the program built as modules of their own and loaded with dlopen when first
// needed, so the libraries they bring are mapped only into the processes that use them.
//
//   std::string problem;
//   void* entry = LoadModuleEntry(KELVARO_SOME_MODULE, "kelvaro_some_module", problem);
//   if (entry) offers = reinterpret_cast<const Offers* (*)()>(entry)();

#include <string>

namespace engine {

// Loads `file` and returns the address of its symbol `entry`; nothing, with `problem` saying
// why, when either is missing. A loaded module stays loaded for the life of the process: what
// it made may live until the very end, and unloading it would pull their code away.
void* LoadModuleEntry(const std::string& file, const char* entry, std::string& problem);

}  // namespace engine
