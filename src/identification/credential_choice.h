#pragma once
// What a confirmed credential dialog asks to be read.
#include <optional>
#include <string>

#include "identification/credential_dialog.h"

namespace vusk::ui {
class Operator;
}

namespace vusk::identification {

struct CredentialChoice {
    std::string DKLX;
    int readType = 0;
    std::string data;        // what the reader gets: the typed number or the item's CodedAnswer
    bool typedIdentity = false;  // the typed-number item: TCDQDM and RYXM below go into the record
    std::string TCDQDM;      // empty when the typed number is shorter than six characters
    std::string RYXM;
    bool clearsPin = false;  // the terminal's face scan checks the holder itself
};

// The choice by the selected item's text (social-security card, typed
// identity number) or else by its position. For a typed number of at least
// six characters TCDQDM is the home-region code; in test mode the operator
// may give it in the "TCDQDM" input box instead, offered the number's first
// six characters (kept when the box is cancelled). nullopt when no item was
// selected (OK pressed before the timer chose one).
std::optional<CredentialChoice> credentialChoice(const CredentialDialog& dialog, ui::Operator& op);

}  // namespace vusk::identification
