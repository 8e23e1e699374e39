#pragma once
// The debug log: every line goes to standard error (unless silenced, as tests do)
// and into a buffer that readers consume with their own cursor.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    void Write(std::string_view line);

    // Lines written since the previous call.
    std::vector<std::string> ReadNew();

    // Every line written so far.
    const std::vector<std::string>& lines() const { return lines_; }

    void SetEcho(bool echoToStderr) { echo_ = echoToStderr; }

private:
    std::vector<std::string> lines_;
    std::size_t readCursor_ = 0;
    bool echo_ = true;
};

}  // namespace engine
