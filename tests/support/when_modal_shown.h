#pragma once
// For Qt dialog tests: runs `act` on the modal dialog once exec has shown it.
// The poll stops after about five seconds so that a dialog that never comes
// fails the test, not the suite. Header-only: include it only in tests that
// link Qt Widgets.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace vusk::test {

// `accepts` picks the modal dialog to act on (any by default), so a test can
// wait for a dialog that another modal one opens.
inline void whenModalShown(std::function<void(QWidget&)> act,
                           std::function<bool(QWidget&)> accepts = [](QWidget&) { return true; }) {
    auto* timer = new QTimer(qApp);  // owned by the application, deleted below
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, polls, act = std::move(act), accepts = std::move(accepts)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && !accepts(*modal)) modal = nullptr;
        if (modal == nullptr && ++*polls < 500) return;
        timer->stop();
        timer->deleteLater();
        if (modal != nullptr) act(*modal);
    });
    timer->start(10);
}

// The same for the first modal dialog of type `Dialog`.
template <class Dialog>
void whenDialogShown(std::function<void(Dialog&)> act) {
    whenModalShown([act = std::move(act)](QWidget& modal) { act(static_cast<Dialog&>(modal)); },
                   [](QWidget& modal) { return dynamic_cast<Dialog*>(&modal) != nullptr; });
}

}  // namespace vusk::test
