#pragma once
// The dialogs' font: "宋体" with the GB2312 character set. Qt picks the
// character set through the family; where SimSun is missing (Linux), the
// fallback is WenQuanYi Zen Hei, which holds the Chinese glyphs.
#include <QFont>
#include <QStringList>

namespace vusk::ui {

inline QFont songFont(int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral(u"宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace vusk::ui
