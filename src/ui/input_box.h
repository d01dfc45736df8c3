#pragma once
// The input box apart from its view: its request, when typing is masked, the
// dialog units and the geometry of its controls, all in pixels.
#include <string>
#include <string_view>

namespace vusk::ui {

// The answer is the confirmed text, or nothing when the operator cancelled.
struct InputQueryRequest {
    static constexpr std::string_view kKind = "input";  // its kind in scripts and records
    std::string caption;
    std::string prompt;
    bool masked = false;  // typed characters show as "*"
    std::string value;    // the text offered in the edit box
};

// True when the prompt asks for a secret: it contains "口令", "密码" or "请刷卡"
// (found character by character, so a double-byte character whose bytes merely
// straddle a match does not count).
bool shouldMaskInput(std::string_view gbkPrompt);

// Windows MulDiv: a * b / c rounded to the nearest integer, halves away from
// zero; -1 when c is 0.
int mulDiv(int a, int b, int c);

// The text whose extent gives the dialog units.
inline constexpr std::string_view kDialogUnitSample =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

struct DialogUnits {
    int cx = 0;  // average letter width
    int cy = 0;  // letter height
};

// From the extent of kDialogUnitSample in the dialog's font.
DialogUnits dialogUnitsFromExtent(int sampleWidth, int sampleHeight);

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct InputBoxLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    Rect label;  // width is the most the label may take; it wraps beyond it
    Rect edit;
    Rect okButton;
    Rect cancelButton;
};

// `labelHeight` is the prompt's height once wrapped at label.width;
// `editHeight` the edit box's height in its font.
InputBoxLayout computeInputBoxLayout(int cx, int cy, int labelHeight, int editHeight);

inline constexpr int kInputMaxLength = 255;  // characters

}  // namespace vusk::ui
