#pragma once
// What an animation curve drives: one float channel of a property on the
// animator's object or on a descendant of it, found by its path of names
// ("" for the animator's own object, "Body/Arm" for a grandchild).

#include <string>

namespace engine {

enum class CurveTarget {
    localPosition,     // component 0..2: x, y, z
    localEulerAngles,  // component 0..2, degrees
    localRotation,     // component 0..3: quaternion x, y, z, w (normalised after blending)
    localScale,        // component 0..2
    field,             // a registered bool, int or float field of a behaviour on the object
    active,            // the object's own active flag
    materialColour,    // component 0..3: r, g, b, a of a renderer's colour property
};

struct CurveBinding {
    std::string path;
    CurveTarget target = CurveTarget::localPosition;
    int component = 0;
    std::string typeName;  // field: the behaviour type (or a base type) by registry name
    std::string property;  // field: the field's name; materialColour: the colour property

    static CurveBinding Position(std::string path, int axis);
    static CurveBinding EulerAngle(std::string path, int axis);
    static CurveBinding Rotation(std::string path, int component);
    static CurveBinding Scale(std::string path, int axis);
    static CurveBinding Field(std::string path, std::string typeName, std::string fieldName);
    static CurveBinding Active(std::string path);
    static CurveBinding MaterialColour(std::string path, std::string colourProperty, int channel);

    // For log lines: "'Body/Arm' localPosition.y", "'' ParkObjectValues.TreeL1".
    std::string Describe() const;
};

}  // namespace engine
