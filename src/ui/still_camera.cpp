#include "ui/still_camera.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/bmp.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/size_limits.h"

namespace vusk::ui {
namespace {

// The folder is a native one (an environment variable's), so its names are
// read as they stand rather than as Windows paths.
std::optional<platform::RgbImage> readPicture(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > limits::kCameraPictureBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return platform::decodeBmp(bytes);
}

}  // namespace

StillCamera::StillCamera(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::vector<std::filesystem::path> StillCamera::pictures() const {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (platform::gbk::iequals(path.extension().string(), ".bmp") && it->is_regular_file(error))
            found.push_back(path);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return found;
}

std::vector<std::string> StillCamera::deviceNames() {
    devices_ = pictures();
    std::vector<std::string> names;
    names.reserve(devices_.size());
    for (const auto& path : devices_) names.push_back(platform::utf8ToGbk(path.stem().string()));
    return names;
}

bool StillCamera::start(int index) {
    stop();
    if (devices_.empty()) devices_ = pictures();
    if (index < 0 || static_cast<size_t>(index) >= devices_.size()) return false;
    running_ = true;
    frame_ = readPicture(devices_[static_cast<size_t>(index)]);
    return true;
}

std::optional<platform::RgbImage> StillCamera::latestFrame() {
    if (!running_) return std::nullopt;
    return frame_;
}

void StillCamera::stop() {
    running_ = false;
    frame_.reset();
}

}  // namespace vusk::ui
