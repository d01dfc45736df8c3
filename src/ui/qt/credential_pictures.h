#pragma once
// The pictures of the card-reading dialogs, painted by the library itself
// (no image file ships with it).
#include <QImage>

namespace vusk::ui {

// The wait splash: a please-wait heading above three panels showing the ways
// of presenting a credential. 650 x 350.
QImage paintWaitPicture();
// The QR entry's prompt to show the electronic social-security card's code.
// 688 x 393.
QImage paintQrPrompt();

}  // namespace vusk::ui
