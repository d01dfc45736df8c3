/*
 * Paints two instruction pictures with QPainter into images of fixed pixel size. Small helpers
 * each draw one object, such as a card, a phone, a reader or an arrow, inside a rectangle or
 * between points given by the caller, and the two public functions set out the background, the
 * texts and those objects. The helpers set the pens and brushes they need and do not restore them,
 * so each step must choose its own before drawing. Later shapes cover earlier ones, which makes
 * the order of calls part of the picture.
 */
#include "ui/qt/credential_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vusk::ui {
namespace {

// Colours shared by both pictures: ink for texts, accent for step discs and arrows, green for the
// social-security card and the phone's header, and the pale one for panel backgrounds.
const QColor kInk(0x1f, 0x3a, 0x5f);
const QColor kAccent(0x1e, 0x6f, 0xd9);
const QColor kCardGreen(0x2e, 0x8b, 0x57);
const QColor kPanel(0xf4, 0xf7, 0xfb);

QFont pictureFont(int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral(u"微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    // Pixels rather than points keep the text in proportion to the fixed rectangles whatever the
    // screen's resolution.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// A rounded plate with one vertical and one horizontal line through its centre for the contacts.
void drawChip(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x1f), 1));
    p.setBrush(QColor(0xe8, 0xc5, 0x5a));
    p.drawRoundedRect(r, 2, 2);
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// A card lying at `r`, optionally with a chip (social-security card) or a
// photo area (identity card).
void drawCard(QPainter& p, const QRectF& r, const QColor& colour, bool chip, bool photo) {
    p.setPen(QPen(colour.darker(140), 1.5));
    QLinearGradient shade(r.topLeft(), r.bottomRight());
    shade.setColorAt(0, colour.lighter(150));
    shade.setColorAt(1, colour);
    p.setBrush(shade);
    p.drawRoundedRect(r, 6, 6);
    // The proportions follow the card: on one of 82 x 62 the chip starts 9.84 from the left and
    // 21.7 from the top, and is 16.4 wide.
    if (chip) drawChip(p, QRectF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.35, r.width() * 0.2, r.height() * 0.28));
    if (photo) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRoundedRect(QRectF(r.right() - r.width() * 0.32, r.top() + r.height() * 0.18, r.width() * 0.22,
                                 r.height() * 0.62), 3, 3);
    }
    p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
    // The text lines keep clear of the picture on the card. With a photo, which starts at 68% of
    // the width, they run from 10% to 50%; otherwise they start at 40%, right of the chip's end at
    // 32%.
    const qreal x0 = r.left() + r.width() * (photo ? 0.1 : 0.4);
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + r.height() * (0.3 + 0.18 * i);
        // The third line is shorter, like the last line of a paragraph.
        p.drawLine(QPointF(x0, y), QPointF(x0 + r.width() * (i == 2 ? 0.25 : 0.4), y));
    }
}

// A fixed module pattern standing for a QR code: three finder squares and a
// scatter of modules, the same every time.
void drawQrCode(QPainter& p, const QRectF& r) {
    const int modules = 21;
    // The module size comes from the width alone, so the rectangle has to be square: 21 modules
    // across a side of 63 would be 3 pixels each.
    const qreal m = r.width() / modules;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A white margin one module wide on each side, drawn outside the given rectangle.
    p.drawRect(r.adjusted(-m, -m, m, m));
    p.setBrush(Qt::black);
    // Concentric squares of 7, 5 and 3 modules in black, white and black; the order matters, as
    // each covers the middle of the one before.
    auto finder = [&](int col, int row) {
        p.setBrush(Qt::black);
        p.drawRect(QRectF(r.left() + col * m, r.top() + row * m, 7 * m, 7 * m));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + (col + 1) * m, r.top() + (row + 1) * m, 5 * m, 5 * m));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(r.left() + (col + 2) * m, r.top() + (row + 2) * m, 3 * m, 3 * m));
    };
    finder(0, 0);
    // Column 14 plus 7 modules ends exactly at the 21st, flush with the edge.
    finder(14, 0);
    finder(0, 14);
    p.setBrush(Qt::black);
    // The fixed seed makes the pattern repeat on every call.
    unsigned state = 0x2545F491u;
    for (int row = 0; row < modules; ++row) {
        for (int col = 0; col < modules; ++col) {
            // Each finder is kept clear together with one blank module around its inner sides:
            // columns 0 to 7 on the left, 13 to 20 on the right.
            const bool inFinder = (row < 8 && col < 8) || (row < 8 && col > 12) || (row > 12 && col < 8);
            // Unsigned arithmetic wraps by definition. The step is taken for skipped modules too,
            // so the sequence depends only on the position.
            state = state * 1103515245u + 12345u;
            // Bit 16 decides, because the lowest bit of such a generator merely alternates and
            // would give a chequerboard.
            if (!inFinder && (state >> 16) % 2 == 0)
                p.drawRect(QRectF(r.left() + col * m, r.top() + row * m, m, m));
        }
    }
}

