#pragma once
// What a behaviour implements to hear touches on its UI object. The event system finds
// the object under a pointer, walks up from there to the first object with a behaviour
// of the interface, and calls every such enabled behaviour on that object:
//
//   class SliderDragHandler : public BehaviourOf<SliderDragHandler>, public IPointerDown, public IEndDrag {
//   public:
//       void OnPointerDown(const PointerEventData& e) override;
//       void OnEndDrag(const PointerEventData& e) override;
//   };
//
// Press, release and drag go to the object found at the press, wherever the pointer is
// later; a click comes at the release when the pointer is still over that object and
// never moved more than the drag threshold.

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};       // now, in screen pixels
    Vec2 delta{0.0f};          // since the previous event of this pointer
    Vec2 pressPosition{0.0f};  // where it went down
    double time = 0.0;
    bool dragging = false;             // moved beyond the drag threshold since the press
    Ref<GameObject> pressedObject;     // the touch-receiving object the press landed on
    Ref<GameObject> currentObject;     // the touch-receiving object under the pointer now
};

class IPointerDown {
public:
    virtual void OnPointerDown(const PointerEventData& e) = 0;

protected:
    ~IPointerDown() = default;
};

class IPointerUp {
public:
    virtual void OnPointerUp(const PointerEventData& e) = 0;

protected:
    ~IPointerUp() = default;
};

class IPointerClick {
public:
    virtual void OnPointerClick(const PointerEventData& e) = 0;

protected:
    ~IPointerClick() = default;
};

class IBeginDrag {
public:
    virtual void OnBeginDrag(const PointerEventData& e) = 0;

protected:
    ~IBeginDrag() = default;
};

class IDrag {
public:
    virtual void OnDrag(const PointerEventData& e) = 0;

protected:
    ~IDrag() = default;
};

class IEndDrag {
public:
    virtual void OnEndDrag(const PointerEventData& e) = 0;

protected:
    ~IEndDrag() = default;
};

}  // namespace engine
