#pragma once
// Drives a shared-library double (double_entry.h) from a test: what each
// entry answers, per entry and per call, and every call it received with
// its arguments. The files lie beside the double's file (script_format.h),
// so they outlive the library's unloading and reach a double loaded in
// another process (vusk-host, the demo) just the same.
//
//   auto driver = LibraryDouble::install(VUSK_CARD_DRIVER_DOUBLE,
//                                        root.native("c/windows/system32/libSSCardDriver.so"));
//   driver.answer({.entry = "iReadCardBas", .call = 1, .code = -13, .out = "no card"});
//   ... the code under test loads and calls the library ...
//   EXPECT_EQ(driver.calls("iReadCardBas").at(0).integer(0), 8);
#include <filesystem>
#include <string_view>
#include <vector>

#include "doubles/script_format.h"

namespace vusk::sim {

class LibraryDouble {
public:
    // A double already where the code under test loads it.
    explicit LibraryDouble(std::filesystem::path libraryFile);
    // Copies the built double to `target` (making its folder) and starts it
    // with an empty script and an empty call log.
    static LibraryDouble install(const std::filesystem::path& built, const std::filesystem::path& target);

    const std::filesystem::path& file() const { return file_; }

    // Adds one answer to the script file at once; a later answer for the same
    // entry and call does not replace an earlier one (the first line wins).
    void answer(const library_double::ScriptedAnswer& answer) const;
    void clearScript() const;

    // The calls in the order they came, of every entry or of one.
    std::vector<library_double::RecordedCall> calls() const;
    std::vector<library_double::RecordedCall> calls(std::string_view entry) const;
    // Also restarts the numbering of calls for the script.
    void clearCalls() const;

private:
    std::filesystem::path file_;
};

}  // namespace vusk::sim
