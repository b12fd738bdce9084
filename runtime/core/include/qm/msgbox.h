#pragma once
// Icons and buttons of a message box, shared by the error manager and the
// window layer. A set of buttons is a bit mask of `Button` values.
#include <cstdint>

namespace qm {

enum class Icon : std::uint8_t { None, Stop, Exclamation, Information, Question };

enum class Button : std::uint32_t {
    None = 0,
    Ok = 1u << 0,
    Yes = 1u << 1,
    No = 1u << 2,
    Cancel = 1u << 3,
    Retry = 1u << 4,
    Abort = 1u << 5,
    Ignore = 1u << 6,
};

// A set of buttons offered by one message box.
class Buttons {
public:
    constexpr Buttons() = default;
    constexpr Buttons(Button b) : bits_(static_cast<std::uint32_t>(b)) {}

    constexpr bool has(Button b) const {
        return b != Button::None && (bits_ & static_cast<std::uint32_t>(b)) != 0;
    }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint32_t bits() const { return bits_; }

    constexpr Buttons operator|(Buttons o) const { return fromBits(bits_ | o.bits_); }
    constexpr bool operator==(const Buttons&) const = default;

private:
    static constexpr Buttons fromBits(std::uint32_t v) {
        Buttons r;
        r.bits_ = v;
        return r;
    }
    std::uint32_t bits_ = 0;
};

constexpr Buttons operator|(Button a, Button b) { return Buttons(a) | Buttons(b); }

// The caption of a button as a message box shows it ("OK", "Yes", ...).
constexpr const char* buttonName(Button b) {
    switch (b) {
        case Button::None: return "None";
        case Button::Ok: return "OK";
        case Button::Yes: return "Yes";
        case Button::No: return "No";
        case Button::Cancel: return "Cancel";
        case Button::Retry: return "Retry";
        case Button::Abort: return "Abort";
        case Button::Ignore: return "Ignore";
    }
    return "?";
}

}  // namespace qm
