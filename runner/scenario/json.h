#pragma once
// JSON text for the runner's output: values, strings and numbers written the same way
// on every run, so the same script prints byte-identical lines.

#include <cstdint>
#include <string>
#include <string_view>

#include "runner/scenario/value.h"

namespace runner {

// Appends `value`: null, true/false, numbers, strings; enum values and objects by name;
// lists as arrays with ", " between elements.
void AppendJson(std::string& out, const Value& value);
std::string ToJson(const Value& value);

// A JSON string literal: quotes, backslashes and control characters escaped (the latter
// as \u00XX); every other byte, UTF-8 included, passes through.
void AppendJsonString(std::string& out, std::string_view text);

// Integers as integers. Floats in the shortest form that reads back to the same value:
// a double that is exactly a float prints as that float (0.1f gives 0.1), so values read
// from float fields do not show widening noise. Zero never prints as -0; NaN and
// infinities print as null.
void AppendJsonNumber(std::string& out, std::int64_t number);
void AppendJsonNumber(std::string& out, double number);

}  // namespace runner
