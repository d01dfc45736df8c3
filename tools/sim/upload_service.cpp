#include "upload_service.h"

#include <filesystem>
#include <fstream>

#include "simulator.h"
#include "wire_text.h"

namespace vusk::sim {
namespace {

std::string uploadAnswer(const std::string& code, const std::string& data, const std::string& error) {
    return "{\"code\":\"" + jsonEscape(code) + "\",\"data\":\"" + jsonEscape(data) + "\",\"error\":\"" +
           jsonEscape(error) + "\"}";
}

}  // namespace

UploadService::UploadService(std::string folder) : folder_(std::move(folder)) {}

void UploadService::install(Simulator& sim) {
    sim.addRoute("POST", "/upload(/.*)?", [this, &sim](const SimRequest& r, SimResponse& out) {
        upload(r, sim.baseUrl() + "/files/", out);
    });
    sim.addRoute("GET", "/files/[^/]+", [this](const SimRequest& r, SimResponse& out) {
        serve(r.path.substr(std::string("/files/").size()), out);
    });
}

void UploadService::upload(const SimRequest& request, const std::string& filesBase, SimResponse& response) {
    response.status = 200;
    response.contentType = "application/json";
    const FormPart* file = request.part("file");
    if (!file) {
        response.body = uploadAnswer("500", "", "no file part in the upload");
        return;
    }
    StoredUpload stored;
    if (const FormPart* name = request.part("fileName")) stored.fileNameField = name->content;
    stored.filename = file->filename;
    stored.content = file->content;
    {
        std::lock_guard lock(mutex_);
        stored.storedName = std::to_string(uploads_.size() + 1) + "-" + safeFileName(file->filename);
        stored.url = filesBase + stored.storedName;
        if (!folder_.empty()) {
            std::filesystem::create_directories(folder_);
            std::ofstream out(std::filesystem::path(folder_) / stored.storedName, std::ios::binary | std::ios::trunc);
            out.write(stored.content.data(), static_cast<std::streamsize>(stored.content.size()));
            if (!out) {
                response.body = uploadAnswer("500", "", "the file could not be stored");
                return;
            }
        }
        uploads_.push_back(stored);
    }
    response.body = uploadAnswer("200", stored.url, "");
}

void UploadService::serve(const std::string& storedName, SimResponse& response) const {
    std::lock_guard lock(mutex_);
    for (const StoredUpload& u : uploads_) {
        if (u.storedName == storedName) {
            response.status = 200;
            response.contentType = "application/octet-stream";
            response.body = u.content;
            return;
        }
    }
    response.status = 404;
    response.contentType = "text/plain";
    response.body = "no such file";
}

std::vector<StoredUpload> UploadService::uploads() const {
    std::lock_guard lock(mutex_);
    return uploads_;
}

}  // namespace vusk::sim
