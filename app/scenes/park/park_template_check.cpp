/*
 * Tests the lists and child objects the park depends on and turns the outcome into flags, so later
 * code can ask a flag instead of probing a list. The two person templates are read first, then
 * combined with the seats and start points into the seat and spawn results. A missing piece clears
 * its flag or writes a log line, and the check still runs on to its end, so one run can report
 * several gaps.
 */
#include "app/scenes/park/park_template_check.h"

#include <string>

#include "app/scenes/park/park_object_values.h"
#include "app/scenes/park/park_scene.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Ref;

// A list made up of empty references counts as holding nothing, so a size above 0 is not enough.
bool AnyPresent(const std::vector<Ref<GameObject>>& objects) {
    for (const auto& o : objects) {
        if (o) return true;
    }
    return false;
}

bool HasBody(const Ref<GameObject>& person) {
    return person && person->GetBehaviourInChildren<engine::SkinnedMeshRenderer>(true) != nullptr;
}

}  // namespace

ParkTemplateCheck CheckParkTemplate(const ParkScene& park, const std::array<int, 4>& kindCount) {
    ParkTemplateCheck check;
    engine::Log& log = park.scene().log();
    auto report = [&](const std::string& what) { log.Write("park: ParkScene on '" + park.object().name() + "': " + what); };

    check.cough = false;
    for (const auto& clip : park.coughSounds) check.cough = check.cough || clip != nullptr;
    if (!check.cough) report("coughSounds holds no clip; the player coughs without a sound");

    // Each entry is read only after the size is tested: a list of one entry gives an empty second
    // template.
    const Ref<GameObject> first = park.randomPeoples.empty() ? Ref<GameObject>{} : park.randomPeoples[0];
    const Ref<GameObject> second = park.randomPeoples.size() < 2 ? Ref<GameObject>{} : park.randomPeoples[1];
    if (!first) report("randomPeoples has no entry 0; nobody sits on a bench and only walkers of entry 1 come");
    if (first && !HasBody(first)) report("randomPeoples entry 0 has no skinned mesh renderer; its people do not fade");
    // Entry 1 matters only to kind 1, so its absence is reported only when such slots are wanted.
    if (kindCount[1] > 0 && !second) report("randomPeoples has no entry 1; its walker slots stay empty");
    if (second && !HasBody(second)) report("randomPeoples entry 1 has no skinned mesh renderer; its people do not fade");

    check.seat = first && AnyPresent(park.chairPos);
    if (first && !AnyPresent(park.chairPos)) report("chairPos holds no seat; nobody sits on a bench");
    check.seatBody = check.seat && HasBody(first);

    const bool positions = AnyPresent(park.pplPositions);
    const bool runPositions = AnyPresent(park.pplRunPosition);
    // Kinds 0 to 2 share one list of start points: counts {0, 0, 2, 0} need it, {0, 0, 0, 3} do
    // not.
    if (kindCount[0] + kindCount[1] + kindCount[2] > 0 && !positions) {
        report("pplPositions holds no start point; no walkers or pairs come");
    }
    if (kindCount[3] > 0 && !runPositions) report("pplRunPosition holds no start point; no joggers come");
    // The counts play no part here. With entry 0 missing, entry 1 present and both position lists
    // filled, the result is {false, true, false, false}.
    check.spawn = {first && positions, second && positions, first && positions, first && runPositions};

    check.values = park.object().GetBehaviourInChildren<ParkObjectValues>() != nullptr;
    if (!check.values) report("no active ParkObjectValues below the park; the seated person does not fade with its bench");
    return check;
}

}  // namespace app
