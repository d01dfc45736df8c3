/*
 * Parses a template from UTF-8 XML into a ReportTemplate with GBK texts and throws an Error for
 * what it does not accept. parseTemplate checks the size, then a TemplateReader walks the tree
 * once, from the root through pages and bands to memos and lines, naming the line in each refusal.
 * At each element an Attributes object first checks the attribute names, then typed helpers turn
 * the values into numbers, flags, choices and names. The reader gathers used names and the number
 * of views over the whole walk, so one reader serves one template.
 */
#include "report/template_reader.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/gbk_text.h"
#include "platform/number_format.h"
#include "platform/size_limits.h"

namespace vusk::report {
namespace {

// Reads one template, keeping what the refusals need: where the text is, how
// many views there are, which names are taken.
class TemplateReader {
public:
    // Only a view is kept, so the bytes must outlive the reader: fail still counts lines in them
    // after parsing.
    explicit TemplateReader(std::string_view bytes) : bytes_(bytes) {}

    ReportTemplate read() {
        pugi::xml_document doc;
        // The default options drop the XML declaration, which checkDeclaration needs, and text
        // made of blanks alone. The last option keeps such text where it is an element's only
        // content, so a memo or variable holding just spaces keeps them.
        const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
        // load_buffer parses a copy, so bytes_ stays unchanged and the offsets pugixml reports
        // still fit it.
        const pugi::xml_parse_result parsed = doc.load_buffer(bytes_.data(), bytes_.size(), options, pugi::encoding_utf8);
        if (!parsed) fail(static_cast<size_t>(parsed.offset), std::string("not well-formed XML: ") + parsed.description());
        checkDeclaration(doc);

        pugi::xml_node root;
        for (pugi::xml_node node : doc.children()) {
            if (node.type() != pugi::node_element) continue;
            if (root) fail(node, "a second root element");
            root = node;
        }
        if (!root || std::strcmp(root.name(), "report") != 0) fail(root, "the root element is not <report>");
        return readReport(root);
    }

private:
    [[noreturn]] void fail(size_t offset, const std::string& reason) const {
        size_t line = 1;
        // The line is one more than the line feeds before the offset: with two of them before it,
        // the result is 3.
        for (size_t i = 0; i < offset && i < bytes_.size(); ++i) line += bytes_[i] == '\n';
        throw Error("report template, line " + std::to_string(line) + ": " + reason);
    }
    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& reason) const {
        const std::ptrdiff_t offset = node ? node.offset_debug() : 0;
        fail(offset > 0 ? static_cast<size_t>(offset) : 0, reason);
    }

    void checkDeclaration(const pugi::xml_document& doc) const {
        const pugi::xml_node declaration = doc.first_child();
        if (declaration.type() != pugi::node_declaration) return;
        const char* encoding = declaration.attribute("encoding").value();
        // A declaration without an encoding passes, as value() of a missing attribute is an empty
        // string. The case of the name does not matter, so "utf-8" passes too.
        if (*encoding && !platform::gbk::iequals(encoding, "UTF-8"))
            fail(declaration, std::string("encoding \"") + encoding + "\" (only UTF-8 is read)");
    }

    // One element's attributes, read in one pass; each must be one of `names`.
    class Attributes {
    public:
        // The memo's list uses all 16 places, so raise this before adding a name to it.
        static constexpr size_t kMaxNames = 16;

        // The values point into the parsed document, and the names into the caller's strings. Both
        // must outlive this object; the names are string literals throughout.
        Attributes(const TemplateReader& reader, const pugi::xml_node& node, std::initializer_list<std::string_view> names)
            : node_(node) {
            for (const std::string_view name : names) names_[count_++] = name;
            for (const pugi::xml_attribute attribute : node.attributes()) {
                const size_t slot = slotOf(attribute.name());
                if (slot == count_)
                    reader.fail(node, std::string("<") + node.name() + "> has no attribute \"" + attribute.name() + "\"");
                values_[slot] = attribute.value();
            }
        }
        const pugi::xml_node& node() const { return node_; }
        // The value, or nullptr when the element does not have the attribute.
        const char* find(std::string_view name) const { return values_[slotOf(name)]; }

