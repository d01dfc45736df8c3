/*
 * Runs the poppler command-line tools through the shell and turns their output into values for the
 * tests. The public functions build a command with quoted paths and pass it to run, which returns
 * the tool's standard output or throws std::runtime_error; regular expressions then pick the
 * numbers out of that text. A tool that is not installed therefore shows up as an exception.
 */
#include "support/pdf_tools.h"

#include <cstdio>
#include <regex>
#include <stdexcept>

namespace vusk::test {
namespace {

std::string quoted(const std::filesystem::path& path) {
    std::string out = "'";
    // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and reopens it: a'b becomes 'a'\''b'.
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    // The pipe is read to its end first, so the tool does not stall on a full pipe; a non-zero
    // status then throws and partial output is not returned.
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
    return out;
}

std::string unescapeXml(std::string text) {
    // The ampersand entity must stay last: "&amp;lt;" stands for the text "&lt;", and decoding the
    // ampersand first would turn it into "<".
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::string(from).size(), to);
    return text;
}

}  // namespace

std::string pdfText(const std::filesystem::path& pdf) { return run("pdftotext -layout " + quoted(pdf) + " -"); }

std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
    const std::string html = run("pdftotext -bbox -f 1 -l 1 " + quoted(pdf) + " -");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({unescapeXml(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

PdfPageSize pdfPageSize(const std::filesystem::path& pdf) {
    const std::string info = run("pdfinfo " + quoted(pdf));
    std::smatch m;
    static const std::regex size(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)");
    if (!std::regex_search(info, m, size)) throw std::runtime_error("no page size in " + info);
    return {std::stod(m[1]), std::stod(m[2])};
}

int pdfPageCount(const std::filesystem::path& pdf) {
    const std::string info = run("pdfinfo " + quoted(pdf));
    std::smatch m;
    static const std::regex pages(R"(Pages:\s+([0-9]+))");
    if (!std::regex_search(info, m, pages)) throw std::runtime_error("no page count in " + info);
    return std::stoi(m[1]);
}

void pdfPageToPng(const std::filesystem::path& pdf, const std::filesystem::path& png, int page, int dpi) {
    std::filesystem::create_directories(png.parent_path());
    // pdftoppm appends ".png" to the name it is given, so the extension is removed here: out/a.png
    // is passed as out/a.
    std::filesystem::path stem = png;
    stem.replace_extension();
    run("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
        std::to_string(page) + " " + quoted(pdf) + " " + quoted(stem));
}

}  // namespace vusk::test
