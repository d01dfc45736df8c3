#include "identification/voucher_library_loader.h"

#include "identification/vendor/answer_buffer.h"
#include "identification/vendor/nation_ec_code_table.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::identification {
namespace {

class BoundVoucherLibrary : public LoadedVoucherLibrary {
public:
    std::string fileVersion() override {
        const platform::DynamicLibrary* library = table.library();
        return library ? platform::fileVersion(library->nativePath()).value_or("") : "";
    }

    bool hasNationEcTrans() override { return static_cast<bool>(table.NationEcTrans); }

    std::string NationEcTrans(const std::string& address, const std::string& request, std::string& answer) override {
        if (!isPlainText(address) || !isPlainText(request)) throw Error(VUSK_GBK("请求内容含NUL,未调用NationEcTrans"));
        AnswerBuffer buffer(kVoucherAnswerBytes);
        const char* code = table.NationEcTrans(address.c_str(), request.c_str(), buffer.data());
        std::optional<std::string> text = buffer.text();
        if (!text) throw Error(VUSK_GBK("NationEcTrans的返回信息超过1023字节"));
        answer = std::move(*text);
        // No code text is an empty code, as a string taken from a null pointer
        // is empty: the call itself went through, and its answer stands.
        if (!code) return {};
        return boundedCopy(code, kVoucherCodeBytes);
    }

    NationEcCodeTable table;
};

}  // namespace

VoucherLibraryLoader::VoucherLibraryLoader() = default;
VoucherLibraryLoader::~VoucherLibraryLoader() = default;

std::unique_ptr<LoadedVoucherLibrary> VoucherLibraryLoader::load() {
    auto library = std::make_unique<BoundVoucherLibrary>();
    if (!library->table.bind(kVoucherDll).loaded) return nullptr;
    return library;
}

void VoucherLibraryLoader::keepLoaded(std::unique_ptr<LoadedVoucherLibrary> library) {
    std::lock_guard guard(lock_);
    kept_.push_back(std::move(library));
}

std::size_t VoucherLibraryLoader::keptLoads() const {
    std::lock_guard guard(lock_);
    return kept_.size();
}

}  // namespace vusk::identification
