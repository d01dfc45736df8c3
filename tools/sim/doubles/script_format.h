#pragma once
// The two files through which a test drives a shared-library double, and
// their one text form, shared by the double (double_entry.h) and the test
// (double_script.h). Both lie beside the double's file:
//
//   <library file>.script  what the entries answer, one line per answer:
//       ENTRY CALL FIELD...
//     CALL is the call's number (1 = the entry's first call since the log was
//     last cleared) or "*" for every call without a line of its own. FIELDs:
//       code=N        the integer an int entry returns
//       text="..."    the text a text entry returns; text=null returns a null pointer
//       out="..."     bytes written into the entry's answer buffer, then a NUL
//       nul=no        the NUL after out= is left out (a buffer filled to its end)
//       file="..."    bytes written into the file named by the call's last text argument
//     A call without any line answers code 0, a null text and writes nothing.
//     Lines starting with "#" are comments.
//
//   <library file>.calls  every call, appended as it happens:
//       ENTRY CALL SINCE_LOAD ARG...
//     SINCE_LOAD counts the calls of every entry since the library was last
//     loaded (it restarts when the library is unloaded and loaded again);
//     an ARG is an integer, a quoted text or null.
//
// Texts are written between double quotes; "\\", "\"" and every byte below
// 0x20 or above 0x7E are escaped (\n, \r, \t, \xHH), so GBK bytes travel unchanged.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::sim::library_double {

// Written with designated initializers: {.entry = "readCard", .call = 1, .code = -13, .out = "no card"}.
struct ScriptedAnswer {
    std::string entry{};
    int call = 0;  // 0: every call ("*")
    long code = 0;
    std::optional<std::string> text{};  // nothing: a null pointer
    std::optional<std::string> out{};
    bool nul = true;
    std::optional<std::string> file{};
};

struct CallArgument {
    enum Kind { Integer, Text, Null } kind = Null;
    std::string value;  // the decimal text of an integer, the bytes of a text
};

struct RecordedCall {
    std::string entry;
    int call = 0;
    int sinceLoad = 0;
    std::vector<CallArgument> args;

    long integer(std::size_t i) const { return std::strtol(args.at(i).value.c_str(), nullptr, 10); }
    // Nothing for a null pointer.
    std::optional<std::string> text(std::size_t i) const {
        return args.at(i).kind == CallArgument::Null ? std::nullopt : std::optional(args.at(i).value);
    }
};

std::string quote(std::string_view bytes);
// Reads one quoted text from the front of `in` and removes it; false when malformed.
bool unquote(std::string_view& in, std::string& out);

std::string formatAnswer(const ScriptedAnswer& answer);
std::optional<ScriptedAnswer> parseAnswer(std::string_view line);  // nothing for a comment, blank or bad line

std::string formatCall(const RecordedCall& call);
std::optional<RecordedCall> parseCall(std::string_view line);

std::string scriptPath(const std::string& libraryFile);
std::string callLogPath(const std::string& libraryFile);

}  // namespace vusk::sim::library_double
