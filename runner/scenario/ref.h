#pragma once
// A parsed scenario reference (REF): a head that picks the starting point and the steps
// that walk from it. An evaluator resolves the head, then applies the steps in order.
//
//   UIController.mainCell.active     head Type "UIController"; member mainCell; member active
//   Animator[1].flag.isWalk          head Type "Animator" index 1; member flag; member isWalk
//   #"New Game Object"//Renderer     head Object; descendant behaviour Renderer
//   CreationObjects.parts[2].name    ...; member parts; index 2; member name
//   settings.page1, time.frame       heads without steps

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runner/scenario/result.h"

namespace runner {

struct RefHead {
    enum class Kind {
        behaviour,  // `Type` or `Type[k]`: the k-th active behaviour of that type in hierarchy order
        object,     // `#name`: the first object of that name, active or not
        setting,    // `settings.KEY`: the stored integer
        frame,      // `time.frame`: frames run since start
        now,        // `time.now`: frame time summed since start
    };
    Kind kind = Kind::behaviour;
    std::string name;       // type name, object name or settings key
    std::size_t index = 0;  // k of `Type[k]`

    friend bool operator==(const RefHead&, const RefHead&) = default;
};

struct RefStep {
    enum class Kind {
        member,      // `.name`: a built-in member, a registered field or (last, in `call`) an operation
        index,       // `[i]`: an element of an array or list, or `child[i]`
        behaviour,   // `/Type`: the behaviour of that type on the current object
        descendant,  // `//Type`: the first such among the object and its descendants, inactive included
    };
    Kind kind = Kind::member;
    std::string name;       // member or type name
    std::size_t index = 0;  // i of `[i]`

    friend bool operator==(const RefStep&, const RefStep&) = default;
};

struct Ref {
    RefHead head;
    std::vector<RefStep> steps;
    std::string text;  // as written, for output lines and messages

    // The name of the last step when it is a member step (a field or operation name).
    const std::string* lastMember() const;

    friend bool operator==(const Ref&, const Ref&) = default;
};

// Parses a whole reference; the error names what is wrong and quotes the reference.
Result<Ref> ParseRef(std::string_view text);

}  // namespace runner
