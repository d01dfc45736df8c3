#pragma once
// The readers of read types 4 and 6, which ask a device: the card driver's
// look-up of a scanned electronic social-security card, and the resident
// identity card on its own reader.
#include <string_view>

#include "identification/card_driver.h"
#include "identification/card_out.h"
#include "identification/id_card_device.h"

namespace vusk::identification {

// Read type 4: a QR CodedAnswer. Code 0: the driver looks the payload up
// (answer buffer of 2048 bytes); result 12 or 1 fills the record, DKLX "4"
// while LastHid is empty. Any other code fails without asking the driver.
// Throws vusk::Error for a code text that is no 32-bit decimal, or a driver
// answer of fewer than eleven items.
void ParseSocialCardQr(CardDriver& driver, std::string_view codedAnswer, TCardOut& card);

// Read type 6: name, identity number, sex, birth date and the composite SBKID
// (address|office|validity from|validity to|nation|) from the reader, the
// photo written to "IDphoto.jpg" in the system folder. The reader is closed
// at the end whenever its device handle is above 0; what was read before a
// failure stays in the record.
void ReadIdCard(IdCardDevice& reader, TCardOut& card);

// Where ReadIdCard writes the photo: "IDphoto.jpg" in the Windows system folder.
std::string idCardPhotoPath();

}  // namespace vusk::identification
