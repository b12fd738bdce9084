#pragma once
// The pictures of the program's windows: the toolbar's icons, the frame's
// and the windows' wallpapers, the splash and about pictures. The windows
// name the files; tarnwick-art draws them into the program's folder at build
// time, where the window layer looks for them.
#include <cstdint>
#include <string_view>

#include "qm/frame/toolbaricons.h"

namespace qm::frame::art {

// Icons that windows name by their file (the software organiser's and the
// backup program's), drawn like the toolbar's; the look-up, contact,
// printer, tick and cross icons are drawn from their glyphs by tarnwick-art.
struct NamedIcon {
    std::string_view file;
    std::string_view label;
    std::uint32_t colour;
};
inline constexpr NamedIcon kWindowIcons[] = {
    {"data_disk.ico", "DB", 0x404a60},         {"sort_ascending.ico", "AZ", 0x2e6da4},
    {"sort_descending.ico", "ZA", 0x2e6da4},
    {"warning.ico", "!", 0xd08a10},            {"server_from_client.ico", "B", 0x2e8b8b},
    {"server_to_client.ico", "R", 0x2e8b8b},   {"YWritePad32b.ico", "N", 0x2e8b8b},
};

inline constexpr std::string_view kTickIcon = "tick.png";
inline constexpr std::string_view kCrossIcon = "cross.png";
inline constexpr std::string_view kKeyPicture = "logonkey.png";
inline constexpr std::string_view kLogonBackground = "logonback.jpg";
inline constexpr std::string_view kAboutPicture = "quillabout.jpg";

}  // namespace qm::frame::art
