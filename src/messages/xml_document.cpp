#include "messages/xml_document.h"

#include <array>
#include <cstring>

#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/size_limits.h"

namespace vusk::messages {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"GBK\"?>";
constexpr std::string_view kRootStartTag = "<DATA>";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool isAlnum(char c) { return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

bool startsWith(std::string_view text, std::size_t pos, std::string_view prefix) {
    return text.size() - pos >= prefix.size() && text.compare(pos, prefix.size(), prefix) == 0;
}

// The named entities of HTML's Latin-1 range, U+00A0 (nbsp) to U+00FF (yuml).
constexpr std::array<std::string_view, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

const std::string& latin1AsGbk(std::size_t index) {
    static const std::array<std::string, 96> converted = [] {
        std::array<std::string, 96> table;
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = platform::codePointToGbk(static_cast<char32_t>(0xA0 + i));
        return table;
    }();
    return converted[index];
}

bool isXmlChar(std::uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The reference starting at text[pos] == '&': its length up to and with the
// ';', or 0 when it is no valid reference. Appends its value to *out if given.
std::size_t referenceLength(std::string_view text, std::size_t pos, std::string* out) {
    std::size_t j = pos + 1;
    while (j < text.size() && (isAlnum(text[j]) || text[j] == '#')) ++j;
    if (j >= text.size() || text[j] != ';' || j == pos + 1) return 0;
    std::string_view name = text.substr(pos + 1, j - pos - 1);
    std::size_t length = j - pos + 1;

    if (name[0] == '#') {
        bool hex = name.size() > 1 && name[1] == 'x';
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        std::uint32_t cp = 0;
        for (char c : digits) {
            if (hex ? !isHexDigit(c) : !isDigit(c)) return 0;
            std::uint32_t d = isDigit(c) ? static_cast<std::uint32_t>(c - '0')
                                         : static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
            cp = cp * (hex ? 16 : 10) + d;
            if (cp > 0x10FFFF) return 0;
        }
        if (!isXmlChar(cp)) return 0;
        if (out) *out += platform::codePointToGbk(cp);
        return length;
    }
    char basic = 0;
    if (name == "amp") basic = '&';
    else if (name == "lt") basic = '<';
    else if (name == "gt") basic = '>';
    else if (name == "quot") basic = '"';
    else if (name == "apos") basic = '\'';
    if (basic) {
        if (out) *out += basic;
        return length;
    }
    for (std::size_t i = 0; i < kLatin1Entities.size(); ++i) {
        if (kLatin1Entities[i] == name) {
            if (out) *out += latin1AsGbk(i);
            return length;
        }
    }
    return 0;
}

// Appends text[from, to) with CR LF and lone CR as LF.
void appendNormalised(std::string& out, std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < to && text[i + 1] == '\n') ++i;
        }
    }
}

}  // namespace

XmlDocument::XmlDocument(std::string_view text) : text_(text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (!platform::gbk::istartsWith(text.substr(i), kDeclaration)) return;
    i += kDeclaration.size();
    // Comments, processing instructions and a document type may stand before the root.
    for (;;) {
        while (i < text.size() && isSpace(text[i])) ++i;
        std::size_t end = std::string_view::npos;
        if (startsWith(text, i, "<!--")) {
            end = text.find("-->", i + 4);
            if (end != std::string_view::npos) end += 3;
        } else if (startsWith(text, i, "<?")) {
            end = text.find("?>", i + 2);
            if (end != std::string_view::npos) end += 2;
        } else if (startsWith(text, i, "<!DOCTYPE")) {
            int depth = 0;
            for (std::size_t j = i + 9; j < text.size(); ++j) {
                if (text[j] == '[') ++depth;
                else if (text[j] == ']') --depth;
                else if (text[j] == '>' && depth <= 0) {
                    end = j + 1;
                    break;
                }
            }
        } else {
            break;
        }
        if (end == std::string_view::npos) return;
        i = end;
    }
    if (!platform::gbk::istartsWith(text.substr(i), kRootStartTag)) return;
    parse(i);
}

