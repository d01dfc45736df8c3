/*
 * Draws prepared pages on any paged Qt device, scaling millimetres to device dots. paintReport
 * sets each page's paper size, starts the page and hands it to paintPage, which draws the lines
 * first and the texts over them. Failures to begin, advance or finish are thrown as errors with
 * GBK text.
 */
#include "report/qt/report_painter.h"

#include <QFontDatabase>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>

#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::report {
namespace {

QString toQString(const std::string& gbk) { return QString::fromStdU16String(platform::gbkToUtf16(gbk)); }

int alignmentFlags(const TextStyle& style) {
    int flags = 0;
    switch (style.align) {
        case HAlign::Left: flags |= Qt::AlignLeft; break;
        case HAlign::Center: flags |= Qt::AlignHCenter; break;
        case HAlign::Right: flags |= Qt::AlignRight; break;
    }
    switch (style.valign) {
        case VAlign::Top: flags |= Qt::AlignTop; break;
        case VAlign::Center: flags |= Qt::AlignVCenter; break;
        case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    // Without this flag, lines break only at the newlines in the text.
    if (style.wrap) flags |= Qt::TextWordWrap;
    return flags;
}

}  // namespace

// Replaces a missing family with the first installed one that supports Simplified Chinese, or
// keeps the requested name if there is none. The answer is remembered for the life of the process,
// so fonts installed later do not change it.
QString fontFamilyFor(const QString& family) {
    static QHash<QString, QString> chosen;  // the font database is slow to ask
    const auto hit = chosen.constFind(family);
    if (hit != chosen.constEnd()) return *hit;
    QString use = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!chinese.isEmpty()) use = chinese.front();
    }
    chosen.insert(family, use);
    return use;
}

QPageLayout pageLayoutOf(const PreparedPage& page) {
    // An exact match keeps the given size from being snapped to a similar standard paper size. A
    // wide page is expressed by its width and height alone, with the orientation staying portrait.
    const QPageSize size(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void preparePrinter(QPrinter& printer, const PreparedReport& report) {
    // Puts the origin at the paper's corner, where report positions are measured from, instead of
    // at the printable area's.
    printer.setFullPage(true);
    if (!report.pages.empty()) printer.setPageLayout(pageLayoutOf(report.pages.front()));
    printer.setCopyCount(report.copies);
    printer.setDocName(toQString(report.title));
}

void paintPage(QPainter& painter, const PreparedPage& page) {
    QPaintDevice* device = painter.device();
    // An inch is 25.4 mm, so at 600 dpi a position of 10 mm lands at about 236 dots.
    const double dotsX = device->logicalDpiX() / 25.4, dotsY = device->logicalDpiY() / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlacedLine& line : page.lines) {
        QPen pen(Qt::black);
        pen.setWidthF(line.pen * dotsX);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(line.x1 * dotsX, line.y1 * dotsY), QPointF(line.x2 * dotsX, line.y2 * dotsY));
    }
    painter.setPen(Qt::black);
    for (const PlacedText& text : page.texts) {
        QFont font(fontFamilyFor(toQString(text.style.font)));
        // Points need no scaling here, as Qt converts them with the device's resolution.
        font.setPointSizeF(text.style.size);
        font.setBold(text.style.bold);
        font.setItalic(text.style.italic);
        painter.setFont(font);
        // Narrow boxes get no inset. In the others, more than half of the width is left for text.
        const double inset = text.box.width > 4 * kTextInsetMillimetres ? kTextInsetMillimetres : 0;
        const QRectF box((text.box.left + inset) * dotsX, text.box.top * dotsY, (text.box.width - 2 * inset) * dotsX,
                         text.box.height * dotsY);
        painter.drawText(box, alignmentFlags(text.style), toQString(text.text));
    }
    painter.restore();
}

void paintReport(QPagedPaintDevice& device, const PreparedReport& report) {
    if (report.pages.empty()) return;
    device.setPageLayout(pageLayoutOf(report.pages.front()));
    QPainter painter;
    if (!painter.begin(&device)) throw Error(platform::utf8ToGbk("打印机或文件不能开始打印"));
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            // The layout applies to the page started next, so it must be set before newPage(). The
            // first page is started by begin().
            device.setPageLayout(pageLayoutOf(report.pages[i]));
            if (!device.newPage()) throw Error(platform::utf8ToGbk("打印机不能开始新的一页"));
        }
        paintPage(painter, report.pages[i]);
    }
    // Ended explicitly because the painter's destructor could not report a failure.
    if (!painter.end()) throw Error(platform::utf8ToGbk("打印没有完成"));
}

}  // namespace vusk::report
