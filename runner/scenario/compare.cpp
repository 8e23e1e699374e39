/*
 * Evaluates one operator on two values along one of three routes: equality, nearness or the
 * ordering of numbers. For lists, Equal and Near go through Elementwise, which calls Compare again
 * for each pair, so nested lists recurse with the same operator. A pair of kinds that does not fit
 * gives an Error instead of false, and that error is handed up unchanged through each level.
 */
#include "runner/scenario/compare.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "runner/scenario/lexical.h"

namespace runner {

namespace {

// Indexed by the value of CompareOp, in both directions, so the order here must match the enum's.
constexpr std::string_view kOpTexts[] = {"==", "!=", "<", "<=", ">", ">=", "~="};

Error Mismatch(const Value& actual, const Value& expected) {
    return Error{"cannot compare " + actual.KindName() + " with " + expected.KindName()};
}

// The name a string, an enum value or an object compares by; null for other kinds.
const std::string* TextOf(const Value& value) {
    // The result points into `value` and must not be used after that value is gone or changed.
    if (const auto* s = std::get_if<std::string>(&value.data())) return s;
    if (const auto* e = std::get_if<EnumName>(&value.data())) return &e->name;
    if (const auto* o = std::get_if<ObjectName>(&value.data())) return &o->name;
    return nullptr;
}

// Three-way order of two numbers: negative, zero or positive.
int Order(const Value& a, const Value& b) {
    // Two integers are compared without going through double, which cannot tell 9007199254740993
    // from 9007199254740992. A mixed pair is compared as doubles. Callers make sure first that
    // both are numbers.
    const auto* ia = std::get_if<std::int64_t>(&a.data());
    const auto* ib = std::get_if<std::int64_t>(&b.data());
    if (ia != nullptr && ib != nullptr) return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
    const double da = *a.number();
    const double db = *b.number();
    return da < db ? -1 : (da > db ? 1 : 0);
}

Result<bool> Elementwise(const ValueList& a, const ValueList& b, const Value& actual, const Value& expected,
                         CompareOp op) {
    // `actual` and `expected` are the whole values, passed along only to name their kinds in this
    // error.
    if (a.size() != b.size()) return Mismatch(actual, expected);
    for (std::size_t i = 0; i < a.size(); ++i) {
        Result<bool> element = Compare(a[i], op, b[i]);
        // The first false or failed element decides, so a kind mismatch further along goes
        // unreported. Two empty lists skip the loop and compare as true.
        if (!element.ok() || !element.value()) return element;
    }
    return true;
}

Result<bool> Near(const Value& actual, const Value& expected) {
    if (actual.isNumber() && expected.isNumber()) {
        // The limit itself still counts as near: 0.50005 is near 0.5, while 0.5002 is not.
        return std::fabs(*actual.number() - *expected.number()) <= kNearTolerance;
    }
    const auto* la = std::get_if<ValueList>(&actual.data());
    const auto* lb = std::get_if<ValueList>(&expected.data());
    if (la != nullptr && lb != nullptr) return Elementwise(*la, *lb, actual, expected, CompareOp::near);
    // A number against a list is a mismatch, since `~=` takes either kind on its own. Otherwise
    // the message names the side that does not fit, or the actual value when neither does.
    const bool nearKindA = actual.isNumber() || la != nullptr;
    const bool nearKindB = expected.isNumber() || lb != nullptr;
    if (nearKindA && nearKindB) return Mismatch(actual, expected);
    const Value& other = nearKindA ? expected : actual;
    return Error{"'~=' compares numbers, vectors and colours, not " + other.KindName()};
}

// `none` is an empty handle, and also the enum value of that name (page `none`, say).
bool IsNone(const Value& value) {
    if (value.isNull()) return true;
    const auto* e = std::get_if<EnumName>(&value.data());
    return e != nullptr && e->name == "none";
}

Result<bool> Equal(const Value& actual, const Value& expected) {
    // Has to come first, so that none against a number or a string is simply false and not a
    // mismatch error.
    if (actual.isNull() || expected.isNull()) return IsNone(actual) && IsNone(expected);
    if (actual.isNumber() && expected.isNumber()) return Order(actual, expected) == 0;
    const auto* ba = std::get_if<bool>(&actual.data());
    const auto* bb = std::get_if<bool>(&expected.data());
    if (ba != nullptr && bb != nullptr) return *ba == *bb;
    const auto* oa = std::get_if<ObjectName>(&actual.data());
    const auto* ob = std::get_if<ObjectName>(&expected.data());
    // Must precede the comparison by text, or two different objects sharing a name would be equal.
    // An object against a string still falls through to the names.
    if (oa != nullptr && ob != nullptr) return oa->identity == ob->identity;
    const std::string* ta = TextOf(actual);
    const std::string* tb = TextOf(expected);
    if (ta != nullptr && tb != nullptr) return *ta == *tb;
    const auto* la = std::get_if<ValueList>(&actual.data());
    const auto* lb = std::get_if<ValueList>(&expected.data());
    if (la != nullptr && lb != nullptr) return Elementwise(*la, *lb, actual, expected, CompareOp::equal);
    return Mismatch(actual, expected);
}

}  // namespace

std::optional<CompareOp> ParseCompareOp(std::string_view text) {
    for (std::size_t i = 0; i < std::size(kOpTexts); ++i) {
        if (kOpTexts[i] == text) return static_cast<CompareOp>(i);
    }
    return std::nullopt;
}

std::string_view CompareOpText(CompareOp op) { return kOpTexts[static_cast<std::size_t>(op)]; }

Result<bool> Compare(const Value& actual, CompareOp op, const Value& expected) {
    switch (op) {
    case CompareOp::equal: return Equal(actual, expected);
    case CompareOp::notEqual: {
        Result<bool> equal = Equal(actual, expected);
        // An error is passed on, not negated. For lists the negation covers the whole: `[1, 2] !=
        // [1, 3]` holds because the element-wise equality fails at the second pair.
        if (!equal.ok()) return equal;
        return !equal.value();
    }
    case CompareOp::near: return Near(actual, expected);
    case CompareOp::less:
    case CompareOp::lessEqual:
    case CompareOp::greater:
    case CompareOp::greaterEqual: break;
    }
    // Only the four orderings get this far. When neither side is a number, the actual value's kind
    // is the one named.
    if (!actual.isNumber() || !expected.isNumber()) {
        const Value& other = actual.isNumber() ? expected : actual;
        return Error{Quote(CompareOpText(op)) + " compares numbers, not " + other.KindName()};
    }
    const int order = Order(actual, expected);
    switch (op) {
    case CompareOp::less: return order < 0;
    case CompareOp::lessEqual: return order <= 0;
    case CompareOp::greater: return order > 0;
    default: return order >= 0;
    }
}

}  // namespace runner
