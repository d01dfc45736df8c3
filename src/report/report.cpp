/*
 * Turns a loaded template, its variables and its memo texts into pages of positioned texts and
 * lines, and hands these to the preview, the print dialog or the default printer. Loading goes
 * through install, which replaces the template and rebuilds both name indexes. Callers then set
 * variables and memo texts, and prepare reads the result without changing it. Pointers from
 * findObject and findVariable lead into the template, so they end with the next load.
 */
#include "report/report.h"

#include <exception>

#include "platform/gbk_text.h"
#include "platform/number_format.h"
#include "platform/size_limits.h"
#include "report/renderer.h"
#include "report/template_reader.h"
#include "ui/operator.h"

namespace vusk::report {
namespace {

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The file name of a Windows or native path.
std::string fileNameOf(std::string_view path) {
    size_t start = 0;
    // Steps by whole GBK characters, since the second byte of one can equal a backslash (0x5C) and
    // would cut the name in the middle.
    for (size_t i = 0; i < path.size(); i += platform::gbk::charLength(path, i))
        if (path[i] == '\\' || path[i] == '/') start = i + 1;
    return std::string(path.substr(start));
}

void appendFrame(PreparedPage& page, const Box& box, const MemoView& memo) {
    const double right = box.left + box.width, bottom = box.top + box.height;
    if (memo.frame & FrameLeft) page.lines.push_back({box.left, box.top, box.left, bottom, memo.framePen});
    if (memo.frame & FrameTop) page.lines.push_back({box.left, box.top, right, box.top, memo.framePen});
    if (memo.frame & FrameRight) page.lines.push_back({right, box.top, right, bottom, memo.framePen});
    if (memo.frame & FrameBottom) page.lines.push_back({box.left, bottom, right, bottom, memo.framePen});
}

}  // namespace

bool Report::loadFromFile(std::string_view windowsPath) {
    try {
        install(readTemplateFile(windowsPath), fileNameOf(windowsPath));
        lastLoadError_.clear();
        return true;
    } catch (const std::exception& e) {
        // Reading throws before install runs, so the old template is still held here and must be
        // emptied.
        install({}, {});
        lastLoadError_ = e.what();
        return false;
    }
}

void Report::loadFromText(std::string_view utf8Xml) {
    // Emptied first, so that a refused text, whose error goes on to the caller, leaves no old
    // template behind.
    install({}, {});
    install(parseTemplate(utf8Xml), {});
}

void Report::install(ReportTemplate loaded, std::string title) {
    template_ = std::move(loaded);
    title_ = std::move(title);
    views_.clear();
    variables_.clear();
    // The pointers are taken only after the template has moved into template_. They hold as long
    // as no page, band or view is added or removed, since a vector may then move its elements.
    for (Page& page : template_.pages)
        for (Band& band : page.bands)
            for (View& view : band.views) views_.emplace(nameKey(view.name), &view);
    for (size_t i = 0; i < template_.dictionary.size(); ++i)
        variables_.emplace(nameKey(template_.dictionary[i].name), i);
}

View* Report::findObject(std::string_view name) {
    const auto hit = views_.find(nameKey(name));
    return hit == views_.end() ? nullptr : hit->second;
}

void Report::setVariable(std::string_view name, VariableValue value) {
    // A new name gets the index its entry is about to have: with three variables it is 3, which
    // push_back then fills. For a known name emplace changes nothing and hit holds the old index.
    // An index, unlike a pointer, stays right when the vector grows.
    const auto [hit, added] = variables_.emplace(nameKey(name), template_.dictionary.size());
    if (added) {
        template_.dictionary.push_back({std::string(name), std::move(value)});
    } else {
        template_.dictionary[hit->second].value = std::move(value);
    }
}

void Report::setTextVariable(std::string_view name, std::string_view text) { setVariable(name, std::string(text)); }
void Report::setValueVariable(std::string_view name, double number) { setVariable(name, number); }
void Report::setValueVariable(std::string_view name, ReportDate date) { setVariable(name, date); }

const Variable* Report::findVariable(std::string_view name) const {
    const auto hit = variables_.find(nameKey(name));
    return hit == variables_.end() ? nullptr : &template_.dictionary[hit->second];
}

std::string Report::valueText(const VariableValue& value, const MemoView& memo) const {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<double>(&value))
        return memo.format.empty() ? platform::formatGeneral(*number) : platform::formatNumber(memo.format, *number);
    const ReportDate& date = std::get<ReportDate>(value);
    return platform::formatDateTime(memo.dateFormat.empty() ? "yyyy-mm-dd" : memo.dateFormat, date.value);
}

