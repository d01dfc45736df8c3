#pragma once
// Gives a test its own emulated Windows root: a fresh temporary folder that
// VUSK_WINROOT points at while the object lives, removed afterwards.
#include <filesystem>
#include <string>

namespace vusk::test {

class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::filesystem::path& path() const { return root_; }
    // The native path of a file under the root, written with forward slashes
    // and lower-case drive folders ("c/windows/system32/vusk.ini").
    std::filesystem::path native(const std::string& relative) const { return root_ / relative; }

private:
    std::filesystem::path root_;
    std::string previous_;
    bool hadPrevious_ = false;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace vusk::test
