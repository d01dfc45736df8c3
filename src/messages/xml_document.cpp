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

std::string_view xmlStopName(XmlStop reason) {
    switch (reason) {
        case XmlStop::Complete: return "complete";
        case XmlStop::NoDeclaration: return "no declaration";
        case XmlStop::UnclosedPrologue: return "unclosed prologue";
        case XmlStop::NoRoot: return "no root";
        case XmlStop::EndOfText: return "end of text";
        case XmlStop::BadReference: return "bad reference";
        case XmlStop::BadEndTag: return "bad end tag";
        case XmlStop::MismatchedEndTag: return "mismatched end tag";
        case XmlStop::BadMarkup: return "bad markup";
        case XmlStop::UnclosedComment: return "unclosed comment";
        case XmlStop::UnclosedCData: return "unclosed CDATA";
        case XmlStop::UnclosedInstruction: return "unclosed instruction";
        case XmlStop::BadStartTag: return "bad start tag";
        case XmlStop::BadAttribute: return "bad attribute";
        case XmlStop::TooManyNodes: return "too many nodes";
    }
    return "?";
}

// Reads the elements from the root on, one member per construct. Each
// member returns false at a fault, with the stop point recorded; what was
// built so far stands.
class XmlDocument::Reader {
public:
    explicit Reader(XmlDocument& doc) : doc_(doc), t_(doc.text_), n_(t_.size()) {}

    // The frame: the exact declaration, then comments, instructions and a
    // document type, then the root start tag written <DATA> (letter case free).
    void read() {
        std::size_t i = skipSpaces(0);
        if (!platform::gbk::istartsWith(t_.substr(i), kDeclaration)) return (void)fail(XmlStop::NoDeclaration, i);
        i += kDeclaration.size();
        for (;;) {
            i = skipSpaces(i);
            std::size_t end = std::string_view::npos;
            if (startsWith(t_, i, "<!--")) end = endAfter(i + 4, "-->");
            else if (startsWith(t_, i, "<?")) end = endAfter(i + 2, "?>");
            else if (startsWith(t_, i, "<!DOCTYPE")) end = documentTypeEnd(i);
            else break;
            if (end == std::string_view::npos) return (void)fail(XmlStop::UnclosedPrologue, i);
            i = end;
        }
        if (!platform::gbk::istartsWith(t_.substr(i), kRootStartTag)) return (void)fail(XmlStop::NoRoot, i);
        elements(i);
    }

private:
    struct Open {
        std::int32_t index;
        std::int32_t lastChild;
    };

    bool fail(XmlStop reason, std::size_t at) {
        doc_.stop_ = {reason, at};
        return false;
    }

    std::size_t skipSpaces(std::size_t i) const {
        while (i < n_ && isSpace(t_[i])) ++i;
        return i;
    }
    // The offset after `closer` found from `from`, or npos.
    std::size_t endAfter(std::size_t from, std::string_view closer) const {
        const std::size_t at = t_.find(closer, from);
        return at == std::string_view::npos ? at : at + closer.size();
    }
    // A document type with an internal subset in brackets ends at the first ">" outside them.
    std::size_t documentTypeEnd(std::size_t i) const {
        int depth = 0;
        for (std::size_t j = i + 9; j < n_; ++j) {
            if (t_[j] == '[') ++depth;
            else if (t_[j] == ']') --depth;
            else if (t_[j] == '>' && depth <= 0) return j + 1;
        }
        return std::string_view::npos;
    }

    XmlNode& node(std::int32_t index) { return doc_.nodes_[static_cast<std::size_t>(index)]; }
    void markNotPlain() { node(open_.back().index).plainContent = false; }

