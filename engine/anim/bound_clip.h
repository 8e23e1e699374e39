#pragma once
// A clip's curves tied to the objects, behaviour fields and materials they drive
// under one animator's object, and written from one sample time. Built when an
// animator's state shows a new clip; targets that disappear later are skipped.

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/material_colour_access.h"
#include "engine/core/game_object.h"
#include "engine/core/type_desc.h"

namespace engine {

class BoundClip {
public:
    BoundClip() = default;
    // Looks up every curve's target under `root`; a curve whose target is missing
    // or of the wrong kind is described in `problems` and left out. `colours` may be
    // null, and must outlive this binding otherwise.
    BoundClip(const AnimationClip& clip, GameObject& root, const MaterialColourAccess* colours,
              std::vector<std::string>& problems);

    const AnimationClip* clip() const { return clip_; }

    // Writes every bound curve at clip time `time`: placements, fields and colours
    // first, active flags last, so behaviours enabled by the clip see its values.
    void Apply(float time) const;

private:
    using Channels3 = std::array<const AnimationCurve*, 3>;
    using Channels4 = std::array<const AnimationCurve*, 4>;
    struct TransformTrack {
        Ref<GameObject> object;
        Channels3 position{};
        Channels3 euler{};
        Channels4 rotation{};
        Channels3 scale{};
        bool hasPosition = false, hasEuler = false, hasRotation = false, hasScale = false;
    };
    struct FieldTrack {
        Ref<Behaviour> owner;
        const FieldDesc* field = nullptr;
        const AnimationCurve* curve = nullptr;
    };
    struct ActiveTrack {
        Ref<GameObject> object;
        const AnimationCurve* curve = nullptr;
    };
    struct ColourTrack {
        Ref<GameObject> object;
        std::string property;
        Channels4 channels{};
    };

    TransformTrack& TransformOf(GameObject& o);
    ColourTrack& ColourOf(GameObject& o, const std::string& property);
    void BindField(const ClipCurve& c, GameObject& target, std::vector<std::string>& problems);

    const AnimationClip* clip_ = nullptr;
    const MaterialColourAccess* colours_ = nullptr;
    std::vector<TransformTrack> transforms_;
    std::vector<FieldTrack> fields_;
    std::vector<ActiveTrack> actives_;
    std::vector<ColourTrack> colourTracks_;
};

}  // namespace engine
