#pragma once
// Members of engine module types that their registries cannot hold: those that take a
// name as a further step (an animator's `flag.NAME`) and those whose reading must go
// through the type's own call (a renderer's `materials` are its own instances, made on
// first access).

#include <optional>
#include <string>

#include "runner/scenario/members.h"

namespace engine {
class Behaviour;
}

namespace runner {

// Nothing when `name` is not such a member of `behaviour`'s type.
std::optional<Result<Node>> ModuleMember(engine::Behaviour& behaviour, const std::string& name, StepCursor& cursor);

}  // namespace runner
