#include "report/template_reader.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/gbk_text.h"
#include "platform/number_format.h"
#include "platform/winpath.h"

namespace vusk::report {
namespace {

// Reads one template, keeping what the refusals need: where the text is, how
// many views there are, which names are taken.
class TemplateReader {
public:
    explicit TemplateReader(std::string_view bytes) : bytes_(bytes) {}

    ReportTemplate read() {
        pugi::xml_document doc;
        const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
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
        if (*encoding && !platform::gbk::iequals(encoding, "UTF-8"))
            fail(declaration, std::string("encoding \"") + encoding + "\" (only UTF-8 is read)");
    }

    // Every attribute of `node` must be one of `allowed`.
    void checkAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed) const {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            bool known = false;
            for (const char* name : allowed) known = known || std::strcmp(attribute.name(), name) == 0;
            if (!known) fail(node, std::string("<") + node.name() + "> has no attribute \"" + attribute.name() + "\"");
        }
    }

    // The element children of `node`; text other than blanks is refused.
    std::vector<pugi::xml_node> elements(const pugi::xml_node& node) const {
        std::vector<pugi::xml_node> out;
        for (pugi::xml_node child : node.children()) {
            switch (child.type()) {
                case pugi::node_element: out.push_back(child); break;
                case pugi::node_pcdata:
                case pugi::node_cdata:
                    if (std::strspn(child.value(), " \t\r\n") != std::strlen(child.value()))
                        fail(child, std::string("text inside <") + node.name() + ">");
                    break;
                default: break;  // comments and processing instructions
            }
        }
        return out;
    }

