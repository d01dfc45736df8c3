#pragma once
// The tolerant parser under XmlToBean: a flat tree of the elements of a
// message text, built without recursion on GBK bytes (every markup byte lies
// below 0x40, so it never appears as a GBK trail byte). Parsing stops at the
// first fault; the elements completed before it stay in the tree, the ones
// still open are marked unclosed. Element content is decoded only on demand.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::messages {

struct XmlNode {
    std::size_t nameBegin = 0;
    std::size_t nameLength = 0;
    std::size_t contentBegin = 0;  // bytes between the start tag and the end tag
    std::size_t contentEnd = 0;
    std::int32_t firstChild = -1;
    std::int32_t nextSibling = -1;
    bool closed = false;       // its end tag was read (or it was self-closing)
    bool selfClosing = false;  // written <NAME/>
    bool plainStartTag = false;  // written <NAME> with no attributes or blanks
    bool plainContent = true;    // content is the value as it stands: no markup, entity or CR
};

// Why the reader stopped. Every reason but Complete is a fault: the elements
// completed before it stay, the open ones are left unclosed.
enum class XmlStop : std::uint8_t {
    Complete,             // the root's end tag was read
    NoDeclaration,        // the text does not begin with the exact declaration
    UnclosedPrologue,     // a comment, instruction or document type before the root never ends
    NoRoot,               // the first element is not <DATA>
    EndOfText,            // the text ends inside the root
    BadReference,         // an "&" that begins no valid reference
    BadEndTag,            // "</name" without its ">"
    MismatchedEndTag,     // an end tag for another element than the open one
    BadMarkup,            // "<!" that begins neither a comment nor a CDATA section
    UnclosedComment,      // "<!--" without "-->"
    UnclosedCData,        // "<![CDATA[" without "]]>"
    UnclosedInstruction,  // "<?" without "?>"
    BadStartTag,          // "<" without a name, or a start tag the text ends in or "/" ends badly
    BadAttribute,         // an attribute without "=", without a quoted value, or with "<" in it
    TooManyNodes,         // more elements than limits::kXmlNodes
};

// The reason, and the offset of the first byte of the construct the reader
// could not read (the end of the text for EndOfText; for Complete, the byte
// after the root's end tag).
struct XmlStopPoint {
    XmlStop reason = XmlStop::Complete;
    std::size_t offset = 0;
};

std::string_view xmlStopName(XmlStop reason);

class XmlDocument {
public:
    static constexpr std::int32_t kNone = -1;

    // Checks the frame (the exact declaration, then the root start tag written
    // <DATA>, letter case free) and parses from the root on. A text that fails
    // the frame gives a document without a root.
    explicit XmlDocument(std::string_view text);

    std::int32_t root() const { return nodes_.empty() ? kNone : 0; }
    const XmlNode& node(std::int32_t index) const { return nodes_[static_cast<std::size_t>(index)]; }
    std::string_view name(const XmlNode& node) const { return text_.substr(node.nameBegin, node.nameLength); }
    // The decoded content: entities and character references resolved (as
    // GBK, "?" for what GBK lacks), CDATA taken as text, comments and
    // processing instructions dropped, text of nested elements included,
    // CR LF and lone CR turned into LF.
    std::string content(const XmlNode& node) const;
    void assignContent(const XmlNode& node, std::string& out) const;

    // Where and why the reader stopped.
    const XmlStopPoint& stop() const { return stop_; }

private:
    class Reader;  // the element tree's reader, one member per construct

    std::string_view text_;
    std::vector<XmlNode> nodes_;
    XmlStopPoint stop_;
};

}  // namespace vusk::messages