void drawPhone(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
    p.setBrush(QColor(0x2b, 0x2b, 0x2b));
    p.drawRoundedRect(r, r.width() * 0.14, r.width() * 0.14);
    // The lower margin is larger to leave room for the round button. On a phone 140 high the
    // screen ends 16.8 above the bottom, while the button, centred 8.4 above it with radius 4.8
    // for a width of 80, reaches up to 13.2.
    const QRectF screen = r.adjusted(r.width() * 0.08, r.height() * 0.1, -r.width() * 0.08, -r.height() * 0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xee, 0xf5, 0xff));
    p.drawRect(screen);
    p.setBrush(kCardGreen);
    p.drawRect(QRectF(screen.left(), screen.top(), screen.width(), screen.height() * 0.14));
    // The code's size follows the screen's width but its top follows the height, so the phone must
    // be clearly taller than wide for the code to stay on the screen.
    const qreal side = screen.width() * 0.76;
    drawQrCode(p, QRectF(screen.center().x() - side / 2, screen.top() + screen.height() * 0.3, side, side));
    p.setBrush(QColor(0x55, 0x55, 0x55));
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - r.height() * 0.06), r.width() * 0.06, r.width() * 0.06);
}

// The card reader: a box with a slot on top.
void drawSlotReader(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(0x44, 0x4c, 0x56), 1.5));
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, QColor(0x7a, 0x84, 0x90));
    shade.setColorAt(1, QColor(0x4a, 0x52, 0x5c));
    p.setBrush(shade);
    p.drawRoundedRect(r, 8, 8);
    p.setBrush(QColor(0x1a, 0x1d, 0x22));
    // The slot's depth and the lamp's position are in pixels, not proportions, so a very small
    // reader would not hold them.
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.12, r.top() + 8, r.width() * 0.76, 7), 3, 3);
    p.setBrush(QColor(0x3c, 0xd0, 0x70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(r.right() - 14, r.bottom() - 12), 4, 4);
}

void drawArrow(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // Runs from the tip back along the shaft, so changing its length or angle leaves the tip
    // fixed. A downward arrow gives 90 degrees here and head strokes at 125 and 55. The two points
    // must differ, or there is no direction.
    QLineF line(to, from);
    QLineF left = line, right = line;
    left.setLength(12);
    right.setLength(12);
    left.setAngle(line.angle() + 35);
    right.setAngle(line.angle() - 35);
    p.drawLine(left);
    p.drawLine(right);
}

void drawPanel(QPainter& p, const QRectF& r, const QString& step, const QString& caption) {
    p.setPen(QPen(QColor(0xc9, 0xd6, 0xe6), 1));
    p.setBrush(kPanel);
    p.drawRoundedRect(r, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(r.left() + 22, r.top() + 22), 13, 13);
    p.setPen(Qt::white);
    p.setFont(pictureFont(16, true));
    // The 26 x 26 box is the disc's bounding square, 22 - 13 = 9 from the panel's corner, which
    // centres the number in it.
    p.drawText(QRectF(r.left() + 9, r.top() + 9, 26, 26), Qt::AlignCenter, step);
    p.setPen(kInk);
    p.setFont(pictureFont(16, true));
    // The caption owns the strip from 46 to 6 pixels above the panel's bottom; in a panel 228 high
    // that is 182 to 222, so drawings should end above 182.
    p.drawText(QRectF(r.left() + 4, r.bottom() - 46, r.width() - 8, 40), Qt::AlignCenter | Qt::TextWordWrap, caption);
}

}  // namespace

