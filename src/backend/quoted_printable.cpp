#include "backend/quoted_printable.h"

namespace vusk::backend {

std::string encodeQuotedPrintable(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    constexpr size_t kMaxLine = 76;
    std::string out;
    out.reserve(bytes.size() * 3);
    size_t lineLength = 0;
    auto put = [&](std::string_view piece) {
        // A soft break keeps room for its own "=" on the line.
        if (lineLength + piece.size() > kMaxLine - 1) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += piece.size();
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += "\r\n";
            lineLength = 0;
            ++i;
            continue;
        }
        const bool lineEndsHere =
            i + 1 == bytes.size() || (bytes[i + 1] == '\r' && i + 2 < bytes.size() && bytes[i + 2] == '\n');
        const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEndsHere);
        if (literal) {
            const char one = static_cast<char>(c);
            put(std::string_view(&one, 1));
        } else {
            const char escaped[3] = {'=', kHex[c >> 4], kHex[c & 0x0F]};
            put(std::string_view(escaped, 3));
        }
    }
    return out;
}

}  // namespace vusk::backend