    double number(const pugi::xml_node& node, const char* name, double low, double high, bool required,
                  double fallback) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            if (required) fail(node, std::string("<") + node.name() + "> lacks \"" + name + "\"");
            return fallback;
        }
        const char* text = attribute.value();
        const char* end = text + std::strlen(text);
        double value = 0;
        const auto [stop, error] = std::from_chars(text, end, value);
        if (error != std::errc() || stop != end || !std::isfinite(value) || value < low || value > high)
            fail(node, std::string("\"") + name + "\" is \"" + text + "\", not a number from " + platform::formatGeneral(low) +
                           " to " + platform::formatGeneral(high));
        return value;
    }
    double millimetres(const pugi::xml_node& node, const char* name, bool required = true) const {
        return number(node, name, 0, kMaxMillimetres, required, 0);
    }

    bool flag(const pugi::xml_node& node, const char* name, bool fallback) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) return fallback;
        const std::string_view value = attribute.value();
        if (value == "true") return true;
        if (value == "false") return false;
        fail(node, std::string("\"") + name + "\" is neither true nor false");
    }

    template <class Enum>
    Enum choice(const pugi::xml_node& node, const char* name, std::initializer_list<std::pair<const char*, Enum>> words,
                Enum fallback) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) return fallback;
        for (const auto& [word, value] : words)
            if (std::strcmp(attribute.value(), word) == 0) return value;
        fail(node, std::string("\"") + name + "\" is \"" + attribute.value() + "\"");
    }

    static std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

    // A name unique among `taken` (ASCII case ignored).
    std::string name(const pugi::xml_node& node, std::set<std::string>& taken) const {
        const pugi::xml_attribute attribute = node.attribute("name");
        if (!attribute || !*attribute.value()) fail(node, std::string("<") + node.name() + "> has no name");
        std::string name = gbk(attribute.value());
        if (!taken.insert(nameKey(name)).second) fail(node, std::string("the name \"") + attribute.value() + "\" is taken");
        return name;
    }

    ReportTemplate readReport(const pugi::xml_node& root) {
        checkAttributes(root, {"version", "copies", "offset-left", "offset-top"});
        if (std::strcmp(root.attribute("version").value(), "1") != 0)
            fail(root, std::string("version \"") + root.attribute("version").value() + "\" (only version 1 is read)");
        ReportTemplate report;
        const double copies = number(root, "copies", 1, kMaxCopies, false, 1);
        if (copies != std::floor(copies)) fail(root, "\"copies\" is no whole number");
        report.copies = static_cast<int>(copies);
        report.offsetLeft = number(root, "offset-left", -kMaxOffset, kMaxOffset, false, 0);
        report.offsetTop = number(root, "offset-top", -kMaxOffset, kMaxOffset, false, 0);
        bool dictionarySeen = false;
        for (const pugi::xml_node& child : elements(root)) {
            if (std::strcmp(child.name(), "dictionary") == 0) {
                if (dictionarySeen) fail(child, "a second <dictionary>");
                dictionarySeen = true;
                readDictionary(child, report.dictionary);
            } else if (std::strcmp(child.name(), "page") == 0) {
                if (report.pages.size() == kMaxPages) fail(child, "more than " + std::to_string(kMaxPages) + " pages");
                report.pages.push_back(readPage(child));
            } else {
                fail(child, std::string("unknown element <") + child.name() + "> in <report>");
            }
        }
        if (report.pages.empty()) fail(root, "no <page>");
        return report;
    }

    void readDictionary(const pugi::xml_node& node, std::vector<Variable>& dictionary) {
        checkAttributes(node, {});
        std::set<std::string> names;
        for (const pugi::xml_node& child : elements(node)) {
            if (std::strcmp(child.name(), "variable") != 0)
                fail(child, std::string("unknown element <") + child.name() + "> in <dictionary>");
            checkAttributes(child, {"name"});
            Variable variable;
            variable.name = name(child, names);
            variable.value = textContent(child);
            dictionary.push_back(std::move(variable));
        }
    }

    // The text of a text-only element, as GBK: every text and CDATA part.
    std::string textContent(const pugi::xml_node& node) const {
        std::string utf8;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element)
                fail(child, std::string("<") + child.name() + "> inside <" + node.name() + ">");
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) utf8 += child.value();
        }
        return platform::utf8ToGbk(utf8);
    }

    Page readPage(const pugi::xml_node& node) {
        checkAttributes(node, {"name", "width", "height"});
        Page page;
        page.name = name(node, objectNames_);
        page.width = millimetres(node, "width");
        page.height = millimetres(node, "height");
        for (const pugi::xml_node& child : elements(node)) {
            if (std::strcmp(child.name(), "band") != 0)
                fail(child, std::string("unknown element <") + child.name() + "> in <page>");
            page.bands.push_back(readBand(child));
        }
        return page;
    }

    Band readBand(const pugi::xml_node& node) {
        checkAttributes(node, {"name", "top", "height"});
        Band band;
        band.name = name(node, objectNames_);
        band.top = millimetres(node, "top");
        band.height = millimetres(node, "height");
        for (const pugi::xml_node& child : elements(node)) {
            const bool memo = std::strcmp(child.name(), "memo") == 0;
            if (!memo && std::strcmp(child.name(), "line") != 0)
                fail(child, std::string("unknown element <") + child.name() + "> in <band>");
            if (++viewCount_ > kMaxViews) fail(child, "more than " + std::to_string(kMaxViews) + " views");
            band.views.push_back(memo ? readMemo(child) : readLine(child));
        }
        return band;
    }

    View placedView(const pugi::xml_node& node) {
        View view;
        view.name = name(node, objectNames_);
        view.box = {millimetres(node, "left"), millimetres(node, "top"), millimetres(node, "width"),
                    millimetres(node, "height")};
        return view;
    }

    View readMemo(const pugi::xml_node& node) {
        checkAttributes(node, {"name", "left", "top", "width", "height", "font", "size", "bold", "italic", "align",
                               "valign", "wrap", "frame", "pen", "format", "date-format"});
        View view = placedView(node);
        MemoView memo;
        TextStyle& style = memo.style;
        if (const pugi::xml_attribute font = node.attribute("font")) style.font = gbk(font.value());
        style.size = number(node, "size", kMinFontSize, kMaxFontSize, false, style.size);
        style.bold = flag(node, "bold", false);
        style.italic = flag(node, "italic", false);
        style.align = choice(node, "align", {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}},
                             HAlign::Left);
        style.valign = choice(node, "valign", {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}},
                              VAlign::Top);
        style.wrap = flag(node, "wrap", true);
        memo.frame = frame(node);
        memo.framePen = number(node, "pen", 0, kMaxMillimetres, false, memo.framePen);
        memo.format = gbk(node.attribute("format").value());
        if (!memo.format.empty() && !platform::isNumberPattern(memo.format))
            fail(node, std::string("\"format\" is \"") + node.attribute("format").value() + "\", not a number pattern");
        memo.dateFormat = gbk(node.attribute("date-format").value());
        memo.setText(textContent(node));
        memo.literal = false;
        view.content = std::move(memo);
        return view;
    }

    unsigned frame(const pugi::xml_node& node) const {
        const std::string_view text = node.attribute("frame").as_string("none");
        if (text == "none") return 0;
        if (text == "all") return FrameLeft | FrameTop | FrameRight | FrameBottom;
        unsigned sides = 0;
        for (const std::string& side : platform::gbk::split(text, ',')) {
            if (side == "left") sides |= FrameLeft;
            else if (side == "top") sides |= FrameTop;
            else if (side == "right") sides |= FrameRight;
            else if (side == "bottom") sides |= FrameBottom;
            else fail(node, std::string("\"frame\" is \"") + std::string(text) + "\"");
        }
        return sides;
    }

    View readLine(const pugi::xml_node& node) {
        checkAttributes(node, {"name", "left", "top", "width", "height", "pen"});
        if (!elements(node).empty()) fail(node, "an element inside <line>");
        View view = placedView(node);
        view.content = LineView{number(node, "pen", 0, kMaxMillimetres, false, 0.2)};
        return view;
    }

    std::string_view bytes_;
    std::set<std::string> objectNames_;  // pages, bands and views share one set of names
    size_t viewCount_ = 0;
};

}  // namespace

std::string nameKey(std::string_view name) { return platform::gbk::toLowerAscii(name); }

bool sameName(std::string_view a, std::string_view b) { return platform::gbk::iequals(a, b); }

ReportTemplate parseTemplate(std::string_view bytes) {
    if (bytes.size() > kMaxTemplateBytes)
        throw Error("report template: larger than " + std::to_string(kMaxTemplateBytes) + " bytes");
    return TemplateReader(bytes).read();
}

ReportTemplate readTemplateFile(std::string_view windowsPath) {
    std::ifstream in(platform::toNativePath(windowsPath), std::ios::binary);
    if (!in) throw Error("report template: cannot open the file");
    std::string bytes(kMaxTemplateBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw Error("report template: cannot read the file");
    bytes.resize(static_cast<size_t>(in.gcount()));
    return parseTemplate(bytes);
}

}  // namespace vusk::report
