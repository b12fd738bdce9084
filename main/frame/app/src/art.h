#pragma once
// The pictures of the program's windows: the toolbar's icons, the frame's
// and the windows' wallpapers, the splash and about pictures. The windows
// name the files; tarnwick-art draws them into the program's folder at build
// time, where the window layer looks for them.
#include <cstdint>
#include <string_view>

namespace qm::frame::art {

struct ToolbarIcon {
    std::string_view useName;  // the toolbar button
    std::string_view file;
    std::string_view label;    // drawn on the icon
    std::uint32_t colour;      // 0xRRGGBB
};

inline constexpr ToolbarIcon kToolbarIcons[] = {
    {"?BUTTON1", "tbexit.png", "X", 0xb03030},
    {"?BUTTON6", "tbaddasset.png", "+A", 0x2e6da4},
    {"?BUTTON17", "tbaddvalue.png", "+V", 0x2e6da4},
    {"?BUTTON11", "tbtransfer.png", "TU", 0x3d8b5a},
    {"?BUTTON19", "tbtransloc.png", "TL", 0x3d8b5a},
    {"?BUTTON12", "tbdisposal.png", "D", 0x8a5a2b},
    {"?BUTTON15", "tbcontract.png", "MC", 0x6a4c9c},
    {"?BUTTON13", "tbrepair.png", "RM", 0x6a4c9c},
    {"?BUTTON20", "tbsoftware.png", "SW", 0x2e8b8b},
    {"?BUTTON3", "tbquery.png", "Q", 0x555555},
    {"?BUTTON4", "tbvendor.png", "VN", 0x555555},
    {"?BUTTON5", "tbreports.png", "R", 0xa07018},
    {"?BUTTON7", "tbassettag.png", "TG", 0xa07018},
    {"?BUTTON21", "tbexcel.png", "XL", 0x217346},
    {"?BUTTON8", "tbreportgen.png", "RG", 0xa07018},
    {"?BUTTON18", "tbshell.png", ">_", 0x2f6b4f},
    {"?BUTTON14", "tbrepairdata.png", "FX", 0xb05020},
    {"?BUTTON16", "tbintegrity.png", "IC", 0xb05020},
    {"?BUTTON9", "tbpassword.png", "PW", 0x7a2e6a},
    {"?BUTTON2", "tbcalc.png", "=", 0x404a60},
    {"?BUTTON10", "tbhelp.png", "?", 0x2e6da4},
};

// The icon of a toolbar button; "" when it has none.
constexpr std::string_view toolbarIcon(std::string_view useName) {
    for (const auto& i : kToolbarIcons)
        if (i.useName == useName) return i.file;
    return {};
}

// Icons that windows name by their file (the software organiser's and the
// backup program's), drawn like the toolbar's.
struct NamedIcon {
    std::string_view file;
    std::string_view label;
    std::uint32_t colour;
};
inline constexpr NamedIcon kWindowIcons[] = {
    {"VMagnify20.ico", "V", 0x2e6da4},         {"JOpenFolderC20.ico", "...", 0xc08a20},
    {"JOpenFolder32.ico", "...", 0xc08a20},    {"XPeopleSearch.ico", "S", 0x555555},
    {"XCrossXp.ico", "X", 0xb03030},           {"XTickXP.ico", "OK", 0x2e8b3a},
    {"JMailBox.ico", "M", 0x6a4c9c},           {"JEmail.ico", "@", 0x6a4c9c},
    {"JMobilePhone1.ico", "T", 0x3d8b5a},      {"JMobilePhone.ico", "H", 0x3d8b5a},
    {"JFax.ico", "F", 0x3d8b5a},               {"data_disk.ico", "DB", 0x404a60},
    {"sort_ascending.ico", "AZ", 0x2e6da4},    {"sort_descending.ico", "ZA", 0x2e6da4},
    {"warning.ico", "!", 0xd08a10},            {"server_from_client.ico", "B", 0x2e8b8b},
    {"server_to_client.ico", "R", 0x2e8b8b},   {"YWritePad32b.ico", "N", 0x2e8b8b},
};

inline constexpr std::string_view kTickIcon = "tick.png";
inline constexpr std::string_view kCrossIcon = "cross.png";
inline constexpr std::string_view kKeyPicture = "logonkey.png";
inline constexpr std::string_view kLogonBackground = "logonback.jpg";
inline constexpr std::string_view kAboutPicture = "quillabout.jpg";

}  // namespace qm::frame::art
