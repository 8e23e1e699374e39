/*
 * Builds bindings that tie one curve channel to a property, and turns a binding into a short text
 * for log lines. The factories share one helper and differ in the target they set and in the extra
 * names they fill in. None of them checks the component, so Describe has to cope with values
 * outside a property's channels.
 */
#include "engine/anim/curve_binding.h"

#include <utility>

namespace engine {

namespace {

CurveBinding Make(std::string path, CurveTarget target, int component) {
    CurveBinding b;
    b.path = std::move(path);
    b.target = target;
    b.component = component;
    return b;
}

const char* TargetName(CurveTarget target) {
    switch (target) {
        case CurveTarget::localPosition: return "localPosition";
        case CurveTarget::localEulerAngles: return "localEulerAngles";
        case CurveTarget::localRotation: return "localRotation";
        case CurveTarget::localScale: return "localScale";
        case CurveTarget::field: return "field";
        case CurveTarget::active: return "active";
        case CurveTarget::materialColour: return "materialColour";
    }
    // Reached only when the value lies outside the enum. Without a default case, compilers can
    // warn when a new target has no name here.
    return "?";
}

}  // namespace

CurveBinding CurveBinding::Position(std::string path, int axis) {
    return Make(std::move(path), CurveTarget::localPosition, axis);
}

CurveBinding CurveBinding::EulerAngle(std::string path, int axis) {
    return Make(std::move(path), CurveTarget::localEulerAngles, axis);
}

CurveBinding CurveBinding::Rotation(std::string path, int component) {
    return Make(std::move(path), CurveTarget::localRotation, component);
}

CurveBinding CurveBinding::Scale(std::string path, int axis) {
    return Make(std::move(path), CurveTarget::localScale, axis);
}

// A field has a single channel, so the component is fixed at 0 and Describe leaves it out of the
// text.
CurveBinding CurveBinding::Field(std::string path, std::string typeName, std::string fieldName) {
    CurveBinding b = Make(std::move(path), CurveTarget::field, 0);
    b.typeName = std::move(typeName);
    b.property = std::move(fieldName);
    return b;
}

CurveBinding CurveBinding::Active(std::string path) { return Make(std::move(path), CurveTarget::active, 0); }

CurveBinding CurveBinding::MaterialColour(std::string path, std::string colourProperty, int channel) {
    CurveBinding b = Make(std::move(path), CurveTarget::materialColour, channel);
    b.property = std::move(colourProperty);
    return b;
}

std::string CurveBinding::Describe() const {
    static const char* const channels[] = {"x", "y", "z", "w"};
    static const char* const colourChannels[] = {"r", "g", "b", "a"};
    const std::string where = "'" + path + "' ";
    // Guards the lookups in the two four-entry name tables. A component outside 0..3 is printed as
    // a number, so a position curve with component 5 reads "localPosition.5" instead of reading
    // past the array.
    const bool inRange = component >= 0 && component < 4;
    const std::string channel = inRange ? channels[component] : std::to_string(component);
    switch (target) {
        case CurveTarget::field: return where + typeName + "." + property;
        case CurveTarget::active: return where + "active";
        case CurveTarget::materialColour:
            return where + "colour " + property + "." +
                   (inRange ? colourChannels[component] : std::to_string(component));
        default: return where + TargetName(target) + "." + channel;
    }
}

}  // namespace engine
