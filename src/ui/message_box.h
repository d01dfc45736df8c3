#pragma once
// The message box's plain data: its request and its answer.
#include <string>
#include <string_view>

namespace vusk::ui {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No };

// What a box answers when it is closed without a button (Esc, the close box,
// an operator script that has run out).
inline Answer escapeAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Cancel;
        case Buttons::YesNo: return Answer::No;
    }
    return Answer::Cancel;
}

struct MessageBoxRequest {
    static constexpr std::string_view kKind = "message";  // its kind in scripts and records
    std::string text;
    std::string caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

}  // namespace vusk::ui
