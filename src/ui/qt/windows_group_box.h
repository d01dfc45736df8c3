#pragma once
// A group box drawn as Windows draws one: the caption sits on the frame's top
// line and the contents lie inside the frame below it. The platform style
// puts the caption above the frame, which in a layout made for Windows lets
// the frame's top line run through the contents, and leaves a group only a
// text line or two high no room for its items.
#include <QGroupBox>
#include <QString>

namespace vusk::ui {

class WindowsGroupBox : public QGroupBox {
public:
    WindowsGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

    // The first row below the caption's text, where the contents may begin.
    int contentsTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect captionInk() const;  // the caption's drawn pixels, in the group's coordinates
};

}  // namespace vusk::ui
