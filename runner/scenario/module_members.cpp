#include "runner/scenario/module_members.h"

#include "engine/anim/animator.h"
#include "engine/core/type_desc.h"
#include "engine/render/renderer.h"

namespace runner {

namespace {

// `flag.NAME`: a flag or trigger of the animator's controller, by the name that follows.
Result<Node> AnimatorFlag(engine::Animator& animator, StepCursor& cursor) {
    const RefStep* name = cursor.Peek();
    if (name == nullptr || name->kind != RefStep::Kind::member) return Error{"'flag' needs a flag's name: flag.NAME"};
    ++cursor.next;
    Node node;
    node.kind = Node::Kind::value;
    node.value = engine::Value(animator.GetBool(name->name));
    node.behaviour = &animator;
    node.write = [&animator, flag = name->name](const engine::Value& v) -> std::string {
        if (!v.Is<bool>()) return "expected true or false, got " + v.ToString();
        animator.SetBool(flag, v.As<bool>());
        return {};
    };
    return node;
}

}  // namespace

std::optional<Result<Node>> ModuleMember(engine::Behaviour& behaviour, const std::string& name, StepCursor& cursor) {
    if (auto* animator = dynamic_cast<engine::Animator*>(&behaviour); animator != nullptr && name == "flag") {
        return AnimatorFlag(*animator, cursor);
    }
    if (auto* renderer = dynamic_cast<engine::Renderer*>(&behaviour); renderer != nullptr && name == "materials") {
        // The registered field holds the slots as they are; asking for the materials first
        // turns every shared slot into the renderer's own copy, as the app's colour changes do.
        renderer->materials();
        const engine::FieldDesc& field = *renderer->Type().FindField("materials");
        return NodeAt(*field.type, field.address(engine::RegistryAddress(behaviour)), &behaviour);
    }
    return std::nullopt;
}

}  // namespace runner
