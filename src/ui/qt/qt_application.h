#pragma once
// The widget application the dialogs need. A host that runs Qt has one; for
// any other host the library makes its own on first use and keeps it for the
// process (never destroyed). The host's application is never deleted.
namespace vusk::ui {

// Throws vusk::Error when no widget can be shown: the host runs a non-widget
// Qt application, or there is no display to connect to.
void ensureQtApplication();

}  // namespace vusk::ui
