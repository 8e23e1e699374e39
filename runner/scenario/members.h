#pragma once
// The members a `.name` step reaches: registered fields of behaviours and records, the
// built-in members of objects and behaviours (a behaviour also answers for its object),
// `count` of lists, `running` of routine handles, and the members of engine module types
// that their registries cannot hold (see module_members.h).

#include <cstddef>
#include <string>
#include <vector>

#include "runner/scenario/node.h"
#include "runner/scenario/ref.h"
#include "runner/scenario/result.h"

namespace engine {
class Scene;
}

namespace runner {

// The steps of a reference and the next one to walk. Members that take a further step
// (`child[i]`, `flag.NAME`) consume it.
struct StepCursor {
    const std::vector<RefStep>& steps;
    std::size_t next = 0;

    const RefStep* Peek() const { return next < steps.size() ? &steps[next] : nullptr; }
};

// The member `name` of `node`; the error is the bare reason ("object 'Cell' has no member 'x'").
Result<Node> MemberOf(engine::Scene& scene, const Node& node, const std::string& name, StepCursor& cursor);

// What a node is, in words for messages ("object 'Cell'", "MainController on 'Main'").
std::string Describe(const Node& node);

}  // namespace runner
