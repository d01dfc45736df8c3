#pragma once
// Version texts that never change for the life of the library.
namespace vusk::core {

// The library's own version text, sent to the back end in every client record.
inline constexpr char ComponentVersion[] = "1.1.2023.816";
// VER of the treatment-query replies.
inline constexpr char MessageVersion[] = "01.01";

}  // namespace vusk::core
