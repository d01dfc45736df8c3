/*
 * Keeps the process's one renderer behind a mutex and writes reports as PDF files with it.
 * currentRenderer prefers a test's renderer, then the factory's, which is made on first use and
 * kept. Without a test's renderer, a factory must be set before the first report is drawn.
 */
#include "report/renderer.h"

#include <cstdlib>
#include <mutex>

#include "platform/error.h"
#include "platform/file.h"

namespace vusk::report {
namespace {

struct RendererRegistry {
    std::mutex mutex;
    std::shared_ptr<ReportRenderer> testRenderer;
    std::function<std::unique_ptr<ReportRenderer>()> factory;
    std::unique_ptr<ReportRenderer> made;
};

RendererRegistry& registry() {
    static RendererRegistry instance;
    return instance;
}

}  // namespace

ReportRenderer& currentRenderer() {
    RendererRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.testRenderer) return *r.testRenderer;
    // Runs with the mutex held, so a factory must not call currentRenderer or the setters.
    if (!r.made && r.factory) r.made = r.factory();
    if (!r.made) throw Error("no report renderer is installed");
    return *r.made;
}

void setRendererFactory(std::function<std::unique_ptr<ReportRenderer>()> factory) {
    RendererRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.factory = std::move(factory);
    // The next use makes a renderer with the new factory. The old one ends here, so no reference
    // to it may be kept.
    r.made.reset();
}

void setRendererForTesting(std::shared_ptr<ReportRenderer> renderer) {
    RendererRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.testRenderer = std::move(renderer);
}

void writePdfFile(const PreparedReport& report, std::string_view path) {
    platform::replaceFile(path, currentRenderer().pdf(report));
}

void writePdfCopy(const PreparedReport& report) noexcept {
    const char* path = std::getenv("VUSK_REPORT_PDF");
    if (path == nullptr || *path == '\0') return;
    try {
        writePdfFile(report, path);
    } catch (...) {
        // The copy is a convenience for tests and unattended runs; printing
        // and the preview go on without it.
    }
}

}  // namespace vusk::report
