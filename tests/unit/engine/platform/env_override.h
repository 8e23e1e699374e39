/*
 * Both changing calls first record a variable's prior state in a map, which the destructor replays
 * when the object leaves scope.
 */
#pragma once
// Sets or clears environment variables for one test and restores them afterwards.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace engine {

class EnvOverride {
public:
    EnvOverride() = default;
    ~EnvOverride() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

    void Set(const std::string& name, const std::string& value) {
        Save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name) {
        Save(name);
        unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name) {
        // Only the first change records: with X at "a", Set to "b" then "c" still restores "a".
        if (saved_.count(name) == 0) {
            const char* value = std::getenv(name.c_str());
            // Copied because a later setenv may invalidate getenv's pointer; nullopt marks a
            // variable that was unset, as distinct from empty.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace engine
