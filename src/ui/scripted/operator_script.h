#pragma once
// The operator script: the answers a scripted operator gives, one per line, in
// the order the dialogs come. The script is UTF-8 text:
//
//   # a comment; blank lines are skipped
//   message: ok          press OK       (also: cancel, yes, no)
//   input: 12345         type 12345 and press OK
//   input: "cancel"      type the text between the quotes (spaces kept)
//   input: ""            clear the box and press OK
//   input: keep          press OK on the offered value
//   input: cancel        press Cancel
//   treatment: type 2, category 1, disease 3, claim, ok
//                        actions on the treatment dialog (1-based), then ok
//                        or the close box (cancel)
//   camera: snap         start device 0, press "认证" (also: snap N, close)
//   reason: 1 3          tick items 1 and 3, press "确定" (also: ok, cancel)
//   scan: QR12345        scan QR12345 into the code entry (quotes as for input:)
//   scan: cancel         close the code entry without a code
//
// A line is `kind: answer`; kinds and answer words are case-insensitive. The
// kinds, each with the check of its answers, stand in one table
// (operator_script.cpp); the modeless views take no line.
#include <string>
#include <string_view>
#include <vector>

namespace vusk::ui {

struct ScriptAnswer {
    std::string kind;  // lower case, a kind of the table
    std::string text;  // the answer as written, UTF-8, blanks around it removed
    int line = 0;      // 1-based line in the script
};

// Throws vusk::Error naming the line when a line is not understood.
std::vector<ScriptAnswer> parseOperatorScript(std::string_view utf8Script);

// ASCII letters in lower case (answer words are compared that way).
std::string lowered(std::string_view text);

// The text an answer types, as GBK: between its quotes when quoted, else the
// answer itself.
std::string typedText(std::string_view answer);

}  // namespace vusk::ui
