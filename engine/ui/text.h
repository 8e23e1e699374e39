#pragma once
// A UI text: a string drawn in its UI rectangle in its colour, at a font size in
// canvas units, placed by its alignment.

#include <string>

#include "engine/core/type_of.h"
#include "engine/ui/graphic.h"

namespace engine {

KELVARO_ENUM(TextAnchor, upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft,
             lowerCenter, lowerRight)

class Text : public BehaviourOf<Text, Graphic> {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::upperLeft;

    static void Reflect(TypeBuilder<Text>& t);

    // The point of the rectangle the text is aligned to, as fractions of it ((0, 0) the
    // lower left): the renderer lays the lines out from there.
    Vec2 alignmentPoint() const;
};

}  // namespace engine
