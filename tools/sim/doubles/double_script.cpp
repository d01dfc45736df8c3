/*
 * The test's side of a double: it appends answers to the script file and reads back the call log,
 * sharing nothing with the loaded library but these two files. The object holds only the library's
 * path, which is why even the writing methods are const.
 */
#include "doubles/double_script.h"

#include <fstream>
#include <stdexcept>

namespace vusk::sim {
namespace fs = std::filesystem;
using library_double::RecordedCall;

// Touches no file, so a script and log already there stay in force.
LibraryDouble::LibraryDouble(fs::path libraryFile) : file_(std::move(libraryFile)) {}

LibraryDouble LibraryDouble::install(const fs::path& built, const fs::path& target) {
    fs::create_directories(target.parent_path());
    fs::copy_file(built, target, fs::copy_options::overwrite_existing);
    LibraryDouble driver(target);
    // Copying replaces only the library; a script or log left beside the target by an earlier run
    // would otherwise still count.
    driver.clearScript();
    driver.clearCalls();
    return driver;
}

void LibraryDouble::answer(const library_double::ScriptedAnswer& answer) const {
    std::ofstream out(library_double::scriptPath(file_.string()), std::ios::binary | std::ios::app);
    out << library_double::formatAnswer(answer) << "\n";
    // A script that can't be opened leaves the stream failed, so the test stops here instead of
    // running with default answers.
    if (!out) throw std::runtime_error("cannot write the script of " + file_.string());
}

void LibraryDouble::clearScript() const {
    std::ofstream(library_double::scriptPath(file_.string()), std::ios::binary | std::ios::trunc);
}

std::vector<RecordedCall> LibraryDouble::calls() const {
    std::vector<RecordedCall> calls;
    std::ifstream in(library_double::callLogPath(file_.string()), std::ios::binary);
    // A log that doesn't exist yet gives an empty list, and lines that don't parse are skipped.
    for (std::string line; std::getline(in, line);)
        if (std::optional<RecordedCall> call = library_double::parseCall(line)) calls.push_back(std::move(*call));
    return calls;
}

std::vector<RecordedCall> LibraryDouble::calls(std::string_view entry) const {
    std::vector<RecordedCall> matching;
    for (RecordedCall& call : calls())
        if (call.entry == entry) matching.push_back(std::move(call));
    return matching;
}

// The double numbers calls by counting log lines, so the next call is number 1 again; its
// since-load counter lives in the library's memory and runs on.
void LibraryDouble::clearCalls() const {
    std::ofstream(library_double::callLogPath(file_.string()), std::ios::binary | std::ios::trunc);
}

}  // namespace vusk::sim
