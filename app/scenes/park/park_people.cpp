// The park's spawner and the walks of its people: both follow the ground value, so a
// frozen background freezes them without a test of their own.
#include <algorithm>

#include "app/core/main_controller.h"
#include "app/scenes/park/park_scene.h"

namespace app {

using engine::Animator;
using engine::GameObject;
using engine::NextFrame;
using engine::Ref;
using engine::SkinnedMeshRenderer;

namespace {

// One full ground cycle takes 10 units off a countdown, so a base time of 30 lasts three cycles.
constexpr float valueMultiplier = 10.0f;  // countdown units per unit of ground advance
constexpr float waitTimer = 1.5f;         // least gap between two spawns, in countdown units
constexpr float totalLength = 15.0f;      // a walk's path length
constexpr float joggerShare = 0.15f;      // of the ground's advance, for joggers on a clear day

Animator* AnimatorOf(GameObject& person) { return person.GetBehaviourInChildren<Animator>(true); }

// Refills the list instead of adding to it, so a second call for the same pair drops bodies that
// have gone. The walk holds the entries across frames, which is why they are refs and not plain
// pointers.
void Bodies(GameObject& moving, std::vector<Ref<SkinnedMeshRenderer>>& rend) {
    rend.clear();
    for (SkinnedMeshRenderer* r : moving.GetBehavioursInChildren<SkinnedMeshRenderer>()) rend.push_back(r->handle());
}

// Takes out one entry and keeps the order of the rest; a person who is not listed changes nothing.
void RemoveFirst(std::vector<Ref<GameObject>>& list, const Ref<GameObject>& person) {
    if (auto it = std::find(list.begin(), list.end(), person); it != list.end()) list.erase(it);
}

}  // namespace

float ParkScene::GroundAdvance(float beforeValue) const {
    return groundValues > beforeValue ? beforeValue + 1.0f - groundValues : beforeValue - groundValues;
}

// Slots are laid out kind after kind. With counts 2, 1, 1, 1 slots 0 and 1 are single walkers of
// template 0, slot 2 is one of template 1, slot 3 a pair and slot 4 a jogger.
ParkScene::Slot ParkScene::SlotKind(std::size_t slot) const {
    const auto i = static_cast<int>(slot);
    const int w = kindCount_[0], x = kindCount_[1], y = kindCount_[2];
    if (i < w) return {0, Walk::single};
    if (i < w + x) return {1, Walk::single};
    if (i < w + x + y) return {0, Walk::pair};
    return {0, Walk::jogger};
}

// Evenly spaced first countdowns; slot 2 waits longest and each later slot takes the
// offset of the slot before it, so the kinds do not all arrive in their own order.
void ParkScene::SetUpSlots() {
    const int n = kindCount_[0] + kindCount_[1] + kindCount_[2] + kindCount_[3];
    std::vector<float> offsets;
    float sum = 0.0f;
    for (int k = 0; k < n; ++k) {
        offsets.push_back(sum);
        sum += baseRoutineTime / static_cast<float>(n);
    }
    // With a base time of 30 and five slots the offsets are 0, 6, 12, 18, 24 and the countdowns
    // become 0, 6, 24, 12, 18. With no slots the loop above does not run, so nothing is divided by
    // zero and the list stays empty.
    timeEllap.assign(static_cast<std::size_t>(n), 0.0f);
    for (std::size_t k = 0; k < timeEllap.size(); ++k) {
        if (k < 2) timeEllap[k] = offsets[k];
        else if (k == 2) timeEllap[k] = offsets.back();
        else timeEllap[k] = offsets[k - 1];
    }
}

// The countdowns live in timeEllap and outlast this routine, while the gap and the last ground
// value are local. A restart by SunnyStatus therefore resumes the old countdowns, but begins
// without a gap and ignores the ground covered in between.
engine::Routine ParkScene::PeopleCreator() {
    engine::Random& random = scene().random();
    float beforeValue = groundValues;
    float waitEllap = 0.0f;
    co_await NextFrame();
    for (;;) {
        const float advance = GroundAdvance(beforeValue);
        if (waitEllap > 0.0f) waitEllap -= advance * valueMultiplier;
        for (std::size_t i = 0; i < timeEllap.size(); ++i) {
            timeEllap[i] -= advance * valueMultiplier;
            if (timeEllap[i] > 0.0f) continue;
            // A slot that comes due inside the gap is put off by what is left of it: -0.1 with 1.2
            // left becomes 1.1. If two come due together, the lower slot spawns and the other is
            // put off by the full 1.5.
            if (waitEllap > 0.0f) {
                timeEllap[i] += waitEllap;
                continue;
            }
            const Slot kind = SlotKind(i);
            // Renewed before the tests below, so a slot whose kind is skipped or whose start is
            // gone waits a whole round instead of trying again every frame. It also leaves the gap
            // unset for the other slots.
            timeEllap[i] = baseRoutineTime + random.Range(0.0f, runRandom);
            if (kind.walk == Walk::jogger) timeEllap[i] *= 2.0f;
            // The spawn check has one entry per kind, in the order of kindCount_. Pairs and
            // joggers use template 0 as well, so the template index alone would not tell them from
            // single walkers.
            const std::size_t checked =
                kind.walk == Walk::jogger ? 3 : kind.walk == Walk::pair ? 2 : static_cast<std::size_t>(kind.templateIndex);
            if (!check_.spawn[checked]) continue;
            const auto& starts = kind.walk == Walk::jogger ? pplRunPosition : pplPositions;
            const Ref<GameObject> start = starts[static_cast<std::size_t>(random.Range(0, static_cast<int>(starts.size())))];
            if (!start) continue;
            GameObject& person = scene().Instantiate(*randomPeoples[static_cast<std::size_t>(kind.templateIndex)], &*start);
            randomPpls.push_back(person.handle());
            StartRoutine(PeopleMovings(person.handle(), kind.walk == Walk::pair, kind.walk == Walk::jogger));
            waitEllap = waitTimer;
        }
        beforeValue = groundValues;
        co_await NextFrame();
    }
}

engine::Routine ParkScene::PeopleMovings(Ref<GameObject> pplObject, bool doubled, bool running) {
    engine::Random& random = scene().random();
    Ref<GameObject> moving = pplObject;
    Ref<GameObject> prevObject1;
    Ref<GameObject> prevObject2;
    if (doubled) {
        GameObject* parent = pplObject->parent();
        // The pair hangs under one holder, so a single transform moves and turns both about their
        // midpoint. SunnyStatus recognises pair members by this parent name, so the two strings
        // must stay equal.
        GameObject& holder = scene().CreateObject("rotPos", parent);
        GameObject& partner = scene().Instantiate(*randomPeoples[0], parent);
        randomPpls.push_back(partner.handle());
        prevObject1 = pplObject;
        prevObject2 = partner.handle();
        pplObject->SetParent(&holder, false);
        partner.SetParent(&holder, false);
        prevObject1->transform().SetLocalPosition({0.0f, 0.0f, -0.5f});
        prevObject2->transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
        prevObject2->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        if (Animator* a = AnimatorOf(*prevObject1)) {
            a->SetBool("RandomValue", true);
            a->SetTrigger("StartTalk");
        }
        if (Animator* a = AnimatorOf(*prevObject2)) a->SetTrigger("StartTalk");
        moving = holder.handle();
    }
    if (running) {
        if (Animator* a = AnimatorOf(*pplObject)) {
            a->SetBool("Runnings", true);
            a->SetTrigger("ResetMotion");
            a->SetTrigger("StartTalk");
        }
    }
    // The heading does not bend the path, because the position is set in the parent's space.
    float randomRotation = random.Range(0.0f, 360.0f);
    float speedMultiplier = 1.0f;
    if (running) {
        randomRotation = 180.0f;
        speedMultiplier = joggerShare;
    }
    moving->transform().SetLocalEulerAngles({0.0f, randomRotation, 0.0f});
    float beforeValue = groundValues;
    std::vector<Ref<SkinnedMeshRenderer>> rend;
    // Collected after the pair has been put under the holder, so both bodies are included. Setting
    // alpha to 0 before the first wait keeps the materials' own alpha from showing ahead of the
    // fade-in.
    Bodies(*moving, rend);
    for (const auto& r : rend) {
        for (const auto& m : r->materials()) {
            engine::Color c = m->GetColor(engine::mainColorProperty);
            c.a = 0.0f;
            m->SetColor(engine::mainColorProperty, c);
        }
    }
    co_await NextFrame();

    float currentLength = 0.0f;
    for (;;) {
        // Tested before the step, so the frame that passes 15 still runs, at alpha 0, and the walk
        // ends on the next one.
        if (currentLength >= totalLength) break;
        // A holder that is gone ends the walk; so does one whose members have all gone.
        if (!moving) break;
        if (doubled) {
            if (moving->childCount() == 0) break;
            if (moving->childCount() == 1) Bodies(*moving, rend);
        }
        // Half a ground cycle carries a walker 0.5 * 15 = 7.5 units, but a jogger on a clear day
        // only 7.5 * 0.15 = 1.125. The weather is read every frame, so a change takes effect in
        // the middle of a walk.
        const float share = running && Sunny() ? speedMultiplier : 1.0f;
        currentLength += GroundAdvance(beforeValue) * totalLength * share;
        const float c = currentLength;
        // Alpha rises over the first unit and falls over the last: length 0.4 gives 0.4, 7 gives 1
        // and 14.7 gives 0.3.
        float d = c <= 1.0f ? c : c >= totalLength - 1.0f ? totalLength - c : 1.0f;
        // Past the end of the path the fade would turn negative; it stops at transparent.
        d = std::max(d, 0.0f);
        for (const auto& r : rend) {
            if (!r) continue;
            for (const auto& m : r->materials()) {
                engine::Color colour = m->GetColor(engine::mainColorProperty);
                // After the first unit alpha can only fall, so a body made fainter elsewhere is
                // not brought back up.
                if (d < colour.a || c <= 1.0f) {
                    colour.a = d;
                    m->SetColor(engine::mainColorProperty, colour);
                }
            }
        }
        engine::Transform& t = moving->transform();
        t.SetLocalPosition({t.localPosition().x, 0.0f, currentLength});
        beforeValue = groundValues;
        co_await NextFrame();
    }

    // The members are listed in randomPpls and the holder is not, so a pair takes out two entries
    // but destroys the holder.
    if (doubled) {
        if (prevObject1) RemoveFirst(randomPpls, prevObject1);
        if (prevObject2) RemoveFirst(randomPpls, prevObject2);
        if (moving) scene().Destroy(*moving);
    } else if (moving) {
        RemoveFirst(randomPpls, moving);
        scene().Destroy(*moving);
    }
}

}  // namespace app