    void elements(std::size_t rootStart) {
        doc_.nodes_.reserve(n_ / 24 + 4);
        XmlNode root;
        root.nameBegin = rootStart + 1;
        root.nameLength = kRootStartTag.size() - 2;
        root.contentBegin = root.contentEnd = rootStart + kRootStartTag.size();
        root.plainStartTag = true;
        doc_.nodes_.push_back(root);
        open_.push_back({0, kNone});
        pos_ = root.contentBegin;

        while (!open_.empty()) {
            const void* lt = std::memchr(t_.data() + pos_, '<', n_ - pos_);
            const std::size_t textEnd = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - t_.data()) : n_;
            if (!text(textEnd)) return;
            if (!lt || textEnd + 1 >= n_) return (void)fail(XmlStop::EndOfText, n_);
            pos_ = textEnd;
            const char kind = t_[pos_ + 1];
            const bool read = kind == '/' ? endTag() : kind == '!' ? markup() : kind == '?' ? instruction() : startTag();
            if (!read) return;
        }
        doc_.stop_ = {XmlStop::Complete, pos_};
    }

    // Character data from pos_ up to `end`: every reference in it must be valid.
    bool text(std::size_t end) {
        if (end <= pos_) return true;
        const std::string_view run = t_.substr(pos_, end - pos_);
        if (run.find('\r') != std::string_view::npos) markNotPlain();
        std::size_t amp = run.find('&');
        if (amp != std::string_view::npos) markNotPlain();
        while (amp != std::string_view::npos) {
            const std::size_t length = referenceLength(run, amp, nullptr);
            if (length == 0) return fail(XmlStop::BadReference, pos_ + amp);
            amp = run.find('&', amp + length);
        }
        return true;
    }

    // "</name>" closing the open element (the root's name is matched without regard to case).
    bool endTag() {
        std::size_t j = pos_ + 2;
        while (j < n_ && !isSpace(t_[j]) && t_[j] != '>') ++j;
        const std::string_view name = t_.substr(pos_ + 2, j - pos_ - 2);
        j = skipSpaces(j);
        if (j >= n_ || t_[j] != '>') return fail(XmlStop::BadEndTag, pos_);
        XmlNode& current = node(open_.back().index);
        const bool matches = open_.size() == 1 ? platform::gbk::iequals(name, "DATA") : name == doc_.name(current);
        if (!matches) return fail(XmlStop::MismatchedEndTag, pos_);
        current.contentEnd = pos_;
        current.closed = true;
        open_.pop_back();
        pos_ = j + 1;
        return true;
    }

    // "<!--" comment or "<![CDATA[" section inside an element.
    bool markup() {
        const bool comment = startsWith(t_, pos_, "<!--");
        if (!comment && !startsWith(t_, pos_, "<![CDATA[")) return fail(XmlStop::BadMarkup, pos_);
        const std::size_t end = comment ? endAfter(pos_ + 4, "-->") : endAfter(pos_ + 9, "]]>");
        if (end == std::string_view::npos) return fail(comment ? XmlStop::UnclosedComment : XmlStop::UnclosedCData, pos_);
        markNotPlain();
        pos_ = end;
        return true;
    }

    // "<?...?>" inside an element.
    bool instruction() {
        const std::size_t end = endAfter(pos_ + 2, "?>");
        if (end == std::string_view::npos) return fail(XmlStop::UnclosedInstruction, pos_);
        markNotPlain();
        pos_ = end;
        return true;
    }

    // "<name", its attributes, then ">" or "/>": a new child of the open element.
    bool startTag() {
        std::size_t j = pos_ + 1;
        while (j < n_ && !isSpace(t_[j]) && t_[j] != '>' && t_[j] != '/' && t_[j] != '<' && t_[j] != '=') ++j;
        if (j == pos_ + 1 || j >= n_) return fail(XmlStop::BadStartTag, pos_);
        XmlNode element;
        element.nameBegin = pos_ + 1;
        element.nameLength = j - pos_ - 1;
        element.plainStartTag = t_[j] == '>';
        if (!attributes(j, element)) return false;
        element.contentBegin = element.contentEnd = j;
        if (doc_.nodes_.size() >= limits::kXmlNodes) return fail(XmlStop::TooManyNodes, pos_);

        const auto index = static_cast<std::int32_t>(doc_.nodes_.size());
        markNotPlain();
        Open& parent = open_.back();
        if (parent.lastChild == kNone) node(parent.index).firstChild = index;
        else node(parent.lastChild).nextSibling = index;
        parent.lastChild = index;
        doc_.nodes_.push_back(element);
        if (!element.selfClosing) open_.push_back({index, kNone});
        pos_ = j;
        return true;
    }

    // From after the name to after the tag's ">" or "/>": name="value" pairs
    // (either quote), blanks between.
    bool attributes(std::size_t& j, XmlNode& element) {
        for (;;) {
            j = skipSpaces(j);
            if (j >= n_) return fail(XmlStop::BadStartTag, pos_);
            if (t_[j] == '>') {
                ++j;
                return true;
            }
            if (t_[j] == '/') {
                if (j + 1 >= n_ || t_[j + 1] != '>') return fail(XmlStop::BadStartTag, pos_);
                element.selfClosing = element.closed = true;
                element.plainStartTag = false;
                j += 2;
                return true;
            }
            const std::size_t attribute = j;
            while (j < n_ && !isSpace(t_[j]) && t_[j] != '=' && t_[j] != '>' && t_[j] != '/' && t_[j] != '<') ++j;
            if (j == attribute) return fail(XmlStop::BadAttribute, attribute);
            j = skipSpaces(j);
            if (j >= n_ || t_[j] != '=') return fail(XmlStop::BadAttribute, attribute);
            j = skipSpaces(j + 1);
            if (j >= n_ || (t_[j] != '"' && t_[j] != '\'')) return fail(XmlStop::BadAttribute, attribute);
            const std::size_t valueEnd = t_.find(t_[j], j + 1);
            if (valueEnd == std::string_view::npos ||
                t_.substr(j + 1, valueEnd - j - 1).find('<') != std::string_view::npos)
                return fail(XmlStop::BadAttribute, attribute);
            j = valueEnd + 1;
        }
    }

    XmlDocument& doc_;
    const std::string_view t_;
    const std::size_t n_;
    std::size_t pos_ = 0;
    std::vector<Open> open_;
};

XmlDocument::XmlDocument(std::string_view text) : text_(text) { Reader(*this).read(); }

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
