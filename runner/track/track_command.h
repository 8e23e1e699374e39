#pragma once
// `kelvaro track [--dataset NAME] SOURCE`: runs the image-target tracker alone over a video,
// an image or a folder of images (in name order) and prints one JSON line per frame:
//   {"frame": 0, "ms": 3.412, "targets": [{"name": "brochure_c", "status": 3,
//     "corners": [[x, y], [x, y], [x, y], [x, y]]}]}
// with the corners of each target's picture in frame pixels (top-left, top-right,
// bottom-right, bottom-left) and `ms` the tracker's own time for that frame. Targets with no
// pose are left out, so the list is empty when nothing is found.

#include <ostream>
#include <string>
#include <vector>

namespace runner {

// `args` are the words after "track". Returns the exit status: 0 done, 1 when the dataset or
// the source cannot be read, 2 for a malformed command line.
int RunTrackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace runner
