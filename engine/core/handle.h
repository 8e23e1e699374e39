#pragma once
// Handles: the only way to hold an object or behaviour across frames. A handle is
// a table slot and a generation; once its target is removed at the end of a
// frame the slot's generation moves on and every handle to it reads as empty.
//
//   Ref<GameObject> cell = obj.handle();
//   if (cell) cell->SetActive(false);   // an empty handle converts to false
//   cell->name();                        // on an empty handle: throws EmptyRefError
//   cell.Require<Image>().color;         // an object without an Image: throws MissingBehaviourError

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Behaviour;

// Thrown when an empty handle is dereferenced. The frame loop catches it per
// callback and logs which field of which behaviour was empty.
class EmptyRefError : public std::runtime_error {
public:
    explicit EmptyRefError(const void* handleAddress)
        : std::runtime_error("empty handle dereferenced"), handleAddress_(handleAddress) {}
    const void* handleAddress() const { return handleAddress_; }

private:
    const void* handleAddress_;
};

// Thrown when an object or the scene lacks a behaviour the code requires of it.
// The frame loop logs it like an empty handle, with the field that held the object
// when it was reached through a handle (`handleAddress`, else nullptr).
class MissingBehaviourError : public std::runtime_error {
public:
    MissingBehaviourError(const void* handleAddress, const std::string& what)
        : std::runtime_error(what), handleAddress_(handleAddress) {}
    const void* handleAddress() const { return handleAddress_; }

private:
    const void* handleAddress_;
};

// "'<object>' has no <type>" and `where` (e.g. " above it"), for a MissingBehaviourError.
std::string MissingBehaviourMessage(const GameObject& object, const std::type_info& type, const char* where = "");

// Slots of live objects and behaviours of one scene. Slot 0 is never used, so a
// zero index always means empty.
class HandleTable {
public:
    enum class Kind : std::uint8_t { free, object, behaviour };

    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 1;
        Kind kind = Kind::free;
    };

    HandleTable() { slots_.emplace_back(); }

    std::uint32_t Allocate(void* target, Kind kind);
    void Release(std::uint32_t index);

    void* Resolve(std::uint32_t index, std::uint32_t generation, Kind kind) const {
        const Slot& s = slots_[index];
        return (s.generation == generation && s.kind == kind) ? s.target : nullptr;
    }
    std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }

private:
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeList_;
};

// Untyped part of a handle, used by the registry (remapping, printing).
struct RefBase {
    const HandleTable* table = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool SameTarget(const RefBase& other) const {
        return table == other.table && index == other.index && generation == other.generation;
    }
};

template <class T>
class Ref : public RefBase {
    static constexpr bool isObject = std::is_same_v<T, GameObject>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const HandleTable* t, std::uint32_t i, std::uint32_t g) : RefBase{t, i, g} {}

    // Widening conversion from a handle of a derived behaviour type (checked when
    // used, so the types may still be incomplete where Ref is declared).
    template <class U>
    explicit Ref(const Ref<U>& other) : RefBase(other) {
        static_assert(std::is_base_of_v<T, U>, "Ref<T>(Ref<U>) needs U derived from T; use RefCast to narrow");
    }

    // The target, or nullptr once it has been removed.
    T* Get() const {
        if (table == nullptr) return nullptr;
        if constexpr (isObject) {
            return static_cast<GameObject*>(table->Resolve(index, generation, HandleTable::Kind::object));
        } else {
            auto* b = static_cast<Behaviour*>(table->Resolve(index, generation, HandleTable::Kind::behaviour));
            return static_cast<T*>(b);
        }
    }

    // For an object handle: the first behaviour of type B on the object, which it
    // must have. Throws EmptyRefError when the handle is empty and, naming this
    // handle, MissingBehaviourError when the object has no such behaviour.
    template <class B, class O = T>
        requires std::is_same_v<O, GameObject>
    B& Require() const {
        O* o = Checked();
        if (B* b = o->template GetBehaviour<B>()) return *b;
        throw MissingBehaviourError(this, MissingBehaviourMessage(*o, typeid(B)));
    }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two handles are equal when they lead to the same target; all empty handles are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* p = Get();
        if (p == nullptr) throw EmptyRefError(this);
        return p;
    }
};

}  // namespace engine
