#pragma once
// The process-wide choice of the operator and of the camera, which are chosen
// alike: one set by a test; else one made from the value of an environment
// variable, when it is set and not empty (kept while the value stays, made
// afresh when it changes); else the one the default factory makes (the
// composition root installs the on-screen one); else a fallback that never
// blocks. The chosen one is kept for the process.
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vusk::ui {

template <class Interface>
class ProcessChoice {
public:
    using FromVariable = std::function<std::unique_ptr<Interface>(const std::string& value)>;

    ProcessChoice(const char* variable, FromVariable fromVariable, std::unique_ptr<Interface> fallback)
        : variable_(variable), fromVariable_(std::move(fromVariable)), fallback_(std::move(fallback)) {}

    // Whatever fromVariable throws passes on; the choice stays as it was.
    Interface& current() {
        std::lock_guard lock(mutex_);
        if (test_) return *test_;
        const char* value = std::getenv(variable_);
        if (value != nullptr && *value != '\0') {
            if (!fromValue_ || value_ != value) {
                fromValue_ = fromVariable_(value);
                value_ = value;
            }
            return *fromValue_;
        }
        if (!default_ && defaultFactory_) default_ = defaultFactory_();
        return default_ ? *default_ : *fallback_;
    }

    // An empty pointer removes the test's one.
    void setForTesting(std::shared_ptr<Interface> chosen) {
        std::lock_guard lock(mutex_);
        test_ = std::move(chosen);
    }

    void setDefaultFactory(std::function<std::unique_ptr<Interface>()> factory) {
        std::lock_guard lock(mutex_);
        defaultFactory_ = std::move(factory);
        default_.reset();
    }

private:
    std::mutex mutex_;
    const char* variable_;
    FromVariable fromVariable_;
    std::shared_ptr<Interface> test_;
    std::string value_;
    std::unique_ptr<Interface> fromValue_;
    std::function<std::unique_ptr<Interface>()> defaultFactory_;
    std::unique_ptr<Interface> default_;
    std::unique_ptr<Interface> fallback_;
};

}  // namespace vusk::ui
