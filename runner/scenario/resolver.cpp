/*
 * Walks a parsed reference through the live scene and yields the node it ends on. The head gives
 * the first node, and each step then replaces the current node with the one it leads to, until the
 * requested number of steps is used up or one fails. Reading a value walks the whole reference;
 * finding an operation stops one step short and looks the last name up on the owner's type.
 * Failures along the way come back as errors that quote the reference, and RefPrefix spells out
 * the part already walked.
 */
#include "runner/scenario/resolver.h"

#include <exception>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/type_desc.h"
#include "engine/platform/settings_service.h"
#include "runner/scenario/lexical.h"
#include "runner/scenario/members.h"

namespace runner {

namespace {

// Decides whether RefPrefix writes an object name without quotes. It is stricter than the parser,
// which also takes an unquoted "#Main Camera".
bool IsPlainName(std::string_view name) {
    if (name.empty() || !IsIdentifierChar(name.front())) return false;
    for (const char c : name) {
        if (!IsIdentifierChar(c)) return false;
    }
    return true;
}

// The k-th behaviour of type `typeName` (or derived from it) on an active object, objects
// depth-first in child order, each object's behaviours in attach order. Null when there
// are fewer; `found` tells how many there are.
engine::Behaviour* FindBehaviour(const engine::Scene& scene, std::string_view typeName, std::size_t k,
                                 std::size_t& found) {
    engine::Behaviour* match = nullptr;
    found = 0;
    scene.VisitObjects(false, [&](const engine::GameObject& object) {
        for (const auto& b : object.behaviours()) {
            if (!b->Type().IsOrDerivesFrom(typeName)) continue;
            // The count is compared before it grows, so with k = 1 the first match sees 0 and the
            // second sees 1 and stops the visit. After a hit found is k + 1, not the total; only a
            // null result makes it the full count.
            if (found++ == k) {
                match = b.get();
                return false;
            }
        }
        return true;
    });
    return match;
}

// The first match in the object's own order wins, and a derived type counts. Nothing here asks
// whether the object is active.
engine::Behaviour* BehaviourOn(const engine::GameObject& object, std::string_view typeName) {
    for (const auto& b : object.behaviours()) {
        if (b->Type().IsOrDerivesFrom(typeName)) return b.get();
    }
    return nullptr;
}

engine::Behaviour* BehaviourBelow(const engine::GameObject& object, std::string_view typeName) {
    engine::Behaviour* match = nullptr;
    object.Visit(true, [&](const engine::GameObject& o) {
        // Each visited object overwrites match, so the visit has to stop at the first hit, or a
        // later object could reset it to null.
        match = BehaviourOn(o, typeName);
        return match == nullptr;
    });
    return match;
}

Node ValueNode(engine::Value value) {
    Node node;
    node.kind = Node::Kind::value;
    node.value = std::move(value);
    return node;
}

Result<Node> Head(engine::Scene& scene, const RefHead& head) {
    switch (head.kind) {
    case RefHead::Kind::behaviour: {
        std::size_t found = 0;
        engine::Behaviour* b = FindBehaviour(scene, head.name, head.index, found);
        if (b != nullptr) return BehaviourNode(*b);
        if (found == 0) return Error{"no active " + head.name + " in the scene"};
        return Error{"there " + std::string(found == 1 ? "is only 1 active " : "are only " + std::to_string(found) + " active ") +
                     head.name + " in the scene"};
    }
    case RefHead::Kind::object: {
        engine::GameObject* object = scene.FindObject(head.name, true);
        if (object == nullptr) return Error{"no object named " + Quote(head.name) + " in the scene"};
        return ObjectNode(*object);
    }
    case RefHead::Kind::setting:
        return ValueNode(engine::Value(scene.Service<engine::SettingsService>().store().GetInt(head.name)));
    case RefHead::Kind::frame: return ValueNode(engine::Value(scene.time().frameCount));
    case RefHead::Kind::now: return ValueNode(engine::Value(scene.time().time));
    }
    return Error{"unknown reference head"};
}

Result<Node> OwnBehaviour(const Node& node, const RefStep& step) {
    // A behaviour stands for the object it sits on, so "A/B" finds a B beside A on the same
    // object.
    const engine::GameObject* object = node.kind == Node::Kind::object      ? node.object
                                       : node.kind == Node::Kind::behaviour ? &node.behaviour->object()
                                                                            : nullptr;
    const std::string slashes = step.kind == RefStep::Kind::behaviour ? "'/" : "'//";
    if (object == nullptr) return Error{slashes + step.name + "' needs an object or a behaviour, not " + Describe(node)};
    engine::Behaviour* b = step.kind == RefStep::Kind::behaviour ? BehaviourOn(*object, step.name)
                                                                 : BehaviourBelow(*object, step.name);
    if (b != nullptr) return BehaviourNode(*b);
    return Error{"object " + Quote(object->name()) + (step.kind == RefStep::Kind::behaviour ? " has no " : " and its descendants have no ") +
                 step.name};
}

Result<Node> Element(const Node& node, std::size_t index) {
    if (node.kind != Node::Kind::list) return Error{Describe(node) + " is not a list"};
    const std::size_t size = node.type->size(node.address);
    if (index >= size) {
        return Error{"index " + std::to_string(index) + " is out of range: the list has " + std::to_string(size) +
                     (size == 1 ? " element" : " elements")};
    }
    const engine::TypeDesc& element = node.type->element();
    // The element keeps the list's behaviour, so an operation called on a record in the list still
    // runs under that behaviour's guard.
    return NodeAt(element, node.type->at(node.address, index), node.behaviour);
}

}  // namespace

// For "Animator[0].flag.isWalk" and one step this gives "Animator.flag": index 0 is left out
// because it means the same as no index. The text is rebuilt from the parsed parts, so it can
// differ from what the script wrote.
std::string RefPrefix(const Ref& ref, std::size_t stepCount) {
    const RefHead& head = ref.head;
    std::string text;
    switch (head.kind) {
    case RefHead::Kind::behaviour:
        text = head.name;
        if (head.index > 0) text += "[" + std::to_string(head.index) + "]";
        break;
    case RefHead::Kind::object: {
        text = "#";
        if (IsPlainName(head.name)) {
            text += head.name;
            break;
        }
        text += '"';
        for (const char c : head.name) {
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += '"';
        break;
    }
    case RefHead::Kind::setting: text = "settings." + head.name; break;
    case RefHead::Kind::frame: text = "time.frame"; break;
    case RefHead::Kind::now: text = "time.now"; break;
    }
    for (std::size_t i = 0; i < stepCount && i < ref.steps.size(); ++i) {
        const RefStep& step = ref.steps[i];
        switch (step.kind) {
        case RefStep::Kind::member: text += "." + step.name; break;
        case RefStep::Kind::index: text += "[" + std::to_string(step.index) + "]"; break;
        case RefStep::Kind::behaviour: text += "/" + step.name; break;
        case RefStep::Kind::descendant: text += "//" + step.name; break;
        }
    }
    return text;
}

Result<Node> Resolver::Walk(const Ref& ref, std::size_t stepCount) const {
    const auto fail = [&ref](const std::string& reason) { return Error{Quote(ref.text) + ": " + reason}; };
    try {
        Result<Node> node = Head(scene_, ref.head);
        if (!node.ok()) return fail(node.error());
        StepCursor cursor{ref.steps, 0};
        while (cursor.next < stepCount) {
            const RefStep& step = ref.steps[cursor.next];
            // Checked before a step and not after the last one, so a reference may end on an empty
            // handle and still resolve, to a none node. The test comes before the cursor moves
            // because the message names the steps taken so far: for "UIController.mainCell.active"
            // with an empty mainCell it quotes "UIController.mainCell".
            if (node.value().kind == Node::Kind::none) {
                return fail(Quote(RefPrefix(ref, cursor.next)) + " is none (an empty handle)");
            }
            ++cursor.next;
            switch (step.kind) {
            case RefStep::Kind::member: node = MemberOf(scene_, node.value(), step.name, cursor); break;
            case RefStep::Kind::index: node = Element(node.value(), step.index); break;
            case RefStep::Kind::behaviour:
            case RefStep::Kind::descendant: node = OwnBehaviour(node.value(), step); break;
            }
            if (!node.ok()) return fail(node.error());
        }
        return node;
    } catch (const std::exception& e) {
        // An exception thrown while reading the scene becomes an ordinary error here, so callers
        // handle both kinds of failure the same way.
        return Error{Quote(ref.text) + ": reading it failed (" + e.what() + ")"};
    }
}

Result<Node> Resolver::Resolve(const Ref& ref) const { return Walk(ref, ref.steps.size()); }

Result<Operation> Resolver::ResolveOperation(const Ref& ref) const {
    // At least one step is required, or the subtraction would wrap around. For "Type.Op" this is 0
    // and Walk resolves just the head.
    const std::size_t ownerSteps = ref.steps.size() - 1;
    Result<Node> owner = Walk(ref, ownerSteps);
    if (!owner.ok()) return Error{owner.error()};
    const std::string& name = ref.steps.back().name;
    const Node& node = owner.value();
    const std::string where = Quote(ref.text) + ": ";
    // Walk tests for none only before taking a step, so an owner that is itself none arrives here
    // as a success.
    if (node.kind == Node::Kind::none) return Error{where + Quote(RefPrefix(ref, ownerSteps)) + " is none (an empty handle)"};
    if (node.kind != Node::Kind::behaviour && node.kind != Node::Kind::record) {
        return Error{where + Describe(node) + " has no operations; they belong to behaviours"};
    }
    const engine::OpDesc* op = node.type->FindOp(name);
    if (op == nullptr) return Error{where + Describe(node) + " has no operation " + Quote(name)};
    // 'call' passes an empty value, so an operation that wants an argument is refused before it
    // can run.
    if (op->argType != nullptr) {
        return Error{where + "operation " + Quote(name) + " takes a " + op->argType->name + ", which 'call' cannot pass"};
    }
    return Operation{op, node.address, node.behaviour};
}

}  // namespace runner
