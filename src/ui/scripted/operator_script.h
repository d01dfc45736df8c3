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
//
// A line is `kind: answer`; kinds and answer words are case-insensitive.
// Typed texts are converted to GBK. New dialogs add their own kind
// (`choose: 2`, ...).
#include <string>
#include <string_view>
#include <vector>

#include "ui/operator.h"

namespace vusk::ui {

enum class DialogKind { Message, Input };

enum class InputAction { Type, Keep, Cancel };

struct ScriptAnswer {
    DialogKind kind = DialogKind::Message;
    int line = 0;                       // 1-based line in the script
    Answer button = Answer::Ok;         // Message
    InputAction input = InputAction::Keep;  // Input
    std::string text;                   // Input/Type, GBK
};

// Throws vusk::Error naming the line when a line is not understood.
std::vector<ScriptAnswer> parseOperatorScript(std::string_view utf8Script);

const char* dialogKindName(DialogKind kind);

}  // namespace vusk::ui
