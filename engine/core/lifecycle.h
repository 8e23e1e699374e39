#pragma once
// Keeps each behaviour's delivered lifecycle state (awoken, enabled, started) in
// line with its object's activity and its own enabled flag. Every transition is
// safe to repeat: calling Sync on a behaviour whose state is current does nothing.

namespace engine {

class Behaviour;
class GameObject;

class Lifecycle {
public:
    // Delivers Awake / OnEnable / OnDisable as the behaviour's state now requires.
    static void Sync(Behaviour& b);
    // Sets the hierarchy activity of `o` and its descendants from their parents'
    // and delivers the callbacks that the changes call for.
    static void Refresh(GameObject& o);
    // Syncs every behaviour of a subtree (after loading or copying): first those that
    // register first (Behaviour::RegistersFirst), then the rest, depth-first.
    static void SyncTree(GameObject& o);
    // Turns a subtree inactive for removal: OnDisable where it was enabled.
    static void Deactivate(GameObject& o);

    static void AddToUpdateLists(Behaviour& b);
    static void RemoveFromUpdateLists(Behaviour& b);

private:
    static void SyncRegisteringFirst(GameObject& o);
    static void SyncAll(GameObject& o);
};

}  // namespace engine
