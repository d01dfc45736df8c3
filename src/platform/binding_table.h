#pragma once
// A vendor library's entries as one table, after SQLite's aSyscall: every
// entry has its exported name, the function callers reach (current) and the
// one the library gave (bound). A table is bound once from a loaded library;
// binding reports every missing entry and the loader's own error text
// instead of dropping them. A test may put its own function in place of one
// entry, by name, and put every entry back with one call.
//
// A vendor API declares its function types in a header of its own (with
// VUSK_STDCALL, platform/calling_convention.h) and its table as a class with
// one Entry per function, in the order the system looks them up:
//
//   using ReadCardBas = int(VUSK_STDCALL*)(int port, char* answer);
//   class CardDriverTable : public platform::BindingTable {
//   public:
//       Entry<ReadCardBas> iReadCardBas{*this, "iReadCardBas"};
//   };
//
// Callers write `table.iReadCardBas(8, buffer)`. An entry the library lacks
// is empty (`!table.iReadCardBas`); calling an empty entry throws vusk::Error.
// Business code does not see a table: a C++ device interface stands above
// it (see src/platform/README.md).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/calling_convention.h"
#include "platform/dynamic_library.h"
#include "platform/error.h"

namespace vusk::platform {

// What binding found.
struct BindReport {
    std::string library;               // the native path loaded, else the name asked for
    bool loaded = false;
    std::vector<std::string> missing;  // entries the library does not export, in table order
    std::string loaderError;           // the loader's own text of the last failure (dlerror)
    bool complete() const { return loaded && missing.empty(); }
    // One line for logs and test messages: the library, what is missing, the loader's text.
    std::string describe() const;
};

class BindingTable {
public:
    // Any function pointer type; entries convert to and from it.
    using GenericFunction = void (*)();

    BindingTable(const BindingTable&) = delete;
    BindingTable& operator=(const BindingTable&) = delete;
    virtual ~BindingTable();

    // Loads `dllName` (DynamicLibrary::load) and binds every entry. The library
    // stays loaded until unbind() or the table's end. Binding twice without
    // an unbind() between throws vusk::Error.
    const BindReport& bind(const std::string& dllName);
    // As above with a library the caller loaded (an empty pointer reports
    // "not loaded" with `loaderError`).
    const BindReport& bind(std::unique_ptr<DynamicLibrary> library, std::string loaderError = {});
    // Empties every entry that no test replaced and frees the library.
    void unbind();
    bool bound() const { return library_ != nullptr; }
    const BindReport& report() const { return report_; }
    const DynamicLibrary* library() const { return library_.get(); }
    std::vector<std::string_view> entryNames() const;

    // Test hooks. Puts `replacement` in place of entry `name` until
    // resetOverrides(), across bind() and unbind(); a null replacement
    // restores the bound function. Throws vusk::Error for a name the table
    // lacks or a function of another type.
    template <typename Function>
    void override(std::string_view name, Function replacement) {
        static_assert(std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>>);
        overrideSlot(name, typeid(Function), reinterpret_cast<GenericFunction>(replacement));
    }
    // Every entry back to what binding gave it.
    void resetOverrides();

protected:
    BindingTable() = default;

    template <typename Function>
    class Entry {
        static_assert(std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>>,
                      "an entry holds a function pointer type");

    public:
        Entry(BindingTable& table, const char* name) : table_(table), index_(table.add(name, typeid(Function))) {}
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        Function get() const { return reinterpret_cast<Function>(table_.slots_[index_].current); }
        explicit operator bool() const { return get() != nullptr; }
        template <typename... Args>
        decltype(auto) operator()(Args&&... args) const {
            const Function function = get();
            if (!function) table_.throwUnbound(index_);
            return function(std::forward<Args>(args)...);
        }

    private:
        BindingTable& table_;
        std::size_t index_;
    };

private:
    struct Slot {
        const char* name;
        const std::type_info* type;
        GenericFunction bound = nullptr;
        GenericFunction current = nullptr;
        bool overridden = false;
    };

    std::size_t add(const char* name, const std::type_info& type);
    const BindReport& bindLoaded(std::unique_ptr<DynamicLibrary> library, std::string asked, std::string loaderError);
    void overrideSlot(std::string_view name, const std::type_info& type, GenericFunction replacement);
    [[noreturn]] void throwUnbound(std::size_t index) const;

    std::vector<Slot> slots_;
    std::unique_ptr<DynamicLibrary> library_;
    BindReport report_;
};

}  // namespace vusk::platform
