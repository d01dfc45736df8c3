#include "ui/qt/windows_group_box.h"

#include <QPainter>
#include <QRegion>

namespace vusk::ui {
namespace {

constexpr int kCaptionLeft = 8;  // where a Windows group box starts its caption
constexpr int kCaptionGap = 2;   // the frame line stops this far either side of it

}  // namespace

// The caption is placed so that its text's ink starts on the top row; the
// frame's top line then runs through the middle of the text, as on Windows.
QRect WindowsGroupBox::captionInk() const {
    if (title().isEmpty()) return {};
    const QFontMetrics metrics = fontMetrics();
    return QRect(kCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.tightBoundingRect(title()).height());
}

int WindowsGroupBox::contentsTop() const { return captionInk().isNull() ? 1 : captionInk().bottom() + 1; }

void WindowsGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionInk();
    const int frameTop = caption.isNull() ? 0 : caption.center().y();

    painter.save();
    QRegion frameArea(rect());
    if (!caption.isNull()) frameArea -= caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0);
    painter.setClipRegion(frameArea);
    painter.setPen(palette().color(QPalette::Window).darker(150));
    painter.drawRect(QRect(0, frameTop, width() - 1, height() - 1 - frameTop));
    painter.restore();

    if (caption.isNull()) return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(caption.left(), -fontMetrics().tightBoundingRect(title()).top()), title());
}

}  // namespace vusk::ui
