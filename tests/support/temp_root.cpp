/*
 * Creates and removes the scratch root, saving VUSK_WINROOT on construction and restoring it on
 * destruction, so nested roots must end in reverse order.
 */
#include "support/temp_root.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vusk::test {

TempRoot::TempRoot() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable buffer, which
    // then holds the real folder name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vusk-root-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    if (const char* old = std::getenv("VUSK_WINROOT")) {
        previous_ = old;
        hadPrevious_ = true;
    }
    setenv("VUSK_WINROOT", root_.c_str(), 1);
}

TempRoot::~TempRoot() {
    if (hadPrevious_) setenv("VUSK_WINROOT", previous_.c_str(), 1);
    else unsetenv("VUSK_WINROOT");
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace vusk::test
