#pragma once
// The scene: owns every object (and through them the behaviours and their
// routines), the clock, the random generator, the log, the layers, the template
// pool and the engine services; runs one frame at a time.
//
//   Scene scene;
//   GameObject& lamp = scene.CreateObject("Lamp");
//   lamp.AddBehaviour<Blinker>();
//   scene.Step(1.0f / 60.0f);   // one frame; see frame_loop.cpp for the order
//
// Destruction is deferred: Destroy() marks, and the object (still a child of its
// parent until then) is removed at the end of the frame, after which every handle
// to it reads as empty.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

// The phases other modules hook into; the core's own phases (Update, routines,
// LateUpdate, removal) sit between them as frame_loop.cpp orders them. Input comes before
// tracker notifications whatever order the services were created in, so a touch and a
// target found in one frame always reach the app in that order.
enum class FramePhase { input, trackerNotifications, audio, physics, animation, render };

// Base of engine services (physics world, audio, renderer, tracker...), created
// once per scene on first use and destroyed after every object.
class Service {
public:
    virtual ~Service() = default;
};

class Scene {
public:
    explicit Scene(std::uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Log& log() { return log_; }
    Random& random() { return random_; }
    Layers& layers() { return layers_; }
    const FrameTime& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    const HandleTable& handles() const { return handles_; }

    // --- objects ---------------------------------------------------------------
    // A new active object, a scene root or the last child of `parent` (local
    // placement identity).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new root of the template pool.
    GameObject& CreateTemplate(std::string name);
    // Copies `source` (a template or any object) as the last child of `parent`
    // (nullptr: a scene root) with its local placement; handles into the copied
    // tree are remapped, the copy's Awake / OnEnable run before this returns.
    GameObject& Instantiate(const GameObject& source, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Behaviour& behaviour);

    // Top-level objects of the scene, in order.
    const std::vector<std::unique_ptr<GameObject>>& roots() const;

    // While loading, behaviours attached to active objects wait; EndLoad awakes
    // and enables everything active, depth-first in child order. Lets content set
    // scene-configured values before any Awake runs.
    void BeginLoad();
    void EndLoad();

    // --- lookups (scene objects only, never templates) ---------------------------
    // First behaviour of type T on an object active in the hierarchy, depth-first.
    template <class T>
    T* FindFirst() const {
        for (const auto& r : roots()) {
            if (T* t = r->GetBehaviourInChildren<T>(false)) return t;
        }
        return nullptr;
    }
    // FindFirst for a behaviour the scene must have: throws MissingBehaviourError
    // when there is none.
    template <class T>
    T& RequireFirst() const {
        if (T* t = FindFirst<T>()) return *t;
        throw MissingBehaviourError(nullptr, "the scene has no active " + detail::ShortTypeName(typeid(T).name()));
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> all;
        FindAll(all, includeInactive);
        return all;
    }
    // The same into `all`, cleared first, for callers that keep one list from frame to frame.
    template <class T>
    void FindAll(std::vector<T*>& all, bool includeInactive = false) const {
        all.clear();
        for (const auto& r : roots()) r->AppendBehavioursInChildren(all, includeInactive);
    }
    // First object with this name, depth-first; inactive ones too unless told otherwise.
    GameObject* FindObject(std::string_view name, bool includeInactive = true) const;
    // Depth-first over every scene object.
    void VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    // --- services and phases ---------------------------------------------------
    template <class T>
    T& Service() {
        if (T* s = FindService<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T& s = *owned;
        services_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return s;
    }
    template <class T>
    T* FindService() const {
        for (const auto& [type, s] : services_) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
        }
        return nullptr;
    }
    // Runs `hook` once per frame in `phase`, in the order hooks were added.
    void OnPhase(FramePhase phase, std::function<void()> hook);

    // --- the frame ---------------------------------------------------------------
    // Runs one frame of `deltaTime` seconds.
    void Step(float deltaTime);

    // Runs one callback of a behaviour; a fault in it is logged, never propagated.
    template <class F>
    void Guard(Behaviour& b, const char* callback, F&& fn) {
        try {
            fn();
        } catch (...) {
            ReportFault(b, callback, std::current_exception());
        }
    }
    void ReportFault(const Behaviour& b, const char* callback, std::exception_ptr error);

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Behaviour;

    void RegisterObject(GameObject& o);
    void RegisterBehaviour(Behaviour& b);
    void RunPhase(FramePhase phase);
    void RunUpdates();
    void RunLateUpdates();
    void RemoveDestroyed();
    void RemoveObject(GameObject& o);
    void RemoveBehaviour(Behaviour& b);
    void ReleaseTree(GameObject& o);
    GameObject& RootFor(const GameObject* parent, bool templatePool);

    Log log_;
    Random random_;
    Layers layers_;
    FrameTime time_;
    HandleTable handles_;
    RoutineScheduler routines_;
    std::vector<std::pair<std::type_index, std::unique_ptr<engine::Service>>> services_;
    std::vector<std::pair<FramePhase, std::function<void()>>> phaseHooks_;

    // Per-frame lists of behaviours that define Update / LateUpdate. Removal
    // leaves a hole that is compacted after the pass, so the lists can change
    // while being walked.
    std::vector<Behaviour*> updates_;
    std::vector<Behaviour*> lateUpdates_;
    bool updatesHaveHoles_ = false;
    bool lateUpdatesHaveHoles_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Behaviour>> startsNow_;
    std::vector<Ref<GameObject>> destroyedObjects_;
    std::vector<Ref<Behaviour>> destroyedBehaviours_;

    int loading_ = 0;
    std::unique_ptr<GameObject> sceneRoot_;
    std::unique_ptr<GameObject> templateRoot_;
};

}  // namespace engine
