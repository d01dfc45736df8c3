#include "identification/face_picture.h"

#include <algorithm>
#include <cstring>

#include "backend/base64.h"
#include "platform/bmp.h"

namespace vusk::identification {

platform::RgbImage cutFaceRegion(const platform::RgbImage& frame) {
    platform::RgbImage cut(kFaceCutWidth, kFaceCutHeight);
    const int columns = std::clamp(frame.width - kFaceCutLeft, 0, kFaceCutWidth);
    const int rows = std::clamp(frame.height - kFaceCutTop, 0, kFaceCutHeight);
    if (frame.rgb.size() < static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3) return cut;
    for (int y = 0; y < rows && columns > 0; ++y)
        std::memcpy(cut.pixel(0, y), frame.pixel(kFaceCutLeft, kFaceCutTop + y), static_cast<size_t>(columns) * 3);
    return cut;
}

std::string facePictureBase64(const platform::RgbImage& picture) {
    return backend::EncodeBase64(platform::encodeBmp(picture));
}

}  // namespace vusk::identification
