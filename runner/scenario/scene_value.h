#pragma once
// Between the scene's values and the script's: what a node prints and compares as, and
// what a script's VALUE becomes when it is written into a field.

#include "engine/core/value.h"
#include "runner/scenario/node.h"
#include "runner/scenario/result.h"
#include "runner/scenario/value.h"

namespace runner {

// Numbers, booleans and strings as they are; enum values by name; vectors and colours as
// lists of numbers; objects and behaviours as their object's name with their identity;
// lists element by element. Records and routine handles have no single value: the error
// says which member to name instead.
Result<Value> ScriptValueOf(const Node& node);

// A script constant as the engine takes it for a field of type `target` (null: as it
// comes): lists of numbers become the vector or colour the field holds, enum names the
// text the enum parses. Objects can only come from a node, through EngineValueOf.
Result<engine::Value> EngineValueOf(const Value& value, const engine::TypeDesc* target);

// A node's value as the engine takes it: objects and behaviours as handles.
Result<engine::Value> EngineValueOf(const Node& node);

}  // namespace runner
