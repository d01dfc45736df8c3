// The claim page on screen: the embedded browser's window, or the system
// browser in a build without WebEngine.
#include "ui/qt/claim_page_view.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

#if VUSK_WITH_WEBENGINE
#include <QWebEnginePage>
#if defined(__unix__)
#include <unistd.h>
#endif
#endif

namespace vusk::ui {

QUrl claimPageQUrl(const std::string& url) { return QUrl(toQString(url), QUrl::StrictMode); }

bool openInSystemBrowser(const QUrl& url) { return QDesktopServices::openUrl(url); }

#if VUSK_WITH_WEBENGINE
namespace {

// The form's outer size is 706 x 580; the client area is that less a dialog
// frame and caption.
constexpr int kClientWidth = 690, kClientHeight = 541;

// Chromium's sandbox refuses to start as root; a process running as root
// starts the browser without it (the README says so).
void allowRootWithoutSandbox() {
#if defined(__unix__)
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

}  // namespace

ClaimPageWindow::ClaimPageWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      layout_(this) {
    allowRootWithoutSandbox();
    setWindowTitle(QStringLiteral(u"一站式结算【报案】"));
    resize(kClientWidth, kClientHeight);
    // A profile without a storage name is off the record.
    profile_ = std::make_unique<QWebEngineProfile>();
    browser_ = std::make_unique<QWebEngineView>();
    browser_->setPage(std::make_unique<QWebEnginePage>(profile_.get(), browser_.get()).release());
    layout_.setContentsMargins(0, 0, 0, 0);
    layout_.addWidget(browser_.get());  // the browser fills the window
    if (const QScreen* screen = QGuiApplication::primaryScreen())  // centred on the screen
        move(screen->availableGeometry().center() - rect().center());
}

ClaimPageWindow::~ClaimPageWindow() { browser_.reset(); }

void QtOperator::showClaimPage(const ClaimPageRequest& request) {
    ensureQtApplication();
    ClaimPageWindow window;
    {
        const Modeless busy = busyCursor();
        window.navigate(claimPageQUrl(request.url));
    }
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}
#else
void QtOperator::showClaimPage(const ClaimPageRequest& request) {
    ensureQtApplication();
    openInSystemBrowser(claimPageQUrl(request.url));
}
#endif

}  // namespace vusk::ui
