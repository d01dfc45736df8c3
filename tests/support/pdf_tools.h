#pragma once
// Reading PDF files back with poppler's tools (poppler-utils), as a person
// would look at them: the text, the words with their places, a page as PNG.
#include <filesystem>
#include <string>
#include <vector>

namespace vusk::test {

// The text of every page, in reading order with the layout kept (UTF-8).
std::string pdfText(const std::filesystem::path& pdf);

struct PdfWord {
    std::string text;  // UTF-8
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top-left corner
};
// The words of the first page with their boxes.
std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf);

// The page size in points of the first page, from pdfinfo.
struct PdfPageSize {
    double width = 0, height = 0;
};
PdfPageSize pdfPageSize(const std::filesystem::path& pdf);
int pdfPageCount(const std::filesystem::path& pdf);

// Renders page `page` (from 1) to `png` at `dpi`; the file name is kept as given.
void pdfPageToPng(const std::filesystem::path& pdf, const std::filesystem::path& png, int page = 1, int dpi = 100);

inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;

}  // namespace vusk::test
