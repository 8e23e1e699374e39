/*
 * Resolves a clip's curves against an object and its descendants once, then writes their values
 * for a given time as often as asked. The constructor sorts the curves into tracks for transforms,
 * fields, colours and active flags; one that cannot be placed adds a problem text and is left out.
 * Apply walks the tracks in that order and checks each handle again, since its object may be gone
 * by then.
 */
#include "engine/anim/bound_clip.h"

#include <cmath>

#include "engine/core/behaviour.h"

namespace engine {

namespace {

// Flags and active flags read true from half-way up, so a linear key from 0 to 1
// switches in the middle.
bool AsFlag(float v) { return v >= 0.5f; }

template <std::size_t N>
bool SetChannel(std::array<const AnimationCurve*, N>& channels, int component, const AnimationCurve& curve) {
    if (component < 0 || static_cast<std::size_t>(component) >= N) return false;
    channels[static_cast<std::size_t>(component)] = &curve;
    return true;
}

template <class V, std::size_t N>
V Overlay(V v, const std::array<const AnimationCurve*, N>& channels, float time) {
    for (std::size_t i = 0; i < N; ++i) {
        if (channels[i] != nullptr) v[static_cast<typename V::length_type>(i)] = channels[i]->Evaluate(time);
    }
    return v;
}

}  // namespace

// The tracks point at the clip's own curves and at the colour access, so both must outlive this
// object. The clip must not gain curves while bound either, as its vector may then move them.
BoundClip::BoundClip(const AnimationClip& clip, GameObject& root, const MaterialColourAccess* colours,
                     std::vector<std::string>& problems)
    : clip_(&clip), colours_(colours) {
    for (const ClipCurve& c : clip.curves()) {
        const CurveBinding& b = c.binding;
        const std::string where = "clip '" + clip.name() + "' curve " + b.Describe();
        GameObject* target = b.path.empty() ? &root : root.Find(b.path);
        if (target == nullptr) {
            problems.push_back(where + ": no object at that path; curve ignored");
            continue;
        }
        // Stays true for field and active curves, which have no component to get wrong; BindField
        // reports its own problems.
        bool placed = true;
        switch (b.target) {
            case CurveTarget::localPosition: {
                TransformTrack& t = TransformOf(*target);
                placed = SetChannel(t.position, b.component, c.curve);
                // Combined with the old value so that a later curve with a bad component does not
                // switch off one already placed.
                t.hasPosition = t.hasPosition || placed;
                break;
            }
            case CurveTarget::localEulerAngles: {
                TransformTrack& t = TransformOf(*target);
                placed = SetChannel(t.euler, b.component, c.curve);
                t.hasEuler = t.hasEuler || placed;
                break;
            }
            case CurveTarget::localRotation: {
                TransformTrack& t = TransformOf(*target);
                placed = SetChannel(t.rotation, b.component, c.curve);
                t.hasRotation = t.hasRotation || placed;
                break;
            }
            case CurveTarget::localScale: {
                TransformTrack& t = TransformOf(*target);
                placed = SetChannel(t.scale, b.component, c.curve);
                t.hasScale = t.hasScale || placed;
                break;
            }
            case CurveTarget::field: BindField(c, *target, problems); break;
            case CurveTarget::active: actives_.push_back({target->handle(), &c.curve}); break;
            case CurveTarget::materialColour: {
                Color probe;
                if (colours_ == nullptr || !colours_->read || !colours_->write) {
                    problems.push_back(where + ": no renderer module handles material colours; curve ignored");
                    // Goes on to the next curve, past the component check below the switch, so one
                    // curve is not reported twice.
                    continue;
                }
                // A trial read to learn now whether the object has this colour; the value is not
                // used.
                if (!colours_->read(*target, b.property, probe)) {
                    problems.push_back(where + ": no renderer with that colour on the object; curve ignored");
                    continue;
                }
                placed = SetChannel(ColourOf(*target, b.property).channels, b.component, c.curve);
                break;
            }
        }
        if (!placed) problems.push_back(where + ": no such component; curve ignored");
    }
}

// Keeps one track per object, so separate curves for x and y of a position end up in a single
// write.
BoundClip::TransformTrack& BoundClip::TransformOf(GameObject& o) {
    for (TransformTrack& t : transforms_) {
        if (t.object.Get() == &o) return t;
    }
    TransformTrack& t = transforms_.emplace_back();
    t.object = o.handle();
    return t;
}

BoundClip::ColourTrack& BoundClip::ColourOf(GameObject& o, const std::string& property) {
    for (ColourTrack& t : colourTracks_) {
        // One object may have several animated colours, so the property is part of the key.
        if (t.object.Get() == &o && t.property == property) return t;
    }
    ColourTrack& t = colourTracks_.emplace_back();
    t.object = o.handle();
    t.property = property;
    return t;
}

void BoundClip::BindField(const ClipCurve& c, GameObject& target, std::vector<std::string>& problems) {
    const CurveBinding& b = c.binding;
    const std::string where = "clip '" + clip_->name() + "' curve " + b.Describe();
    for (const auto& owned : target.behaviours()) {
        Behaviour& behaviour = *owned;
        // The first behaviour of the named type, or of one derived from it, settles the matter:
        // each path below returns, and later behaviours are not tried.
        if (!behaviour.Type().IsOrDerivesFrom(b.typeName)) continue;
        const FieldDesc* field = behaviour.Type().FindField(b.property);
        if (field == nullptr) {
            problems.push_back(where + ": " + b.typeName + " has no registered field '" + b.property +
                               "'; curve ignored");
            return;
        }
        const TypeKind kind = field->type->kind;
        // These are the kinds that Apply can write. Another kind let through here would reach its
        // default branch and be written as a float.
        if (kind != TypeKind::boolean && kind != TypeKind::integer && kind != TypeKind::floating) {
            problems.push_back(where + ": the field is a " + field->type->name +
                               ", not a bool, int or float; curve ignored");
            return;
        }
        if (field->readOnly) {
            problems.push_back(where + ": the field is read-only; curve ignored");
            return;
        }
        fields_.push_back({behaviour.handle(), field, &c.curve});
        return;
    }
    problems.push_back(where + ": no " + b.typeName + " on '" + target.name() + "'; curve ignored");
}

void BoundClip::Apply(float time) const {
    for (const TransformTrack& t : transforms_) {
        GameObject* o = t.object.Get();
        if (o == nullptr) continue;
        Transform& tr = o->transform();
        // Starts from the current position, so axes without a curve stay under the control of
        // other code.
        if (t.hasPosition) tr.SetLocalPosition(Overlay(tr.localPosition(), t.position, time));
        if (t.hasRotation) {
            const Quat q = tr.localRotation();
            const Vec4 v = Overlay(Vec4(q.x, q.y, q.z, q.w), t.rotation, time);
            // The constructor takes w first, while the channels count x, y, z, w.
            const Quat blended(v.w, v.x, v.y, v.z);
            // Overlaid or interpolated components seldom have unit length: (0, 0, 1, 1) becomes
            // about (0, 0, 0.707, 0.707). All zeros cannot be normalised, so the object then keeps
            // its rotation.
            if (glm::length(blended) > 0.0f) tr.SetLocalRotation(glm::normalize(blended));
        }
        // Follows the quaternion, so when an object has both kinds of curve the Euler angles are
        // written last.
        if (t.hasEuler) tr.SetLocalEulerAngles(Overlay(tr.localEulerAngles(), t.euler, time));
        if (t.hasScale) tr.SetLocalScale(Overlay(tr.localScale(), t.scale, time));
    }
    for (const FieldTrack& f : fields_) {
        Behaviour* b = f.owner.Get();
        if (b == nullptr) continue;
        const float v = f.curve->Evaluate(time);
        void* owner = RegistryAddress(*b);
        void* at = f.field->address(owner);
        switch (f.field->type->kind) {
            case TypeKind::boolean: f.field->type->write(at, Value(AsFlag(v))); break;
            // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5
            // gives -3.
            case TypeKind::integer: f.field->type->write(at, Value(static_cast<int>(std::lround(v)))); break;
            default: f.field->type->write(at, Value(v)); break;
        }
        // The value was written straight to the field's address, so the field's hook, if it has
        // one, is told afterwards.
        if (f.field->onWrite) f.field->onWrite(owner);
    }
    for (const ColourTrack& t : colourTracks_) {
        GameObject* o = t.object.Get();
        Color c;
        // Read anew each time so that channels without a curve keep their current value. colours_
        // is not null here, because the constructor makes colour tracks only after checking it.
        if (o == nullptr || !colours_->read(*o, t.property, c)) continue;
        const Vec4 v = Overlay(Vec4(c.r, c.g, c.b, c.a), t.channels, time);
        colours_->write(*o, t.property, Color{v.x, v.y, v.z, v.w});
    }
    // Active flags come last, so an object switched on here already has its other values for this
    // time.
    for (const ActiveTrack& a : actives_) {
        if (GameObject* o = a.object.Get()) o->SetActive(AsFlag(a.curve->Evaluate(time)));
    }
}

}  // namespace engine
