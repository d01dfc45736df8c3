#pragma once
// Draws prepared reports with QPainter on a paged device (QPdfWriter,
// QPrinter): each page at its own paper size, full page, no margins.
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include "report/prepared_report.h"

namespace vusk::report {

// Texts keep this gap to the left and right of their box (a box wider than
// four gaps), so a frame never touches a glyph.
inline constexpr double kTextInsetMillimetres = 1.0;

// Draws `page` with a painter that is active on a device whose page is
// already set to the page's size.
void paintPage(QPainter& painter, const PreparedPage& page);

// Sets each page's size on `device` and draws every page on it. Throws
// vusk::Error when the painter cannot start on the device (a printer that is
// not ready, a file that cannot be written).
void paintReport(QPagedPaintDevice& device, const PreparedReport& report);

// Sets `printer` up for `report`: full page, the first page's paper, the
// report's copies and its title as the document name.
void preparePrinter(QPrinter& printer, const PreparedReport& report);

// The page layout of a page: its size in millimetres, portrait, no margins.
QPageLayout pageLayoutOf(const PreparedPage& page);

// The family to draw `family` with: itself when installed, else an installed
// font with simplified Chinese glyphs (else Qt's own choice).
QString fontFamilyFor(const QString& family);

}  // namespace vusk::report
