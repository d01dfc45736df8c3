// The busy cursor on screen: the application's override cursor, restored when
// the handle goes.
#include <QApplication>
#include <memory>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"

namespace vusk::ui {
namespace {

class ShownBusyCursor : public Modeless::View {
public:
    ShownBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ShownBusyCursor() override { QApplication::restoreOverrideCursor(); }
};

}  // namespace

Modeless QtOperator::showBusyCursor(const BusyCursorRequest&) {
    ensureQtApplication();
    return Modeless(std::make_unique<ShownBusyCursor>());
}

}  // namespace vusk::ui
