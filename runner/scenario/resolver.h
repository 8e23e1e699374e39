#pragma once
// Resolves script references (REF) in a live scene: the head picks a behaviour, an object,
// a setting or a clock reading; each step walks on through registered fields, handles,
// records, lists and the built-in members of objects, behaviours and the engine's module
// types. Errors name the reference and the step that found nothing.
//
//   Resolver resolver(scene);
//   Result<Node> node = resolver.Resolve(ref);          // what `get` and `expect` read
//   Result<Operation> op = resolver.ResolveOperation(ref);  // what `call` invokes

#include <string>

#include "runner/scenario/node.h"
#include "runner/scenario/ref.h"
#include "runner/scenario/result.h"

namespace engine {
class Scene;
struct OpDesc;
}  // namespace engine

namespace runner {

// A registered operation and what it is called on.
struct Operation {
    const engine::OpDesc* op = nullptr;
    void* owner = nullptr;                   // the behaviour's or record's registry address
    engine::Behaviour* behaviour = nullptr;  // whose fault guard the call runs under
};

class Resolver {
public:
    explicit Resolver(engine::Scene& scene) : scene_(scene) {}

    Result<Node> Resolve(const Ref& ref) const;

    // `ref` ends in a member step naming an operation of the behaviour or record before it.
    Result<Operation> ResolveOperation(const Ref& ref) const;

private:
    Result<Node> Walk(const Ref& ref, std::size_t stepCount) const;

    engine::Scene& scene_;
};

// The reference as far as its first `stepCount` steps, for messages.
std::string RefPrefix(const Ref& ref, std::size_t stepCount);

}  // namespace runner
