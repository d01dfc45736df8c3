#pragma once
// The upload service of J10: a multipart POST to /upload with the parts
// "fileName" and "file"; the file is kept (in memory, and under a folder when
// one is given), served back at GET /files/NAME, and its address answered as
// {"code":"200","data":URL,"error":""}.
#include <mutex>
#include <string>
#include <vector>

#include "service.h"
#include "sim_types.h"

namespace vusk::sim {

struct StoredUpload {
    std::string fileNameField;  // the "fileName" part as received
    std::string filename;       // the file part's own file name
    std::string storedName;     // name under the store, also the last part of the URL
    std::string url;
    std::string content;
};

class UploadService : public Service {
public:
    explicit UploadService(std::string folder);

    void install(Simulator& sim) override;
    std::vector<StoredUpload> uploads() const;

private:
    // `filesBase` is the absolute address under which stored files are served.
    void upload(const SimRequest& request, const std::string& filesBase, SimResponse& response);
    void serve(const std::string& storedName, SimResponse& response) const;

    std::string folder_;
    mutable std::mutex mutex_;
    std::vector<StoredUpload> uploads_;
};

}  // namespace vusk::sim
