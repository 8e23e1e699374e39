#pragma once
// Keeps a second run of the program off a data folder that one run is using: two runs on one
// settings store would each write their own view of it, and the last write would silently
// drop the other's values. The lock is an flock on "<folder>/.kelvaro.lock", which the kernel
// releases when its holder ends in any way, so a killed run never leaves the folder locked.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    // The lock on `folder` (which must exist), or null with `problem` saying why: held by
    // another run (naming its process), or the lock file cannot be opened.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& problem);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace engine
