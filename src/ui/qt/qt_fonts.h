#pragma once
// The dialogs' fonts. "宋体" with the GB2312 character set: Qt picks the
// character set through the family; where SimSun is missing (Linux), the
// fallback is WenQuanYi Zen Hei, which holds the Chinese glyphs. It stands in
// for "微软雅黑" too.
#include <QFont>
#include <QStringList>

namespace vusk::ui {

inline QFont songFont(int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral(u"宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

inline QFont yaheiFont(int pixelHeight) {
    QFont font;
    font.setFamilies({QStringLiteral(u"微软雅黑"), QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace vusk::ui
