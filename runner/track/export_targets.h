#pragma once
// `kelvaro export-targets DIR [--force]`: writes the brochure's target pictures as
// DIR/brochure_c.png, DIR/brochure_d.png and DIR/brochure_g.png, and the brochure as
// DIR/ARBrochure.pdf, for printing or for filming them. Each file is written whole or not at
// all (a temporary file renamed into place); files that are there already, links included,
// are kept and nothing is written unless --force is given, and a link is then replaced by
// the file, never written through. A failure removes the files the run created.

#include <ostream>
#include <string>
#include <vector>

namespace runner {

// `args` are the words after "export-targets". Returns the exit status: 0 done, 1 when a
// file cannot be read or written or is there already, 2 for a malformed command line.
int RunExportTargets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace runner
