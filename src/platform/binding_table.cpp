#include "platform/binding_table.h"

namespace vusk::platform {

std::string BindReport::describe() const {
    std::string line = library + (loaded ? ":" : ": not loaded");
    if (!missing.empty()) {
        line += " missing";
        for (std::size_t i = 0; i < missing.size(); ++i) line += (i == 0 ? " " : ", ") + missing[i];
    }
    if (!loaderError.empty()) line += " (" + loaderError + ")";
    if (complete()) line += " every entry bound";
    return line;
}

BindingTable::~BindingTable() = default;

std::size_t BindingTable::add(const char* name, const std::type_info& type) {
    slots_.push_back({name, &type});
    return slots_.size() - 1;
}

const BindReport& BindingTable::bind(const std::string& dllName) {
    if (library_) throw Error("vendor library bound twice: " + library_->nativePath());
    std::string loaderError;
    std::unique_ptr<DynamicLibrary> library = DynamicLibrary::load(dllName, &loaderError);
    return bindLoaded(std::move(library), dllName, std::move(loaderError));
}

const BindReport& BindingTable::bind(std::unique_ptr<DynamicLibrary> library, std::string loaderError) {
    if (library_) throw Error("vendor library bound twice: " + library_->nativePath());
    return bindLoaded(std::move(library), "(no library)", std::move(loaderError));
}

const BindReport& BindingTable::bindLoaded(std::unique_ptr<DynamicLibrary> library, std::string asked,
                                           std::string loaderError) {
    report_ = BindReport();
    report_.library = std::move(asked);
    report_.loaderError = std::move(loaderError);
    if (!library) return report_;
    library_ = std::move(library);
    report_.library = library_->nativePath();
    report_.loaded = true;
    for (Slot& slot : slots_) {
        std::string error;
        slot.bound = reinterpret_cast<GenericFunction>(library_->symbol(slot.name, &error));
        if (!slot.bound) {
            report_.missing.emplace_back(slot.name);
            report_.loaderError = std::move(error);
        }
        if (!slot.overridden) slot.current = slot.bound;
    }
    return report_;
}

void BindingTable::unbind() {
    for (Slot& slot : slots_) {
        slot.bound = nullptr;
        if (!slot.overridden) slot.current = nullptr;
    }
    library_.reset();
}

std::vector<std::string_view> BindingTable::entryNames() const {
    std::vector<std::string_view> names;
    names.reserve(slots_.size());
    for (const Slot& slot : slots_) names.emplace_back(slot.name);
    return names;
}

void BindingTable::overrideSlot(std::string_view name, const std::type_info& type, GenericFunction replacement) {
    for (Slot& slot : slots_) {
        if (slot.name != name) continue;
        if (*slot.type != type) throw Error("override of " + std::string(name) + " with a function of another type");
        slot.overridden = replacement != nullptr;
        slot.current = replacement ? replacement : slot.bound;
        return;
    }
    throw Error("the vendor table has no entry " + std::string(name));
}

void BindingTable::resetOverrides() {
    for (Slot& slot : slots_) {
        slot.overridden = false;
        slot.current = slot.bound;
    }
}

void BindingTable::throwUnbound(std::size_t index) const {
    throw Error(std::string("vendor entry not bound: ") + slots_[index].name);
}

}  // namespace vusk::platform
