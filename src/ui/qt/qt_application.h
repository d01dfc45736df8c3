#pragma once
// The widget application the dialogs need. A host that runs Qt has one; for
// any other host the library makes its own on first use and keeps it for the
// process (never destroyed). The host's application is never deleted.
namespace vusk::ui {

// Throws vusk::Error when no widget can be shown: the host runs a non-widget
// Qt application, or there is no display to connect to.
void ensureQtApplication();

// The application for drawing reports (PDF files, printers), which needs no
// screen: the same as ensureQtApplication's, made on the offscreen platform
// when there is no display; the dialogs still need a display then. Throws
// vusk::Error when the host runs a Qt application that cannot draw.
void ensureQtApplicationForDrawing();

}  // namespace vusk::ui
