#pragma once
// The remote face check: the face real-name service is sent the person's name
// and identity number, RSA-encrypted, and its result service is asked for the
// verdict. Both do nothing while TSettings.FaceCheckSwitch is off.
#include <string>

#include "identification/json_post.h"
#include "messages/records.h"
#include "ui/operator.h"

namespace vusk::identification {

// The operator confirms (or changes) the user id in the input box; a changed id is kept in the
// settings group and written to the settings file, stripped of control bytes
// first. The inner text with the id and the reply's RYXM and SFZH is
// encrypted and posted to TSettings.FaceServiceAddress; the answer is not
// read. Cancel at the prompt sends nothing.
void SendFaceAuthRequest(const messages::TJ1OutBean& reply, ui::Operator& op, const JsonPost& post);

// Asks TSettings.FaceQueryAddress for the verdict on the reply's person:
// type 2 whether the person passed today, type 1 the request's result.
// 1 passed, 0 pending, -1 failed or unknown (a failed post included);
// 1 without asking while the switch is off.
int QueryFaceAuthResult(const messages::TJ1OutBean& reply, int type, ui::Operator& op, const JsonPost& post);

// The text encrypted as one RSA block with TSettings.FacePublicKey, as Base64
// in lines of 64 characters; or the encryptor's error text. The encryptor is
// made on first use and again whenever the key setting changes.
std::string RsaEncrypt(const std::string& text);

}  // namespace vusk::identification
