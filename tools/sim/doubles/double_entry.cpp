/*
 * Exported entries build a temporary Call, add their arguments and finish with returnCode() or
 * returnText(); both go through record(), which numbers and logs the call and then picks its
 * script line. Log and script are read from disk again on every call, so a test can change answers
 * while the library is loaded, and call numbers survive an unload while the since-load counter
 * restarts. One mutex guards that counter, the numbering and the kept texts.
 */
#include "doubles/double_entry.h"

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace vusk::sim::library_double {
namespace {

// Calls of every entry since this copy of the library was loaded.
int callsSinceLoad = 0;
// Not recursive: returnText() may take it only after record() has released it.
std::mutex lock;
// Map nodes don't move, so adding another entry's text leaves pointers already handed out intact.
std::map<std::string, std::string> returnedTexts;  // per entry, alive until its next call

// Looks up the module that holds this very function, which gives the path of the loaded copy. If
// the lookup fails, the files are named after "double" in the working directory.
std::string ownFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownFile), &info) == 0 || !info.dli_fname) return "double";
    return info.dli_fname;
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

Call::Call(const char* entry) { call_.entry = entry; }

Call& Call::arg(long value) {
    call_.args.push_back({CallArgument::Integer, std::to_string(value)});
    return *this;
}

Call& Call::arg(const char* text) {
    if (text) call_.args.push_back({CallArgument::Text, text});
    else call_.args.push_back({CallArgument::Null, {}});
    return *this;
}

// The call number is one more than the log's readable lines for this entry: after two dc_init
// lines and one dc_exit line, the next dc_init is call 3.
const ScriptedAnswer& Call::record() {
    std::lock_guard guard(lock);
    const std::string library = ownFile();
    int earlier = 0;
    for (const std::string& line : linesOf(callLogPath(library))) {
        const std::optional<RecordedCall> seen = parseCall(line);
        if (seen && seen->entry == call_.entry) ++earlier;
    }
    call_.call = earlier + 1;
    call_.sinceLoad = ++callsSinceLoad;
    // The temporary stream closes at the end of the statement, so the line has left its buffer
    // before the entry answers.
    std::ofstream(callLogPath(library), std::ios::binary | std::ios::app) << formatCall(call_) << "\n";

    // A numbered line wins even when it stands below a "*" line, so the "*" answer is only held
    // back until the whole script has been searched. With "* code=1" above "2 code=5", call 2
    // returns 5 and the others 1.
    std::optional<ScriptedAnswer> forEvery;
    for (const std::string& line : linesOf(scriptPath(library))) {
        std::optional<ScriptedAnswer> answer = parseAnswer(line);
        if (!answer || answer->entry != call_.entry) continue;
        if (answer->call == call_.call) {
            answer_ = std::move(*answer);
            return answer_;
        }
        if (answer->call == 0 && !forEvery) forEvery = std::move(answer);
    }
    if (forEvery) answer_ = std::move(*forEvery);
    return answer_;
}

int Call::returnCode(char* answer) {
    const ScriptedAnswer& scripted = record();
    if (answer && scripted.out) {
        // The buffer's size is unknown here, so the caller must provide enough: out="no card"
        // takes 7 bytes plus the NUL, 8 in all.
        std::memcpy(answer, scripted.out->data(), scripted.out->size());
        if (scripted.nul) answer[scripted.out->size()] = '\0';
    }
    if (scripted.file) {
        // Searches from the back, because the last text argument names the file; without one,
        // file= has no effect.
        for (auto it = call_.args.rbegin(); it != call_.args.rend(); ++it) {
            if (it->kind != CallArgument::Text) continue;
            std::ofstream(it->value, std::ios::binary) << *scripted.file;
            break;
        }
    }
    return static_cast<int>(scripted.code);
}

const char* Call::returnText(char* answer) {
    // Called for its logging and its writes; the code is dropped.
    returnCode(answer);
    if (!answer_.text) return nullptr;
    std::lock_guard guard(lock);
    std::string& kept = returnedTexts[call_.entry];
    kept = *answer_.text;
    return kept.c_str();
}

}  // namespace vusk::sim::library_double
