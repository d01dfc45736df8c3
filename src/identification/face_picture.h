#pragma once
// The picture the camera check sends: the face region cut out of a camera
// frame, as Base64 of a 24-bit BMP file.
#include <string>

#include "platform/rgb_image.h"

namespace vusk::identification {

// The region from (230, 30) to (615, 471) of a 640 x 480 frame, where the
// form's guide puts the face.
inline constexpr int kFaceCutLeft = 230;
inline constexpr int kFaceCutTop = 30;
inline constexpr int kFaceCutWidth = 385;
inline constexpr int kFaceCutHeight = 441;

// The face region of `frame`, 385 x 441; where the region reaches beyond a
// smaller frame it is black.
platform::RgbImage cutFaceRegion(const platform::RgbImage& frame);

// EncodeStreamBase64 of the picture's BMP file: one line, "=" padded.
std::string facePictureBase64(const platform::RgbImage& picture);

}  // namespace vusk::identification
