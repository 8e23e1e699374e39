#pragma once
// Behaviours: the app's logic, attached to one object each and driven by the scene.
//
//   class Lamp : public BehaviourOf<Lamp> {
//   public:
//       float period = 0.5f;                       // scene-configured
//       static void Reflect(TypeBuilder<Lamp>& t) { t.Field("period", &Lamp::period); }
//       void Awake() override;                     // hooks are public overrides
//       void Update() override;
//   };
//
// The scene calls, when defined: Awake once when the object is first active in the
// hierarchy (at once on an active object, else at its first activation); OnEnable /
// OnDisable on every change of "enabled and active in the hierarchy", also before
// destruction; Start once before the first Update; Update every frame; LateUpdate
// after every frame; OnDestroy at removal (only after Awake ran).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/frame_time.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Behaviour {
public:
    using KelvaroBehaviourTag = void;

    virtual ~Behaviour() = default;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual const TypeDesc& Type() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    // Engine components that only register themselves with a service (colliders and
    // rigid bodies joining the physics world) say true: when a tree is loaded or copied,
    // they are woken and enabled before any other behaviour of that tree, so creation
    // steps already find them registered.
    virtual bool RegistersFirst() const { return false; }

    GameObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    const FrameTime& Time() const;

    Ref<Behaviour> handle() const { return {handleTable_, handleIndex_, handleGeneration_}; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);

    // Destruction was requested; the behaviour is removed at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

protected:
    Behaviour() = default;
    // Copies carry the scene-configured state only; the run-time state starts fresh.
    Behaviour(const Behaviour& other) : enabled_(other.enabled_), hasUpdate_(other.hasUpdate_),
        hasLateUpdate_(other.hasLateUpdate_) {}

    void SetHooks(bool hasUpdate, bool hasLateUpdate) {
        hasUpdate_ = hasUpdate;
        hasLateUpdate_ = hasLateUpdate;
    }

private:
    friend class Scene;
    friend class GameObject;
    friend class Lifecycle;
    virtual std::unique_ptr<Behaviour> Clone() const = 0;

    GameObject* object_ = nullptr;
    const HandleTable* handleTable_ = nullptr;
    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
    std::int32_t updateSlot_ = -1;
    std::int32_t lateUpdateSlot_ = -1;
    bool enabled_ = true;
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool enabledDelivered_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyRequested_ = false;
    bool removed_ = false;
};

// The address the registry's field accessors expect: the most-derived object.
inline void* RegistryAddress(Behaviour& b) { return dynamic_cast<void*>(&b); }

// A behaviour handle narrowed to a derived type; empty when the target is of another type.
template <class T>
Ref<T> RefCast(const Ref<Behaviour>& ref) {
    Behaviour* b = ref.Get();
    if (b == nullptr || dynamic_cast<T*>(b) == nullptr) return {};
    return Ref<T>(ref.table, ref.index, ref.generation);
}

// Base of every concrete behaviour: registry type, copying for templates and
// detection of the per-frame hooks it defines. `Base` lets one behaviour class
// extend another.
template <class D, class Base = Behaviour>
class BehaviourOf : public Base {
public:
    using BaseBehaviour = Base;

    const TypeDesc& Type() const override { return TypeOf<D>(); }
    Ref<D> handle() const {
        Ref<Behaviour> h = Behaviour::handle();
        return Ref<D>(h.table, h.index, h.generation);
    }

protected:
    BehaviourOf() {
        this->SetHooks(!std::is_same_v<decltype(&D::Update), void (Behaviour::*)()>,
                       !std::is_same_v<decltype(&D::LateUpdate), void (Behaviour::*)()>);
    }
    BehaviourOf(const BehaviourOf&) = default;

private:
    std::unique_ptr<Behaviour> Clone() const override {
        if constexpr (std::is_copy_constructible_v<D>) {
            return std::make_unique<D>(static_cast<const D&>(*this));
        } else {
            throw std::logic_error("behaviour type cannot be copied into a template copy");
        }
    }
};

// Behaviour classes: name from the class (or a static `typeName`), fields and
// operations from an optional static Reflect, base type's ones included.
template <class T>
    requires IsBehaviourType<T>
struct TypeInfo<T> {
    static const TypeDesc& Get() {
        static const TypeDesc desc = [] {
            TypeDesc d;
            if constexpr (requires { T::typeName; }) {
                d.name = T::typeName;
            } else {
                d.name = detail::ShortTypeName(typeid(T).name());
            }
            d.kind = TypeKind::behaviour;
            if constexpr (!std::is_same_v<T, Behaviour>) {
                if constexpr (!std::is_same_v<typename T::BaseBehaviour, Behaviour>) {
                    d.base = &TypeOf<typename T::BaseBehaviour>();
                }
            }
            d.isInstance = [](const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; };
            if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
                TypeBuilder<T> builder(d);
                T::Reflect(builder);
            }
            return d;
        }();
        return desc;
    }
};

}  // namespace engine