    private:
        // Gives the place of the name in the list, or count_ when it is not there. With "name",
        // "width" and "height", "height" gives 2 and "depth" gives 3. The constructor refuses on
        // count_, while find reads the extra slot there and gets nullptr.
        size_t slotOf(std::string_view name) const {
            size_t slot = 0;
            // Many names share a length: the first letter tells them apart before memcmp would.
            while (slot < count_ && !(names_[slot].size() == name.size() && !name.empty() &&
                                      names_[slot][0] == name[0] && names_[slot] == name))
                ++slot;
            return slot;
        }

        pugi::xml_node node_;
        std::array<std::string_view, kMaxNames> names_{};
        size_t count_ = 0;
        std::array<const char*, kMaxNames + 1> values_{};  // values_[count_] stays empty: an unknown name
    };

    // The element children of `node`; text other than blanks is refused.
    std::vector<pugi::xml_node> elements(const pugi::xml_node& node) const {
        std::vector<pugi::xml_node> out;
        for (pugi::xml_node child : node.children()) {
            switch (child.type()) {
                case pugi::node_element: out.push_back(child); break;
                case pugi::node_pcdata:
                case pugi::node_cdata:
                    // Blanks must pass, because the parser keeps them in an element that holds
                    // nothing else. strspn counts the leading blanks, so it equals the length only
                    // when there is no other character.
                    if (std::strspn(child.value(), " \t\r\n") != std::strlen(child.value()))
                        fail(child, std::string("text inside <") + node.name() + ">");
                    break;
                default: break;  // comments and processing instructions
            }
        }
        return out;
    }

    // Reads one numeric attribute within low and high, both included. The fallback is returned as
    // given, without the range check, and counts only when the attribute is absent; an empty value
    // is refused.
    double number(const Attributes& a, const char* name, double low, double high, bool required,
                  double fallback) const {
        const pugi::xml_node& node = a.node();
        const char* text = a.find(name);
        if (text == nullptr) {
            if (required) fail(node, std::string("<") + node.name() + "> lacks \"" + name + "\"");
            return fallback;
        }
        const char* end = text + std::strlen(text);
        double value = 0;
        const auto [stop, error] = std::from_chars(text, end, value);
        // The whole text must be used up: "1.5mm" stops after three characters and is refused.
        // from_chars also accepts "inf" and "nan", and a NaN would slip through both comparisons,
        // so isfinite has to stay.
        if (error != std::errc() || stop != end || !std::isfinite(value) || value < low || value > high)
            fail(node, std::string("\"") + name + "\" is \"" + text + "\", not a number from " + platform::formatGeneral(low) +
                           " to " + platform::formatGeneral(high));
        return value;
    }
    // For the sizes and positions an element must give: a missing or negative one is refused.
    double millimetres(const Attributes& a, const char* name) const { return number(a, name, 0, kMaxMillimetres, true, 0); }

    bool flag(const Attributes& a, const char* name, bool fallback) const {
        const char* text = a.find(name);
        if (text == nullptr) return fallback;
        const std::string_view value = text;
        // Just these two spellings count; "True" or "1" is refused.
        if (value == "true") return true;
        if (value == "false") return false;
        fail(a.node(), std::string("\"") + name + "\" is neither true nor false");
    }

    template <class Enum>
    Enum choice(const Attributes& a, const char* name, std::initializer_list<std::pair<std::string_view, Enum>> words,
                Enum fallback) const {
        const char* text = a.find(name);
        if (text == nullptr) return fallback;
        // The words are compared with their case. fail does not return, so no value is needed
        // after the loop.
        for (const auto& [word, value] : words)
            if (word == text) return value;
        fail(a.node(), std::string("\"") + name + "\" is \"" + text + "\"");
    }

    static std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

    // A name unique among `taken` (ASCII case ignored).
    std::string name(const Attributes& a, std::unordered_set<std::string>& taken) const {
        const char* text = a.find("name");
        if (text == nullptr || *text == '\0') fail(a.node(), std::string("<") + a.node().name() + "> has no name");
        std::string name = gbk(text);
        // The set holds the lower-case key, while the returned name keeps its spelling. "Memo1"
        // and "MEMO1" therefore clash, as they would in the report's name index.
        if (!taken.insert(nameKey(name)).second) fail(a.node(), std::string("the name \"") + text + "\" is taken");
        return name;
    }

