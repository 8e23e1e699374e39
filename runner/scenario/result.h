#pragma once
// The outcome of parsing or checking something: a value, or the one-line reason it failed.

#include <string>
#include <utility>
#include <variant>

namespace runner {

struct Error {
    std::string reason;
};

template <typename T>
class Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    const T& value() const { return std::get<0>(data_); }
    T& value() { return std::get<0>(data_); }
    const std::string& error() const { return std::get<1>(data_).reason; }

private:
    std::variant<T, Error> data_;
};

}  // namespace runner
