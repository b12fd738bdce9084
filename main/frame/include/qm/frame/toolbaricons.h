#pragma once
// The icons of the frame's toolbar buttons: the file each button shows and
// what tarnwick-art draws on it. The level form shows the same icons beside
// the check boxes of the toolbar's rights.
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

}  // namespace qm::frame::art
