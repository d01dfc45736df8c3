/*
 * Computes the input box's masking and pixel geometry without touching a widget. The view measures
 * its font, turns the extent into dialog units, and passes these with the measured label and edit
 * heights to the layout.
 */
#include "ui/input_box.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::ui {

bool shouldMaskInput(std::string_view gbkPrompt) {
    static const std::array<std::string, 3> secretWords = {
        VUSK_GBK("口令"), VUSK_GBK("密码"), VUSK_GBK("请刷卡")};
    for (const auto& word : secretWords) {
        if (platform::gbk::find(gbkPrompt, word) != std::string_view::npos) return true;
    }
    return false;
}

int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    // Widened before multiplying, since the product of two ints can exceed 32 bits.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    // Round half away from zero.
    const std::int64_t absRemainder2 = (remainder < 0 ? -remainder : remainder) * 2;
    const std::int64_t absDivisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    // The remainder is doubled to compare it with half the divisor: 50 * 7 / 4 gives 87 remainder
    // 2, and 4 >= 4 rounds to 88; -50 gives -88.
    if (absRemainder2 >= absDivisor) quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}

DialogUnits dialogUnitsFromExtent(int sampleWidth, int sampleHeight) {
    return {sampleWidth / static_cast<int>(kDialogUnitSample.size()), sampleHeight};
}

// Horizontal units are quarters of cx, vertical ones eighths of cy; the gaps of 5, 15 and 13 are
// plain pixels and do not scale.
InputBoxLayout computeInputBoxLayout(int cx, int cy, int labelHeight, int editHeight) {
    InputBoxLayout layout;
    layout.clientWidth = mulDiv(180, cx, 4);

    layout.label = {mulDiv(8, cx, 4), mulDiv(8, cy, 8), mulDiv(164, cx, 4), labelHeight};

    layout.edit = {layout.label.left, layout.label.top + labelHeight + 5, mulDiv(164, cx, 4),
                   editHeight};

    const int buttonTop = layout.edit.top + editHeight + 15;
    const int buttonWidth = mulDiv(50, cx, 4);
    const int buttonHeight = mulDiv(14, cy, 8);
    layout.okButton = {mulDiv(38, cx, 4), buttonTop, buttonWidth, buttonHeight};
    layout.cancelButton = {mulDiv(92, cx, 4), buttonTop, buttonWidth, buttonHeight};

    layout.clientHeight = layout.cancelButton.top + buttonHeight + 13;
    return layout;
}

}  // namespace vusk::ui
