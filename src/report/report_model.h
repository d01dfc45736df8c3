#pragma once
// A report template as loaded: the dictionary of variables and the pages with
// their bands and views. Geometry in millimetres (band top from its page, view
// position from its band); texts GBK. See README.md for the file format.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/datetime.h"
#include "report/prepared_report.h"

namespace vusk::report {

// A value variable holding a date, as opposed to a number.
struct ReportDate {
    platform::TDateTime value = 0;
};

// A text prints as it is, a number with its memo's number pattern, a date
// with its memo's date pattern.
using VariableValue = std::variant<std::string, double, ReportDate>;

struct Variable {
    std::string name;
    VariableValue value;
};

enum FrameSide : unsigned { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8 };

struct MemoView {
    TextStyle style;
    unsigned frame = 0;  // FrameSide bits
    double framePen = 0.2;
    std::string format;      // number pattern; empty: 15 significant digits
    std::string dateFormat;  // date pattern; empty: "yyyy-mm-dd"
    std::vector<std::string> lines;
    // Template texts name variables as [name]; texts set by the library are
    // printed as they stand and never scanned.
    bool literal = false;

    // Replaces the whole text, split into lines at CR LF, CR or LF.
    void setText(std::string_view text);
    std::string text() const;  // lines joined with "\n"
};

struct LineView {
    double pen = 0.2;
};

// A named object placed on a band: a memo or a line.
struct View {
    std::string name;
    Box box;
    std::variant<MemoView, LineView> content;

    MemoView* memo() { return std::get_if<MemoView>(&content); }
    const MemoView* memo() const { return std::get_if<MemoView>(&content); }
};

struct Band {
    std::string name;
    double top = 0, height = 0;
    std::vector<View> views;
};

struct Page {
    std::string name;
    double width = 0, height = 0;
    std::vector<Band> bands;
};

struct ReportTemplate {
    int copies = 1;
    double offsetLeft = 0, offsetTop = 0;  // printer calibration, added to every position
    std::vector<Variable> dictionary;
    std::vector<Page> pages;
};

}  // namespace vusk::report