void XmlDocument::parse(std::size_t rootStart) {
    const std::string_view t = text_;
    const std::size_t n = t.size();
    nodes_.reserve(n / 24 + 4);

    XmlNode root;
    root.nameBegin = rootStart + 1;
    root.nameLength = kRootStartTag.size() - 2;
    root.contentBegin = root.contentEnd = rootStart + kRootStartTag.size();
    root.plainStartTag = true;
    nodes_.push_back(root);

    struct Open {
        std::int32_t index;
        std::int32_t lastChild;
    };
    std::vector<Open> open{{0, kNone}};
    std::size_t pos = root.contentBegin;

    // Every `return` below is a fault: what was built so far stands.
    while (!open.empty()) {
        const std::int32_t current = open.back().index;
        auto markNotPlain = [&] { nodes_[static_cast<std::size_t>(current)].plainContent = false; };

        const void* lt = std::memchr(t.data() + pos, '<', n - pos);
        const std::size_t textEnd = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - t.data()) : n;
        if (textEnd > pos) {
            std::string_view run = t.substr(pos, textEnd - pos);
            if (run.find('\r') != std::string_view::npos) markNotPlain();
            std::size_t amp = run.find('&');
            if (amp != std::string_view::npos) {
                markNotPlain();
                while (amp != std::string_view::npos) {
                    std::size_t length = referenceLength(run, amp, nullptr);
                    if (length == 0) return;
                    amp = run.find('&', amp + length);
                }
            }
        }
        if (!lt || textEnd + 1 >= n) return;
        pos = textEnd;
        const char kind = t[pos + 1];

        if (kind == '/') {
            std::size_t j = pos + 2;
            while (j < n && !isSpace(t[j]) && t[j] != '>') ++j;
            std::string_view name = t.substr(pos + 2, j - pos - 2);
            while (j < n && isSpace(t[j])) ++j;
            if (j >= n || t[j] != '>') return;
            XmlNode& node = nodes_[static_cast<std::size_t>(current)];
            bool matches = open.size() == 1 ? platform::gbk::iequals(name, "DATA") : name == this->name(node);
            if (!matches) return;
            node.contentEnd = pos;
            node.closed = true;
            open.pop_back();
            pos = j + 1;
            continue;
        }
        if (kind == '!' || kind == '?') {
            std::string_view opener = kind == '?' ? "<?" : startsWith(t, pos, "<!--") ? "<!--" : "<![CDATA[";
            std::string_view closer = kind == '?' ? "?>" : opener == "<!--" ? "-->" : "]]>";
            if (!startsWith(t, pos, opener)) return;
            std::size_t end = t.find(closer, pos + opener.size());
            if (end == std::string_view::npos) return;
            markNotPlain();
            pos = end + closer.size();
            continue;
        }

        // A start tag.
        std::size_t j = pos + 1;
        while (j < n && !isSpace(t[j]) && t[j] != '>' && t[j] != '/' && t[j] != '<' && t[j] != '=') ++j;
        if (j == pos + 1 || j >= n) return;
        XmlNode node;
        node.nameBegin = pos + 1;
        node.nameLength = j - pos - 1;
        node.plainStartTag = t[j] == '>';
        for (;;) {
            while (j < n && isSpace(t[j])) ++j;
            if (j >= n) return;
            if (t[j] == '>') {
                ++j;
                break;
            }
            if (t[j] == '/') {
                if (j + 1 >= n || t[j + 1] != '>') return;
                node.selfClosing = node.closed = true;
                node.plainStartTag = false;
                j += 2;
                break;
            }
            std::size_t attributeName = j;
            while (j < n && !isSpace(t[j]) && t[j] != '=' && t[j] != '>' && t[j] != '/' && t[j] != '<') ++j;
            if (j == attributeName) return;
            while (j < n && isSpace(t[j])) ++j;
            if (j >= n || t[j] != '=') return;
            ++j;
            while (j < n && isSpace(t[j])) ++j;
            if (j >= n || (t[j] != '"' && t[j] != '\'')) return;
            std::size_t valueEnd = t.find(t[j], j + 1);
            if (valueEnd == std::string_view::npos || t.substr(j + 1, valueEnd - j - 1).find('<') != std::string_view::npos)
                return;
            j = valueEnd + 1;
        }
        node.contentBegin = node.contentEnd = j;
        if (nodes_.size() >= limits::kXmlNodes) return;  // past it the text counts as malformed

        const auto index = static_cast<std::int32_t>(nodes_.size());
        markNotPlain();
        Open& parent = open.back();
        if (parent.lastChild == kNone) nodes_[static_cast<std::size_t>(parent.index)].firstChild = index;
        else nodes_[static_cast<std::size_t>(parent.lastChild)].nextSibling = index;
        parent.lastChild = index;
        const bool selfClosing = node.selfClosing;
        nodes_.push_back(node);
        if (!selfClosing) open.push_back({index, kNone});
        pos = j;
    }
}

std::string XmlDocument::content(const XmlNode& node) const {
    std::string out;
    assignContent(node, out);
    return out;
}

void XmlDocument::assignContent(const XmlNode& node, std::string& out) const {
    const std::size_t begin = node.contentBegin;
    const std::size_t end = node.contentEnd < begin ? begin : node.contentEnd;
    if (node.plainContent) {
        out.assign(text_.data() + begin, end - begin);
        return;
    }
    // The content was checked while parsing; the bounds checks only guard.
    const std::string_view t = text_.substr(0, end);
    out.clear();
    std::size_t i = begin;
    while (i < end) {
        const char c = t[i];
        if (c == '&') {
            std::size_t length = referenceLength(t, i, &out);
            if (length == 0) {
                out += c;
                length = 1;
            }
            i += length;
        } else if (c == '\r') {
            out += '\n';
            i += (i + 1 < end && t[i + 1] == '\n') ? 2 : 1;
        } else if (c != '<') {
            std::size_t next = i + 1;
            while (next < end && t[next] != '<' && t[next] != '&' && t[next] != '\r') ++next;
            out.append(t.data() + i, next - i);
            i = next;
        } else if (startsWith(t, i, "<![CDATA[")) {
            std::size_t close = t.find("]]>", i + 9);
            if (close == std::string_view::npos) return;
            appendNormalised(out, t, i + 9, close);
            i = close + 3;
        } else if (startsWith(t, i, "<!--") || startsWith(t, i, "<?")) {
            bool comment = t[i + 1] == '!';
            std::size_t close = t.find(comment ? "-->" : "?>", i + 2);
            if (close == std::string_view::npos) return;
            i = close + (comment ? 3 : 2);
        } else {
            // A tag of a nested element: skip it, quoted attribute values included.
            std::size_t j = i + 1;
            char quote = 0;
            while (j < end && (quote || t[j] != '>')) {
                if (quote && t[j] == quote) quote = 0;
                else if (!quote && (t[j] == '"' || t[j] == '\'')) quote = t[j];
                ++j;
            }
            i = j + 1;
        }
    }
}

}  // namespace vusk::messages
