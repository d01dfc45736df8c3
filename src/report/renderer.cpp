#include "report/renderer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/error.h"
#include "platform/winpath.h"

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

// Written beside the target and renamed over it, so a failed write never
// leaves half a document where a whole one stood.
void replaceFile(const std::filesystem::path& target, const std::string& bytes) {
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw Error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw Error("cannot replace " + target.string());
    }
}

}  // namespace

ReportRenderer& currentRenderer() {
    RendererRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.testRenderer) return *r.testRenderer;
    if (!r.made && r.factory) r.made = r.factory();
    if (!r.made) throw Error("no report renderer is installed");
    return *r.made;
}

void setRendererFactory(std::function<std::unique_ptr<ReportRenderer>()> factory) {
    RendererRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.factory = std::move(factory);
    r.made.reset();
}

void setRendererForTesting(std::shared_ptr<ReportRenderer> renderer) {
    RendererRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.testRenderer = std::move(renderer);
}

void writePdfFile(const PreparedReport& report, std::string_view path) {
    replaceFile(platform::toNativePath(path), currentRenderer().pdf(report));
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
