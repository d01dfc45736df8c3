#pragma once
// The wait splash on screen (TF_wait): a borderless 650 x 350 silver window
// centred on the screen, titled with its caption, whose one panel shows the
// please-wait picture with the three ways of presenting a credential. It is
// painted once when shown and takes no input.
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

    QLabel& picture() { return picture_; }

private:
    QLabel picture_;  // a child as a member: destroyed before QWidget
};

}  // namespace vusk::ui
