#pragma once
// A report ready for paper: pages of placed texts and lines, every position in
// millimetres from the paper's top-left corner, every text GBK. Made by
// Report::prepare; drawn by a ReportRenderer.
#include <string>
#include <vector>

namespace vusk::report {

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    std::string font = "SimSun";  // a missing font falls back to an installed CJK font
    double size = 9;              // points
    bool bold = false;
    bool italic = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;  // break lines at the box's width
};

struct PlacedText {
    Box box;
    TextStyle style;
    std::string text;  // lines separated by "\n"
};

struct PlacedLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double pen = 0.2;  // width in millimetres
};

struct PreparedPage {
    double width = 0, height = 0;
    std::vector<PlacedText> texts;
    std::vector<PlacedLine> lines;
};

struct PreparedReport {
    std::string title;  // the template's file name, for the print job and the PDF
    int copies = 1;
    std::vector<PreparedPage> pages;
};

}  // namespace vusk::report