std::string Report::memoText(const MemoView& memo) const {
    const std::string text = memo.text();
    if (memo.literal) return platform::gbk::leftBytes(text, limits::kReportMemoTextBytes);
    std::string out;
    size_t i = 0;
    while (i < text.size() && out.size() <= limits::kReportMemoTextBytes) {
        const size_t n = platform::gbk::charLength(text, i);
        if (n == 1 && text[i] == '[') {
            size_t end = i + 1;
            while (end < text.size() && isNameChar(text[end])) ++end;
            // Needs at least one name character and the closing bracket. For "[ab]" at 0, end is 3
            // and the name is the two bytes from 1. "[]" and "[a b]" fail here and are copied as
            // they stand.
            if (end > i + 1 && end < text.size() && text[end] == ']') {
                if (const Variable* variable = findVariable(std::string_view(text).substr(i + 1, end - i - 1)))
                    out += valueText(variable->value, memo);
                // Goes on after the bracket in the template text, so a value that itself holds
                // "[x]" is not replaced again.
                i = end + 1;
                continue;
            }
        }
        out.append(text, i, n);
        i += n;
    }
    return platform::gbk::leftBytes(out, limits::kReportMemoTextBytes);
}

PreparedReport Report::prepare() const {
    PreparedReport prepared;
    prepared.title = title_;
    prepared.copies = template_.copies;
    for (const Page& page : template_.pages) {
        PreparedPage& out = prepared.pages.emplace_back();
        out.width = page.width;
        out.height = page.height;
        for (const Band& band : page.bands) {
            for (const View& view : band.views) {
                Box box = view.box;
                box.left += template_.offsetLeft;
                // The vertical position adds three parts: a view at 5 in a band at 20 with an
                // offset of 1.5 lands at 26.5.
                box.top += band.top + template_.offsetTop;
                if (const MemoView* memo = view.memo()) {
                    std::string text = memoText(*memo);
                    if (!text.empty()) out.texts.push_back({box, memo->style, std::move(text)});
                    appendFrame(out, box, *memo);
                } else {
                    const LineView& line = std::get<LineView>(view.content);
                    // The line runs from the box's top left to its bottom right corner, so height
                    // 0 makes it horizontal and width 0 vertical.
                    out.lines.push_back({box.left, box.top, box.left + box.width, box.top + box.height, line.pen});
                }
            }
        }
    }
    return prepared;
}

void Report::showPreview(ui::Operator& op) const {
    const PreparedReport prepared = prepare();
    writePdfCopy(prepared);
    op.previewReport(prepared);
}

bool Report::print(ui::Operator& op) const {
    const PreparedReport prepared = prepare();
    writePdfCopy(prepared);
    if (ShowPrintDialog) return op.printReport(prepared);
    currentRenderer().printOnDefaultPrinter(prepared);
    return true;
}

void MemoView::setText(std::string_view text) {
    lines.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF is one break: in "a\r\nb" the LF is skipped and the next line starts at 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // An empty text gives no lines, but a break at the end gives a last empty line: "a\n" becomes
    // "a" and "".
    if (start < text.size() || !lines.empty()) lines.emplace_back(text.substr(start));
    literal = true;
}

std::string MemoView::text() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace vusk::report