QImage paintWaitPicture() {
    QImage image(650, 350, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, 350);
    background.setColorAt(0, QColor(0xe3, 0xec, 0xf7));
    background.setColorAt(1, QColor(0xc8, 0xd6, 0xe8));
    // A new QImage has uninitialised pixels, so the background has to cover all of it before
    // anything else is drawn.
    p.fillRect(image.rect(), background);

    p.setPen(kInk);
    p.setFont(pictureFont(30, true));
    p.drawText(QRectF(0, 18, 650, 44), Qt::AlignCenter, QStringLiteral(u"请稍候，正在读取就医凭证…"));
    p.setFont(pictureFont(15, false));
    p.setPen(kInk.lighter(140));
    p.drawText(QRectF(0, 62, 650, 24), Qt::AlignCenter, QStringLiteral(u"请按以下任一方式出示凭证"));

    // The row is centred: (650 - 582 - 28) / 2 = 20, which puts the panels at 20, 228 and 436, the
    // last ending at 630.
    const qreal top = 100, width = 194, height = 228, gap = 14, left = (650 - 3 * width - 2 * gap) / 2;
    const QRectF panels[3] = {QRectF(left, top, width, height), QRectF(left + width + gap, top, width, height),
                              QRectF(left + 2 * (width + gap), top, width, height)};

    // 1: the social-security card goes into the reader's slot.
    drawPanel(p, panels[0], QStringLiteral("1"), QStringLiteral(u"插入社会保障卡"));
    const QRectF reader1(panels[0].left() + 32, panels[0].top() + 112, 130, 54);
    // Centred over the reader: 32 + 24 + 41 = 97, half the panel's 194. It ends at 96, leaving 16
    // pixels above the reader's top at 112.
    drawCard(p, QRectF(reader1.left() + 24, panels[0].top() + 34, 82, 62), kCardGreen, true, false);
    drawSlotReader(p, reader1);
    drawArrow(p, QPointF(reader1.right() + 10, panels[0].top() + 40), QPointF(reader1.right() + 10, reader1.top() - 4));

    // 2: the identity card lies on the reader's pad.
    drawPanel(p, panels[1], QStringLiteral("2"), QStringLiteral(u"放置居民身份证"));
    const QRectF pad(panels[1].left() + 24, panels[1].top() + 118, 146, 46);
    p.setPen(QPen(QColor(0x44, 0x4c, 0x56), 1.5));
    p.setBrush(QColor(0x5c, 0x66, 0x72));
    p.drawRoundedRect(pad, 10, 10);
    p.setPen(QPen(QColor(0x9f, 0xe0, 0xff), 2));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) p.drawArc(QRectF(pad.center().x() - 10 * i, pad.top() - 6 * i - 8, 20 * i, 12 * i), 30 * 16, 120 * 16);
    drawCard(p, QRectF(pad.left() + 18, panels[1].top() + 40, 110, 68), QColor(0x6a, 0x9c, 0xd8), false, true);
    // Drawn last because it crosses both shapes: it runs from 100 to 124, over the card's lower
    // edge at 108 and the pad's upper edge at 118.
    drawArrow(p, QPointF(pad.center().x(), panels[1].top() + 100), QPointF(pad.center().x(), pad.top() + 6));

    // 3: the electronic social-security card's QR code on a phone.
    drawPanel(p, panels[2], QStringLiteral("3"), QStringLiteral(u"出示电子社保卡二维码"));
    drawPhone(p, QRectF(panels[2].center().x() - 40, panels[2].top() + 30, 80, 140));
    return image;
}

QImage paintQrPrompt() {
    QImage image(688, 393, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 688, 393);
    background.setColorAt(0, QColor(0xf0, 0xf7, 0xf2));
    background.setColorAt(1, QColor(0xd4, 0xea, 0xdc));
    p.fillRect(image.rect(), background);

    p.setPen(kCardGreen.darker(130));
    p.setFont(pictureFont(34, true));
    p.drawText(QRectF(0, 24, 688, 50), Qt::AlignCenter, QStringLiteral(u"请出示电子社保卡二维码"));
    p.setPen(kInk);
    p.setFont(pictureFont(18, false));
    p.drawText(QRectF(0, 76, 688, 30), Qt::AlignCenter,
               QStringLiteral(u"打开手机中的电子社保卡，将二维码对准扫码设备"));

    // The phone and the scanner's window with its beam.
    drawPhone(p, QRectF(190, 122, 128, 232));
    const QRectF scanner(420, 170, 120, 150);
    p.setPen(QPen(QColor(0x44, 0x4c, 0x56), 1.5));
    p.setBrush(QColor(0x5c, 0x66, 0x72));
    p.drawRoundedRect(scanner, 14, 14);
    p.setBrush(QColor(0x1a, 0x1d, 0x22));
    p.drawRoundedRect(scanner.adjusted(16, 24, -16, -54), 6, 6);
    QPainterPath beam;
    // The beam narrows from the phone's right edge, 190 + 128 = 318, where it is 100 high, to the
    // scanner window's left edge at 436, where it is 40 high. Its low alpha lets the shapes
    // beneath show through.
    beam.moveTo(scanner.left() + 16, scanner.top() + 40);
    beam.lineTo(318, 200);
    beam.lineTo(318, 300);
    beam.lineTo(scanner.left() + 16, scanner.top() + 80);
    beam.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x40, 0x40, 60));
    p.drawPath(beam);
    p.setPen(QPen(QColor(0xe0, 0x30, 0x30), 2));
    // Crosses the phone's code, which spans about 213 to 295, and sticks out some 3 pixels on
    // either side.
    p.drawLine(QPointF(210, 250), QPointF(298, 250));
    p.setPen(Qt::white);
    p.setFont(pictureFont(14, true));
    // Starts at 320 - 44 = 276, below the dark window, which ends at 266.
    p.drawText(QRectF(scanner.left(), scanner.bottom() - 44, scanner.width(), 30), Qt::AlignCenter,
               QStringLiteral(u"扫码区"));
    return image;
}

}  // namespace vusk::ui
