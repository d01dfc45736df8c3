#pragma once
// The identity-card reader as the library reaches it: dcrf32.dll bound at
// its first use and kept loaded, as a static import is; a load that fails is
// tried again at the next read. A missing library or entry answers as a
// reader that is not there: -1, or an empty text.
#include <mutex>

#include "identification/id_card_device.h"
#include "identification/vendor/dcrf32_table.h"

namespace vusk::identification {

inline constexpr char kIdCardReaderDll[] = "dcrf32.dll";

class IdCardLibrary : public IdCardDevice {
public:
    int dc_init(int port, int baud) override;
    int dc_exit(int device) override;
    int dc_find_i_d(int device) override;
    int dc_start_i_d(int device) override;
    std::string query(IdCardField field, int identity) override;
    int dc_i_d_query_photo_file(int identity, const std::string& nativePath) override;
    int dc_end_i_d(int identity) override;

    void unload();
    Dcrf32Table& table() { return table_; }

private:
    template <typename Entry, typename... Args>
    int call(Entry& entry, Args... args);

    std::mutex lock_;
    Dcrf32Table table_;
};

}  // namespace vusk::identification
