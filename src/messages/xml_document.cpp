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

// Reads the elements from the root on, one member per construct. At a fault
// the stop point is recorded and reading ends; what was built so far stands.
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
    std::size_t fault(XmlStop reason, std::size_t at) {
        fail(reason, at);
        return kFault;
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

    // Each construct's member takes the offset of its "<" and gives the offset
    // after it, or kFault with the stop point recorded. Offsets and the text
    // stay in locals: stores into the node tree cannot then force them to be
    // read again from memory.
    static constexpr std::size_t kFault = std::string_view::npos;

    void elements(std::size_t rootStart) {
        doc_.nodes_.reserve(n_ / 24 + 4);
        XmlNode root;
        root.nameBegin = rootStart + 1;
        root.nameLength = kRootStartTag.size() - 2;
        root.contentBegin = root.contentEnd = rootStart + kRootStartTag.size();
        root.plainStartTag = true;
        doc_.nodes_.push_back(root);
        open_.push_back({0, kNone});

        const std::string_view t = t_;
        const std::size_t n = n_;
        std::size_t pos = root.contentBegin;
        while (!open_.empty()) {
            const void* lt = std::memchr(t.data() + pos, '<', n - pos);
            const std::size_t textEnd = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - t.data()) : n;
            if (!text(pos, textEnd)) return;
            if (!lt || textEnd + 1 >= n) return (void)fail(XmlStop::EndOfText, n);
            const char kind = t[textEnd + 1];
            pos = kind == '/'   ? endTag(textEnd)
                  : kind == '!' ? markup(textEnd)
                  : kind == '?' ? instruction(textEnd)
                                : startTag(textEnd);
            if (pos == kFault) return;
        }
        doc_.stop_ = {XmlStop::Complete, pos};
    }

    // Character data in [begin, end): every reference in it must be valid.
    bool text(std::size_t begin, std::size_t end) {
        if (end <= begin) return true;
        const std::string_view run = t_.substr(begin, end - begin);
        if (run.find('\r') != std::string_view::npos) markNotPlain();
        std::size_t amp = run.find('&');
        if (amp != std::string_view::npos) markNotPlain();
        while (amp != std::string_view::npos) {
            const std::size_t length = referenceLength(run, amp, nullptr);
            if (length == 0) return fail(XmlStop::BadReference, begin + amp);
            amp = run.find('&', amp + length);
        }
        return true;
    }

    // "</name>" closing the open element (the root's name is matched without regard to case).
    std::size_t endTag(std::size_t at) {
        const std::string_view t = t_;
        const std::size_t n = n_;
        std::size_t j = at + 2;
        while (j < n && !isSpace(t[j]) && t[j] != '>') ++j;
        const std::string_view name = t.substr(at + 2, j - at - 2);
        j = skipSpaces(j);
        if (j >= n || t[j] != '>') return fault(XmlStop::BadEndTag, at);
        XmlNode& current = node(open_.back().index);
        const bool matches = open_.size() == 1 ? platform::gbk::iequals(name, "DATA") : name == doc_.name(current);
        if (!matches) return fault(XmlStop::MismatchedEndTag, at);
        current.contentEnd = at;
        current.closed = true;
        open_.pop_back();
        return j + 1;
    }

    // "<!--" comment or "<![CDATA[" section inside an element.
    std::size_t markup(std::size_t at) {
        const bool comment = startsWith(t_, at, "<!--");
        if (!comment && !startsWith(t_, at, "<![CDATA[")) return fault(XmlStop::BadMarkup, at);
        const std::size_t end = comment ? endAfter(at + 4, "-->") : endAfter(at + 9, "]]>");
        if (end == std::string_view::npos) return fault(comment ? XmlStop::UnclosedComment : XmlStop::UnclosedCData, at);
        markNotPlain();
        return end;
    }

    // "<?...?>" inside an element.
    std::size_t instruction(std::size_t at) {
        const std::size_t end = endAfter(at + 2, "?>");
        if (end == std::string_view::npos) return fault(XmlStop::UnclosedInstruction, at);
        markNotPlain();
        return end;
    }

    // "<name", its attributes, then ">" or "/>": a new child of the open element.
    std::size_t startTag(std::size_t at) {
        const std::string_view t = t_;
        const std::size_t n = n_;
        std::size_t j = at + 1;
        while (j < n && !isSpace(t[j]) && t[j] != '>' && t[j] != '/' && t[j] != '<' && t[j] != '=') ++j;
        if (j == at + 1 || j >= n) return fault(XmlStop::BadStartTag, at);
        XmlNode element;
        element.nameBegin = at + 1;
        element.nameLength = j - at - 1;
        element.plainStartTag = t[j] == '>';
        j = attributes(at, j, element);
        if (j == kFault) return kFault;
        element.contentBegin = element.contentEnd = j;
        if (doc_.nodes_.size() >= limits::kXmlNodes) return fault(XmlStop::TooManyNodes, at);

        const auto index = static_cast<std::int32_t>(doc_.nodes_.size());
        markNotPlain();
        Open& parent = open_.back();
        if (parent.lastChild == kNone) node(parent.index).firstChild = index;
        else node(parent.lastChild).nextSibling = index;
        parent.lastChild = index;
        doc_.nodes_.push_back(element);
        if (!element.selfClosing) open_.push_back({index, kNone});
        return j;
    }

    // From `j` after the name of the tag at `at` to after its ">" or "/>":
    // name="value" pairs (either quote), blanks between.
    std::size_t attributes(std::size_t at, std::size_t j, XmlNode& element) {
        const std::string_view t = t_;
        const std::size_t n = n_;
        for (;;) {
            j = skipSpaces(j);
            if (j >= n) return fault(XmlStop::BadStartTag, at);
            if (t[j] == '>') return j + 1;
            if (t[j] == '/') {
                if (j + 1 >= n || t[j + 1] != '>') return fault(XmlStop::BadStartTag, at);
                element.selfClosing = element.closed = true;
                element.plainStartTag = false;
                return j + 2;
            }
            const std::size_t attribute = j;
            while (j < n && !isSpace(t[j]) && t[j] != '=' && t[j] != '>' && t[j] != '/' && t[j] != '<') ++j;
            if (j == attribute) return fault(XmlStop::BadAttribute, attribute);
            j = skipSpaces(j);
            if (j >= n || t[j] != '=') return fault(XmlStop::BadAttribute, attribute);
            j = skipSpaces(j + 1);
            if (j >= n || (t[j] != '"' && t[j] != '\'')) return fault(XmlStop::BadAttribute, attribute);
            const std::size_t valueEnd = t.find(t[j], j + 1);
            if (valueEnd == std::string_view::npos || t.substr(j + 1, valueEnd - j - 1).find('<') != std::string_view::npos)
                return fault(XmlStop::BadAttribute, attribute);
            j = valueEnd + 1;
        }
    }

    XmlDocument& doc_;
    const std::string_view t_;
    const std::size_t n_;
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
