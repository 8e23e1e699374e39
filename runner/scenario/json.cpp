/*
 * Builds JSON by appending to the caller's string; AppendJson picks the writer for the value's
 * kind and calls itself for list elements. Numbers go through std::to_chars, which ignores the
 * locale, so the decimal sign is a point on every machine.
 */
#include "runner/scenario/json.h"

#include <charconv>
#include <cmath>

namespace runner {

void AppendJsonNumber(std::string& out, std::int64_t number) {
    // The longest 64-bit integer takes 20 characters with its sign. std::to_chars writes no
    // terminator, so the length comes from the returned pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

void AppendJsonNumber(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // Negative zero also equals 0.0, so both signs end here.
    if (number == 0.0) {
        out += '0';
        return;
    }
    char buffer[32];
    // A float 0.1 widened to double is 0.10000000149011612; it survives the trip to float and
    // back, so it prints as 0.1. A double that changes on that trip is written with double
    // precision instead.
    const float single = static_cast<float>(number);
    const bool exactFloat = std::isfinite(single) && static_cast<double>(single) == number;
    const auto result = exactFloat ? std::to_chars(buffer, buffer + sizeof buffer, single)
                                   : std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJson(std::string& out, const Value& value) {
    struct Writer {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t i) const { AppendJsonNumber(out, i); }
        void operator()(double d) const { AppendJsonNumber(out, d); }
        void operator()(const std::string& s) const { AppendJsonString(out, s); }
        void operator()(const EnumName& e) const { AppendJsonString(out, e.name); }
        void operator()(const ObjectName& o) const { AppendJsonString(out, o.name); }
        void operator()(const ValueList& list) const {
            out += '[';
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0) out += ", ";
                AppendJson(out, list[i]);
            }
            out += ']';
        }
    };
    std::visit(Writer{out}, value.data());
}

std::string ToJson(const Value& value) {
    std::string out;
    AppendJson(out, value);
    return out;
}

}  // namespace runner
