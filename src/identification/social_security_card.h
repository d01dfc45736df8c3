#pragma once
// Read type 8: the social-security card on the card reader, with its
// two-step read through the card-authentication system, the QR fallback, the
// PIN check of local cards and the test mode that takes the answer from a
// file. Also the PIN change of the credential dialog.
#include <string>

#include "identification/card_driver.h"
#include "identification/card_out.h"

namespace vusk::ui {
class Operator;
}

namespace vusk::identification {

// The test-mode driver answer; its line breaks are dropped.
inline constexpr char kTestCardAnswerFile[] = "C:\\windows\\system32\\zq2.TXT";

// Test mode (TSettings.TestMode): ReadSocialSecurityCardTest; otherwise the
// driver read. Throws vusk::Error for a driver answer of fewer than eleven items.
void ReadSocialSecurityCard(CardDriver& driver, ui::Operator& op, bool pinCheck, TCardOut& card);

// Warns at every read that this is a test build, then parses the file's
// answer; no splash, no PIN, no post.
void ReadSocialSecurityCardTest(ui::Operator& op, TCardOut& card);

// The wait splash around iReadCardBas, then by its result: the plain read
// (PIN check for a local card of a version other than 3.0 when asked and the
// result is 0), the two-step read (-2201, -2202, -2203, -27272, -24), the QR
// fallback (-13, -111) or a failure.
void ReadSocialSecurityCardDriver(CardDriver& driver, ui::Operator& op, bool pinCheck, TCardOut& card);

// 1 and the file's text without CR and LF, or 255 and the reason (the path
// followed by "文件不存在"; a file over 64 KiB is refused as well).
int LoadTestCardAnswer(std::string& text);

// The QR entry dialog, then the driver's look-up of the scanned code: 1 on
// success (driver result 12 or 1), -1 when nothing was scanned, else the
// driver's result; `text` is the driver's answer or the reason.
int ReadSocialCardQrFallback(CardDriver& driver, ui::Operator& op, std::string& text);

// The two driver steps, SBKID as their working buffer; each returns the
// driver's result (0 success) and on failure sets Code -1 and ErrMsg. The
// step-two input (SBKID) holding NUL or over 1023 bytes fails the step.
int ReadCardHsmStep1(CardDriver& driver, TCardOut& card);
int ReadCardHsmStep2(CardDriver& driver, TCardOut& card);

// The driver's PIN check and change on its own pad: the result (0 success)
// and, on failure, the driver's text.
int VerifyCardPin(CardDriver& driver, std::string& text);
int ChangeCardPin(CardDriver& driver, std::string& text);

// The first two characters of the pooling-area code are the home region's.
bool isLocalCard(const TCardOut& card);

}  // namespace vusk::identification