    ReportTemplate readReport(const pugi::xml_node& root) {
        const Attributes a(*this, root, {"version", "copies", "offset-left", "offset-top"});
        const char* version = a.find("version");
        // Compared as text, so "1.0" is refused like a missing version.
        if (version == nullptr || std::strcmp(version, "1") != 0)
            fail(root, std::string("version \"") + (version ? version : "") + "\" (only version 1 is read)");
        ReportTemplate report;
        const double copies = number(a, "copies", 1, kMaxCopies, false, 1);
        // The range was checked above and this refuses 2.5, so the cast below loses nothing.
        if (copies != std::floor(copies)) fail(root, "\"copies\" is no whole number");
        report.copies = static_cast<int>(copies);
        // Unlike the positions of views and bands, an offset may be negative, to shift the print
        // left or up.
        report.offsetLeft = number(a, "offset-left", -kMaxOffset, kMaxOffset, false, 0);
        report.offsetTop = number(a, "offset-top", -kMaxOffset, kMaxOffset, false, 0);
        bool dictionarySeen = false;
        for (const pugi::xml_node& child : elements(root)) {
            if (std::strcmp(child.name(), "dictionary") == 0) {
                if (dictionarySeen) fail(child, "a second <dictionary>");
                dictionarySeen = true;
                readDictionary(child, report.dictionary);
            } else if (std::strcmp(child.name(), "page") == 0) {
                // Checked before the page is read, so exactly kReportPages pages are accepted and
                // the next one is refused.
                if (report.pages.size() == limits::kReportPages)
                    fail(child, "more than " + std::to_string(limits::kReportPages) + " pages");
                report.pages.push_back(readPage(child));
            } else {
                fail(child, std::string("unknown element <") + child.name() + "> in <report>");
            }
        }
        if (report.pages.empty()) fail(root, "no <page>");
        return report;
    }

    void readDictionary(const pugi::xml_node& node, std::vector<Variable>& dictionary) {
        // Not used further: building it with an empty list refuses any attribute on the element.
        const Attributes none(*this, node, {});
        // Variables have their own set, so a variable may share its name with a page, band or
        // view.
        std::unordered_set<std::string> names;
        for (const pugi::xml_node& child : elements(node)) {
            if (std::strcmp(child.name(), "variable") != 0)
                fail(child, std::string("unknown element <") + child.name() + "> in <dictionary>");
            Variable variable;
            variable.name = name(Attributes(*this, child, {"name"}), names);
            // A variable from the file is always a text. It becomes a number or date only through
            // setValueVariable, and only then do the memo's patterns apply to it.
            variable.value = textContent(child);
            dictionary.push_back(std::move(variable));
        }
    }

