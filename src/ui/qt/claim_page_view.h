#pragma once
// The claim page "一站式结算【报案】" on screen: a modal window over the
// treatment dialog with an embedded browser filling it (Qt WebEngine, with an
// off-the-record profile, so no history, cookie or cache of the page, whose
// address holds a name and an identity number, stays on disk). A build
// without WebEngine (VUSK_WITH_WEBENGINE off) opens the page in the system
// browser instead.
#include <QUrl>
#include <string>

#if VUSK_WITH_WEBENGINE
#include <QDialog>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>
#endif

namespace vusk::ui {

// The claim address as Qt takes it: `url` is GBK.
QUrl claimPageQUrl(const std::string& url);

// The system browser's road (QDesktopServices::openUrl); false when nothing
// took the address.
bool openInSystemBrowser(const QUrl& url);

#if VUSK_WITH_WEBENGINE
class ClaimPageWindow : public QDialog {
public:
    // REQUIRES: ensureQtApplication() has run.
    ClaimPageWindow();
    ~ClaimPageWindow() override;

    void navigate(const QUrl& url) { browser_->setUrl(url); }
    QWebEngineView& browser() { return *browser_; }
    QWebEngineProfile& profile() { return *profile_; }

private:
    // The profile outlives the page that uses it (the view's child).
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWebEngineView> browser_;
    QVBoxLayout layout_;
};
#endif

}  // namespace vusk::ui
