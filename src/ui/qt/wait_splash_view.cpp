/*
 * Puts the wait splash on screen and ties its lifetime to a handle. QtOperator::showWaitSplash
 * builds a ShownSplash, which creates and paints the window at once, and returns it inside a
 * Modeless, so the caller can go on to blocking work without an event loop.
 */
#include "ui/qt/wait_splash_view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <memory>

#include "ui/qt/credential_pictures.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {

WaitSplashView::WaitSplashView(const WaitSplashRequest& request)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), picture_(this) {
    setWindowTitle(toQString(request.caption));
    setFixedSize(650, 350);
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    picture_.setGeometry(rect());  // the panel fills the form
    picture_.setPixmap(QPixmap::fromImage(paintWaitPicture()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WaitSplashView::showAndPaint() {
    show();
    // Paints immediately, where update() would only queue a paint event.
    repaint();
    // The caller blocks in a driver call next: pending paints go out now.
    QCoreApplication::processEvents();
}

namespace {

class ShownSplash : public Modeless::View {
public:
    // The window is a member, so it disappears when this object is destroyed; whoever owns the
    // handle decides how long it stays.
    explicit ShownSplash(const WaitSplashRequest& request) : view_(request) { view_.showAndPaint(); }

private:
    WaitSplashView view_;
};

}  // namespace

Modeless QtOperator::showWaitSplash(const WaitSplashRequest& request) {
    ensureQtApplication();
    return Modeless(std::make_unique<ShownSplash>(request));
}

}  // namespace vusk::ui
