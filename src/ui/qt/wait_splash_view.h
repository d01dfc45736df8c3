#pragma once
// The wait splash on screen: a borderless 650 x 350 silver window centred on
// the screen, showing its caption, painted once when shown and taking no input.
#include <QLabel>
#include <QWidget>

#include "ui/wait_splash.h"

namespace vusk::ui {

class WaitSplashView : public QWidget {
public:
    // REQUIRES: ensureQtApplication() has run.
    explicit WaitSplashView(const WaitSplashRequest& request);

    // Shows the splash and lets it paint before the caller blocks.
    void showAndPaint();

    QLabel& captionLabel() { return caption_; }

private:
    QLabel caption_;  // a child as a member: destroyed before QWidget
};

}  // namespace vusk::ui
