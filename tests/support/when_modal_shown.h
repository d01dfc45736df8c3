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

inline void whenModalShown(std::function<void(QWidget&)> act) {
    auto* timer = new QTimer(qApp);  // owned by the application, deleted below
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, polls, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && ++*polls < 500) return;
        timer->stop();
        timer->deleteLater();
        if (modal != nullptr) act(*modal);
    });
    timer->start(10);
}

}  // namespace vusk::test
