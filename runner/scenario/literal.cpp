/*
 * Turns one script word into an operand, with the first character choosing its form: reference,
 * string, vector, name or number. Strings, names and numbers must use up the word to its end, and
 * leftovers are an error. ParseVector sends its elements through ParseNumber, so both accept the
 * same spellings.
 */
#include "runner/scenario/literal.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "runner/scenario/lexical.h"

namespace runner {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns `pos` unchanged when no digit is there, which is how ParseNumber notices missing digits.
std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

Result<Operand> ParseVector(std::string_view text) {
    // The text starts with '[', so a lone bracket fails here and the length `size() - 2` below
    // cannot wrap around.
    if (text.back() != ']') return Error{"vector " + Quote(text) + " lacks its closing ']'"};
    ValueList elements;
    std::string_view rest = text.substr(1, text.size() - 2);
    // Blank contents skip the loop, so `[]` is refused for its count. In `[1,]` the empty element
    // after the comma reaches ParseNumber and is refused there.
    if (!Trim(rest).empty()) {
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view element = Trim(rest.substr(0, comma));
            Result<Value> number = ParseNumber(element);
            if (!number.ok()) {
                return Error{"vector " + Quote(text) + " holds " + Quote(element) + ", not a number"};
            }
            elements.emplace_back(*number.value().number());
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    if (elements.size() < 2 || elements.size() > 4) {
        return Error{"vector " + Quote(text) + " needs 2, 3 or 4 numbers"};
    }
    return Operand(Value(std::move(elements)));
}

}  // namespace

// Checks the spelling by hand first, because from_chars would accept `inf` and `nan` and stop
// quietly at trailing text. For `-1.5e3` the digits start at 1, the fraction ends at 4 and the
// exponent at 6, the full length, which gives the float -1500.
Result<Value> ParseNumber(std::string_view text) {
    const Error notNumber{Quote(text) + " is not a number"};
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t intEnd = SkipDigits(text, pos);
    // A point or an exponent makes a float, even for a whole number: `10` is an integer, `10.` and
    // `1e1` are floats.
    bool isFloat = false;
    std::size_t end = intEnd;
    if (end < text.size() && text[end] == '.') {
        isFloat = true;
        end = SkipDigits(text, end + 1);
    }
    // At least one digit before or after the point.
    if (end == pos || (isFloat && end == pos + 1)) return notNumber;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        isFloat = true;
        std::size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        end = SkipDigits(text, exp);
        if (end == exp) return notNumber;
    }
    if (end != text.size()) return notNumber;

    // from_chars takes no leading '+'.
    const std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (!isFloat) {
        std::int64_t integer = 0;
        // An integer that does not fit is refused, not turned into a float: 9223372036854775808 is
        // one too many.
        if (std::from_chars(first, last, integer).ec != std::errc()) {
            return Error{"number " + Quote(text) + " is out of range"};
        }
        return Value(integer);
    }
    double real = 0.0;
    if (std::from_chars(first, last, real).ec != std::errc() || !std::isfinite(real)) {
        return Error{"number " + Quote(text) + " is out of range"};
    }
    return Value(real);
}

Result<Operand> ParseOperand(std::string_view text) {
    if (text.empty()) return Error{"missing value"};
    const char first = text.front();
    if (first == '$') {
        if (text.size() == 1) return Error{"'$' needs a reference"};
        Result<Ref> ref = ParseRef(text.substr(1));
        // The message is wrapped again because the result types differ.
        if (!ref.ok()) return Error{ref.error()};
        return Operand(std::move(ref.value()));
    }
    if (first == '"') {
        std::size_t pos = 0;
        Result<std::string> str = ScanQuoted(text, pos);
        if (!str.ok()) return Error{str.error()};
        // ScanQuoted leaves `pos` behind the closing quote, so `"a"b` stops at 3 and the message
        // shows `b`.
        if (pos != text.size()) return Error{"unexpected " + Quote(text.substr(pos)) + " after a string"};
        return Operand(Value(std::move(str.value())));
    }
    if (first == '[') return ParseVector(text);
    if (IsIdentifierStart(first)) {
        std::size_t pos = 0;
        const std::string_view word = ScanIdentifier(text, pos);
        if (pos != text.size()) return Error{Quote(text) + " is not a value"};
        // The three reserved words are taken before enum names. `none` becomes the null value,
        // which Compare also matches with an enum value called none.
        if (word == "true") return Operand(Value(true));
        if (word == "false") return Operand(Value(false));
        if (word == "none") return Operand(Value());
        return Operand(Value(EnumName{std::string(word)}));
    }
    // Decides only which message a bad word gets: `%5` is not a value, while `5x` gets as far as
    // ParseNumber and is not a number.
    const bool numeric = (first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.';
    if (!numeric) return Error{Quote(text) + " is not a value"};
    Result<Value> number = ParseNumber(text);
    if (!number.ok()) return Error{number.error()};
    return Operand(std::move(number.value()));
}

}  // namespace runner
