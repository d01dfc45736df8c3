#pragma once
// The voucher library as the library reaches it: NationECCode.dll bound
// afresh for each load; a kept load stays bound for the process.
#include <memory>
#include <mutex>
#include <vector>

#include "identification/voucher_library.h"

namespace vusk::identification {

inline constexpr char kVoucherDll[] = "NationECCode.dll";

class NationEcCodeTable;

class VoucherLibraryLoader : public VoucherLibrary {
public:
    VoucherLibraryLoader();
    ~VoucherLibraryLoader() override;
    std::unique_ptr<LoadedVoucherLibrary> load() override;
    void keepLoaded(std::unique_ptr<LoadedVoucherLibrary> library) override;
    std::size_t keptLoads() const;

private:
    mutable std::mutex lock_;
    std::vector<std::unique_ptr<LoadedVoucherLibrary>> kept_;
};

}  // namespace vusk::identification
