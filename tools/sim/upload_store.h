#pragma once
// The upload service of J10: a multipart POST with the parts "fileName" and
// "file"; the file is kept (in memory, and under a folder when one is given)
// and its address answered as {"code":"200","data":URL,"error":""}.
#include <mutex>
#include <string>
#include <vector>

#include "sim_types.h"

namespace vusk::sim {

struct StoredUpload {
    std::string fileNameField;  // the "fileName" part as received
    std::string filename;       // the file part's own file name
    std::string storedName;     // name under the store, also the last part of the URL
    std::string url;
    std::string content;
};

class UploadStore {
public:
    explicit UploadStore(std::string folder);

    // `filesBase` is the absolute address under which stored files are served.
    void upload(const SimRequest& request, const std::string& filesBase, SimResponse& response);
    // GET of a stored file by its stored name.
    void serve(const std::string& storedName, SimResponse& response) const;
    std::vector<StoredUpload> uploads() const;

private:
    std::string folder_;
    mutable std::mutex mutex_;
    std::vector<StoredUpload> uploads_;
};

}  // namespace vusk::sim
