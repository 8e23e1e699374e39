#pragma once
// What the park's template must provide before a behaviour of the park may use it, checked
// once when the park is created. Every missing piece is written to the log as one line
// naming it and what the park leaves out instead; nothing is indexed past a list.

#include <array>

namespace app {

class ParkScene;

struct ParkTemplateCheck {
    bool cough = true;         // a cough clip to pick from
    bool seat = true;          // a bench seat and a person template for the seated person
    bool seatBody = true;      // a skinned body in the seated person's template
    bool values = true;        // a ParkObjectValues among the park's descendants
    // Per kind of slot (w walkers of template 0, x of template 1, y pairs, z joggers): the
    // template and the start points that the kind spawns from.
    std::array<bool, 4> spawn{true, true, true, true};
};

// `kindCount` holds the slot counts per kind in the order of `spawn`.
ParkTemplateCheck CheckParkTemplate(const ParkScene& park, const std::array<int, 4>& kindCount);

}  // namespace app