    // The text of a text-only element, as GBK: every text and CDATA part.
    std::string textContent(const pugi::xml_node& node) const {
        // The parts are joined first and converted once, so a text split by a CDATA section comes
        // out as one string.
        std::string utf8;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element)
                fail(child, std::string("<") + child.name() + "> inside <" + node.name() + ">");
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) utf8 += child.value();
        }
        return platform::utf8ToGbk(utf8);
    }

    Page readPage(const pugi::xml_node& node) {
        const Attributes a(*this, node, {"name", "width", "height"});
        Page page;
        page.name = name(a, objectNames_);
        page.width = millimetres(a, "width");
        page.height = millimetres(a, "height");
        for (const pugi::xml_node& child : elements(node)) {
            if (std::strcmp(child.name(), "band") != 0)
                fail(child, std::string("unknown element <") + child.name() + "> in <page>");
            page.bands.push_back(readBand(child));
        }
        return page;
    }

    Band readBand(const pugi::xml_node& node) {
        const Attributes a(*this, node, {"name", "top", "height"});
        Band band;
        band.name = name(a, objectNames_);
        band.top = millimetres(a, "top");
        band.height = millimetres(a, "height");
        for (const pugi::xml_node& child : elements(node)) {
            // A band holds just two kinds of child, so after the check below a false value means a
            // line.
            const bool memo = std::strcmp(child.name(), "memo") == 0;
            if (!memo && std::strcmp(child.name(), "line") != 0)
                fail(child, std::string("unknown element <") + child.name() + "> in <band>");
            // Counts over all pages of the template, not per band. The count goes up before the
            // comparison, so the view numbered kReportViews is still accepted.
            if (++viewCount_ > limits::kReportViews)
                fail(child, "more than " + std::to_string(limits::kReportViews) + " views");
            band.views.push_back(memo ? readMemo(child) : readLine(child));
        }
        return band;
    }

    View placedView(const Attributes& a) {
        View view;
        view.name = name(a, objectNames_);
        // Relative to the band; Report::prepare adds the band's top and the offsets. A braced list
        // is evaluated from left to right, so of several missing attributes "left" is reported
        // first.
        view.box = {millimetres(a, "left"), millimetres(a, "top"), millimetres(a, "width"), millimetres(a, "height")};
        return view;
    }

    View readMemo(const pugi::xml_node& node) {
        const Attributes a(*this, node, {"name", "left", "top", "width", "height", "font", "size", "bold", "italic",
                                         "align", "valign", "wrap", "frame", "pen", "format", "date-format"});
        View view = placedView(a);
        MemoView memo;
        TextStyle& style = memo.style;
        if (const char* font = a.find("font")) style.font = gbk(font);
        // The size TextStyle starts with serves as the fallback, so an absent attribute leaves it
        // as it was. The pen below works the same way.
        style.size = number(a, "size", kMinFontSize, kMaxFontSize, false, style.size);
        style.bold = flag(a, "bold", false);
        style.italic = flag(a, "italic", false);
        style.align = choice(a, "align", {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}},
                             HAlign::Left);
        style.valign = choice(a, "valign", {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}},
                              VAlign::Top);
        // On unless the file says false, the opposite of bold and italic.
        style.wrap = flag(a, "wrap", true);
        memo.frame = frame(a);
        memo.framePen = number(a, "pen", 0, kMaxMillimetres, false, memo.framePen);
        // Absent: money's "0.00"; written empty: 15 significant digits.
        const char* format = a.find("format");
        memo.format = format ? gbk(format) : "0.00";
        // An empty pattern skips the check, because Report::valueText takes it as the sign for the
        // general number format.
        if (!memo.format.empty() && !platform::isNumberPattern(memo.format))
            fail(node, std::string("\"format\" is \"") + format + "\", not a number pattern");
        if (const char* dateFormat = a.find("date-format")) memo.dateFormat = gbk(dateFormat);
        memo.setText(textContent(node));
        // setText marks the text as literal, so this must come after it. Otherwise the [name]
        // parts of a template text would be printed and not replaced.
        memo.literal = false;
        view.content = std::move(memo);
        return view;
    }

    // Gives the FrameSide bits: "left,top" is 1 | 2 = 3, and a side named twice changes nothing.
    // "none" and "all" count only as the whole value; inside a list they are refused.
    unsigned frame(const Attributes& a) const {
        const char* value = a.find("frame");
        const std::string_view text = value ? value : "none";
        if (text == "none") return 0;
        if (text == "all") return FrameLeft | FrameTop | FrameRight | FrameBottom;
        unsigned sides = 0;
        for (const std::string& side : platform::gbk::split(text, ',')) {
            if (side == "left") sides |= FrameLeft;
            else if (side == "top") sides |= FrameTop;
            else if (side == "right") sides |= FrameRight;
            else if (side == "bottom") sides |= FrameBottom;
            else fail(a.node(), std::string("\"frame\" is \"") + std::string(text) + "\"");
        }
        return sides;
    }

    View readLine(const pugi::xml_node& node) {
        const Attributes a(*this, node, {"name", "left", "top", "width", "height", "pen"});
        // elements itself refuses text other than blanks, so a line can hold neither text nor
        // elements.
        if (!elements(node).empty()) fail(node, "an element inside <line>");
        View view = placedView(a);
        view.content = LineView{number(a, "pen", 0, kMaxMillimetres, false, 0.2)};
        return view;
    }

    std::string_view bytes_;
    std::unordered_set<std::string> objectNames_;  // pages, bands and views share one set of names
    size_t viewCount_ = 0;
};

}  // namespace

// The name indexes of Report and the duplicate checks above all use this key. Change it together
// with sameName, or the two would differ on which names are equal.
std::string nameKey(std::string_view name) { return platform::gbk::toLowerAscii(name); }

bool sameName(std::string_view a, std::string_view b) { return platform::gbk::iequals(a, b); }

ReportTemplate parseTemplate(std::string_view bytes) {
    // Needed for text that comes straight from a caller; a file is already read with the same
    // limit.
    if (bytes.size() > limits::kReportTemplateBytes)
        throw Error("report template: larger than " + std::to_string(limits::kReportTemplateBytes) + " bytes");
    return TemplateReader(bytes).read();
}

ReportTemplate readTemplateFile(std::string_view windowsPath) {
    // What readFile returns lives until parseTemplate is done, which is as long as the reader's
    // view needs it.
    return parseTemplate(platform::readFile(windowsPath, limits::kReportTemplateBytes));
}

}  // namespace vusk::report
