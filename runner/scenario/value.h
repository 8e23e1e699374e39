#pragma once
// A value as scripts see it: what a VALUE literal denotes and what a reference evaluates
// to. It is also the tree that output lines print as JSON (see json.h).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace runner {

class Value;

// An enum value, printed and compared by its name ("airport", "dust").
struct EnumName {
    std::string name;
    friend bool operator==(const EnumName&, const EnumName&) = default;
};

// A scene object or behaviour: printed as its object's name, equal to another when both
// carry the same identity, which the evaluator assigns (a handle's id, say).
struct ObjectName {
    std::string name;
    std::uint64_t identity = 0;
    friend bool operator==(const ObjectName&, const ObjectName&) = default;
};

// Vectors, colours, arrays and lists all are element lists.
using ValueList = std::vector<Value>;

class Value {
public:
    using Data = std::variant<std::monostate, bool, std::int64_t, double, std::string, EnumName, ObjectName, ValueList>;

    Value() = default;  // null: `none`, or an empty handle
    Value(bool b) : data_(b) {}
    Value(std::int64_t i) : data_(i) {}
    Value(int i) : data_(std::int64_t{i}) {}
    Value(double d) : data_(d) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(EnumName e) : data_(std::move(e)) {}
    Value(ObjectName o) : data_(std::move(o)) {}
    Value(ValueList l) : data_(std::move(l)) {}

    const Data& data() const { return data_; }

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isNumber() const { return std::holds_alternative<std::int64_t>(data_) || std::holds_alternative<double>(data_); }

    // The number as a double, for integers and floats alike; empty for other kinds.
    std::optional<double> number() const;

    // What kind of value this is, in words for error messages ("a string", "3 elements").
    std::string KindName() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    Data data_;
};

}  // namespace runner
