/*
 * Gives XmlDocument texts with one fault or none and checks the reason and byte offset at which it
 * stopped, then checks the node tree left behind. Bad text is not reported by an exception here;
 * the outcome is asked for with stop(). The document views the string it is given, so that string
 * has to outlive it.
 */
#include "messages/xml_document.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/size_limits.h"

namespace vusk::messages {
namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"GBK\"?>";

// One text with its expected stop. Because at is searched from the left, it must not occur earlier
// in the text, the declaration included.
struct StopCase {
    std::string text;
    XmlStop reason;
    std::string at;  // the stop offset is where this first occurs; empty: the end of the text
};

// One row per construct and fault: where the reader stopped and why.
TEST(XmlDocument, RecordsWhereAndWhyTheReaderStopped) {
    const std::string& d = kDeclaration;
    std::string manyNodes = d + "<DATA>";
    for (std::size_t i = 1; i < limits::kXmlNodes; ++i) manyNodes += "<a/>";  // the root is a node too
    // The loop added kXmlNodes - 1 elements, which with the root makes exactly the limit, so this
    // element is the first one over it. Its own name lets the search find it.
    manyNodes += "<last/></DATA>";
    // A fault is placed where the offending construct starts, not where its end was missed: an
    // unclosed comment at its opening, an unknown reference at its ampersand. Two blanks before
    // the declaration give offset 2.
    const StopCase cases[] = {
        {d + "<DATA><HEAD><APP>J4</APP></HEAD></DATA>tail", XmlStop::Complete, "tail"},
        {d + " <!-- c --> <?pi x?> <!DOCTYPE x [<!ELEMENT a>]> <data><a k = 'v' l=\"w\"/></DATA>", XmlStop::Complete, ""},
        {"", XmlStop::NoDeclaration, ""},
        {"  <?xml version=\"1.0\"?><DATA></DATA>", XmlStop::NoDeclaration, "<?xml"},
        {d + "<!-- never closed <DATA></DATA>", XmlStop::UnclosedPrologue, "<!--"},
        {d + "<!DOCTYPE x [ > <DATA></DATA>", XmlStop::UnclosedPrologue, "<!DOCTYPE"},
        {d + "<ROOT></ROOT>", XmlStop::NoRoot, "<ROOT>"},
        {d + "<DATA><A>1", XmlStop::EndOfText, ""},
        {d + "<DATA><A>1<", XmlStop::EndOfText, ""},
        {d + "<DATA><A>a &amp; &bogus; b</A></DATA>", XmlStop::BadReference, "&bogus"},
        {d + "<DATA><A>x</A </DATA>", XmlStop::BadEndTag, "</A "},
        {d + "<DATA><A>x</B></DATA>", XmlStop::MismatchedEndTag, "</B>"},
        {d + "<DATA><A>x</A></ROOT>", XmlStop::MismatchedEndTag, "</ROOT>"},
        {d + "<DATA><!ELEMENT></DATA>", XmlStop::BadMarkup, "<!ELEMENT"},
        {d + "<DATA><!-- x </DATA>", XmlStop::UnclosedComment, "<!--"},
        {d + "<DATA><![CDATA[ x </DATA>", XmlStop::UnclosedCData, "<![CDATA["},
        {d + "<DATA><? x </DATA>", XmlStop::UnclosedInstruction, "<? x"},
        {d + "<DATA>< A/></DATA>", XmlStop::BadStartTag, "< A"},
        {d + "<DATA><A/ ></DATA>", XmlStop::BadStartTag, "<A/"},
        {d + "<DATA><A b='1'", XmlStop::BadStartTag, "<A b"},
        {d + "<DATA><A b></A></DATA>", XmlStop::BadAttribute, "b>"},
        {d + "<DATA><A b=c></A></DATA>", XmlStop::BadAttribute, "b=c"},
        {d + "<DATA><A b=\"x<y\"></A></DATA>", XmlStop::BadAttribute, "b=\""},
        {d + "<DATA><A b=\"open></A></DATA>", XmlStop::BadAttribute, "b=\""},
        {manyNodes, XmlStop::TooManyNodes, "<last/>"},
    };
    for (const StopCase& c : cases) {
        const std::size_t expected = c.at.empty() ? c.text.size() : c.text.find(c.at);
        // A marker that is not in its text would yield npos; this ends the test before it is used
        // as an offset.
        ASSERT_NE(expected, std::string::npos) << c.at;
        const XmlDocument doc(c.text);
        // Names are compared instead of enum values, so a failure prints readable text.
        EXPECT_EQ(xmlStopName(doc.stop().reason), xmlStopName(c.reason)) << c.text.substr(0, 80);
        EXPECT_EQ(doc.stop().offset, expected) << c.text.substr(0, 80);
    }
}

// What was built before a fault stays: closed elements closed, the open ones not.
TEST(XmlDocument, ElementsBeforeTheFaultStay) {
    const std::string text = kDeclaration + "<DATA><A>1</A><B>2<C>&bad;</C></B></DATA>";  // the document views it
    const XmlDocument doc(text);
    EXPECT_EQ(doc.stop().reason, XmlStop::BadReference);
    // Links between nodes are resolved through doc.node; the path goes from the root to A, to its
    // sibling B, then to B's child C.
    const XmlNode& root = doc.node(doc.root());
    const XmlNode& a = doc.node(root.firstChild);
    const XmlNode& b = doc.node(a.nextSibling);
    const XmlNode& c = doc.node(b.firstChild);
    EXPECT_EQ(doc.name(a), "A");
    EXPECT_TRUE(a.closed);
    EXPECT_EQ(doc.content(a), "1");
    // The bad reference lies in C, so C, B and the root are still open there, while A ended before
    // it.
    EXPECT_FALSE(b.closed);
    EXPECT_FALSE(c.closed);
    EXPECT_FALSE(root.closed);
}

}  // namespace
}  // namespace vusk::messages
