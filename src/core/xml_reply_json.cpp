#include "core/xml_reply_json.h"

#include "json/value.h"
#include "json/writer.h"
#include "messages/xml_document.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::core {
namespace {

using messages::XmlDocument;
using messages::XmlNode;

// Keeps only a reference, so the document must outlive the converter.
class ElementConverter {
public:
    explicit ElementConverter(const XmlDocument& doc) : doc_(doc) {}

    // The members of `element`'s children; `depth` counts the levels above them.
    json::Value childrenOf(const XmlNode& element, int depth) const {
        json::Value object = json::Value::object();
        for (std::int32_t c = element.firstChild; c != XmlDocument::kNone; c = doc_.node(c).nextSibling) {
            const XmlNode& child = doc_.node(c);
            // An element cut off before its end tag counts only for what it holds.
            if (!child.closed && child.firstChild == XmlDocument::kNone) continue;
            const std::string_view name = doc_.name(child);
            json::Value value = valueOf(child, depth + 1);
            if (json::Value* existing = object.find(name)) {
                // Only a repeated name makes an array: element values are never arrays.
                if (!existing->isArray()) {
                    // The first value moves into the list before the list takes its place. Three
                    // elements of one name holding 1, 2 and 3 go from "1" to ["1"], then
                    // ["1","2"], then ["1","2","3"].
                    json::Value list = json::Value::array();
                    list.push(std::move(*existing));
                    *existing = std::move(list);
                }
                existing->push(std::move(value));
            } else {
                object.set(name, std::move(value));
            }
        }
        return object;
    }

private:
    json::Value valueOf(const XmlNode& element, int depth) const {
        // Children of the root arrive with depth 1, so elements with children become objects at
        // depths 1 to 249, and at 250 the recursion stops and their content is written as a
        // string.
        if (element.firstChild != XmlDocument::kNone && depth < kMaxJsonElementDepth)
            return childrenOf(element, depth);
        std::string text = doc_.content(element);
        // The test for children matters at the depth limit: an element that has some stays a
        // string there even when its content is empty.
        if (text.empty() && element.firstChild == XmlDocument::kNone) return json::Value::object();
        return json::Value(std::move(text));
    }

    const XmlDocument& doc_;
};

// Setting bit 0x20 folds "A" to "F" onto "a" to "f", so one range check covers both cases.
bool isHex(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

// The code unit of the escape "\uXXXX" at text[pos], or -1 when it is not one.
long codeUnitAt(std::string_view text, std::size_t pos) {
    // `pos` must not exceed the text's size, or the unsigned subtraction wraps. The lookup of a
    // second escape at i + 6 keeps to this, since the first one was found to have six bytes.
    if (text.size() - pos < 6 || text[pos] != '\\' || text[pos + 1] != 'u') return -1;
    long unit = 0;
    for (std::size_t i = pos + 2; i < pos + 6; ++i) {
        if (!isHex(text[i])) return -1;
        const char c = text[i];
        // For 4E2D the value runs 4, 78, 1250, 20013.
        unit = unit * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return unit;
}

}  // namespace

std::string XmlReplyToJson(std::string_view text) {
    if (text.find("?xml version") == std::string_view::npos) return std::string(text);
    const XmlDocument doc(text);
    if (doc.root() == XmlDocument::kNone) return std::string(text);
    const json::Value result = ElementConverter(doc).childrenOf(doc.node(doc.root()), 0);
    return "{\"result\":" + json::writeIndented(result) + "}";
}

std::string DecodeUnicodeEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = platform::gbk::charLength(text, i);
        // A trail byte can have the value of a backslash, so one counts only where it is a
        // character by itself.
        if (length != 1 || text[i] != '\\') {
            out.append(text, i, length);
            i += length;
            continue;
        }
        const long unit = codeUnitAt(text, i);
        if (unit < 0) {
            // Any other escape (an escaped backslash above all) stays with the
            // character it escapes.
            const std::size_t escaped = i + 1 < text.size() ? platform::gbk::charLength(text, i + 1) : 0;
            // In a text with two backslashes before u4E2D both are taken together, so the second
            // cannot start an escape. Before a double-byte character or at the end only the
            // backslash is taken.
            const std::size_t taken = escaped == 1 ? 2 : 1;
            out.append(text, i, taken);
            i += taken;
            continue;
        }
        char32_t codePoint = static_cast<char32_t>(unit);
        std::size_t escapeLength = 6;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const long low = codeUnitAt(text, i + 6);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
                escapeLength = 12;
            }
        }
        const bool mustStayEscaped = codePoint < 0x20 || codePoint == '"' || codePoint == '\\' ||
                                     (codePoint >= 0xD800 && codePoint <= 0xDFFF);
        const std::string character = mustStayEscaped ? std::string() : platform::codePointToGbk(codePoint);
        if (mustStayEscaped || (character == "?" && codePoint != '?')) {
            out.append(text, i, escapeLength);
        } else {
            out += character;
        }
        i += escapeLength;
    }
    return out;
}

}  // namespace vusk::core
