#pragma once
// Makes a folder the process's current folder while the object lives and
// returns to the one before: the credential dialog writes "list.file" into
// the current folder, so a test that confirms it runs inside its own root.
#include <filesystem>

namespace vusk::test {

class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace vusk::test
