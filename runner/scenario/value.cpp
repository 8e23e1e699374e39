/*
 * Answers two questions about the stored variant, its numeric value and its kind in words, without
 * changing it.
 */
#include "runner/scenario/value.h"

namespace runner {

// A boolean is not a number here and gives empty. Integers beyond 2^53 may be rounded by the
// conversion.
std::optional<double> Value::number() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&data_)) return *d;
    return std::nullopt;
}

// Integers and floats share one name, as scripts need not tell them apart. A list is described by
// its length, "0 elements" when empty.
std::string Value::KindName() const {
    struct Namer {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool) const { return "a boolean"; }
        std::string operator()(std::int64_t) const { return "a number"; }
        std::string operator()(double) const { return "a number"; }
        std::string operator()(const std::string&) const { return "a string"; }
        std::string operator()(const EnumName&) const { return "an enum value"; }
        std::string operator()(const ObjectName&) const { return "an object"; }
        std::string operator()(const ValueList& list) const {
            return list.size() == 1 ? "1 element" : std::to_string(list.size()) + " elements";
        }
    };
    return std::visit(Namer{}, data_);
}

}  // namespace runner
