#pragma once
// Test behaviour that writes every lifecycle callback it receives into a shared journal.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public BehaviourOf<Recorder> {
public:
    Journal* journal = nullptr;
    std::string tag;

    Recorder() = default;
    Recorder(Journal& j, std::string t) : journal(&j), tag(std::move(t)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal != nullptr) journal->push_back(tag + "." + what);
    }
};

// A scene with a silent log and a fixed frame time.
class SceneFixture {
public:
    SceneFixture() { scene.log().SetEcho(false); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0f / 60.0f);
    }
    Journal j;  // declared before the scene: teardown callbacks still write to it
    Scene scene;
};

}  // namespace engine::testing
