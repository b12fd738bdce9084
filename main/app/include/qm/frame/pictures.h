#pragma once
// The picture files of the program's own windows. They carry no folder: the
// window layer looks for them in the data folder and beside the program.
#include <string_view>

namespace qm::frame {

inline constexpr std::string_view kFrameDesignWallpaper = "NewBackgrounda.jpg";
inline constexpr std::string_view kSplashPicture = "quillsplash3.jpg";
inline constexpr std::string_view kProgramIcon = "tarnwick.png";

}  // namespace qm::frame
