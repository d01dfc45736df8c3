#pragma once
// The resident identity-card reader (dcrf32.dll) as ReadIdCard uses it. The
// library's own implementation binds vendor/dcrf32.h; a missing library or
// entry answers as a reader that is not there (-1, empty texts).
#include <cstddef>
#include <string>

namespace vusk::identification {

// Each text the reader gives is copied at once, at most this many bytes.
inline constexpr std::size_t kIdCardTextBytes = 256;

enum class IdCardField { Name, IdNumber, Sex, Birth, Address, Department, ExpireDay, Nation };

class IdCardDevice {
public:
    virtual ~IdCardDevice() = default;
    virtual int dc_init(int port, int baud) = 0;  // device handle, negative on failure
    virtual int dc_exit(int device) = 0;
    virtual int dc_find_i_d(int device) = 0;
    virtual int dc_start_i_d(int device) = 0;  // identity-data handle, negative: no card
    virtual std::string query(IdCardField field, int identity) = 0;
    virtual int dc_i_d_query_photo_file(int identity, const std::string& nativePath) = 0;
    virtual int dc_end_i_d(int identity) = 0;
};

}  // namespace vusk::identification
