#pragma once
// `kelvaro export-targets DIR`: writes the brochure's target pictures as DIR/brochure_c.png,
// DIR/brochure_d.png and DIR/brochure_g.png, and the brochure as DIR/ARBrochure.pdf, for
// printing or for filming them.

#include <ostream>
#include <string>
#include <vector>

namespace runner {

// `args` are the words after "export-targets". Returns the exit status: 0 done, 1 when a
// file cannot be read or written, 2 for a malformed command line.
int RunExportTargets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace runner
