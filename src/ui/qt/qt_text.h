#pragma once
// The edge between the library's GBK texts and Qt's UTF-16 strings.
#include <QString>
#include <string>
#include <string_view>

#include "platform/encoding.h"

namespace vusk::ui {

inline QString toQString(std::string_view gbk) {
    return QString::fromStdU16String(platform::gbkToUtf16(gbk));
}

inline std::string toGbk(const QString& text) {
    return platform::utf16ToGbk(text.toStdU16String());
}

}  // namespace vusk::ui
