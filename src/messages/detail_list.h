#pragma once
// An ordered list that owns its detail records. Records live on the heap so a
// reference handed out by add() or at() stays valid while the list grows.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace vusk::messages {

template <class Detail>
class DetailList {
public:
    using value_type = Detail;

    DetailList() = default;
    DetailList(const DetailList& other) { copyFrom(other); }
    DetailList& operator=(const DetailList& other) {
        if (this != &other) {
            DetailList copy(other);
            records_.swap(copy.records_);
        }
        return *this;
    }
    DetailList(DetailList&&) noexcept = default;
    DetailList& operator=(DetailList&&) noexcept = default;
    ~DetailList() = default;

    std::size_t count() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

    // REQUIRES nothing: a bad index throws vusk::Error.
    Detail& at(std::size_t index) { return *records_[checked(index)]; }
    const Detail& at(std::size_t index) const { return *records_[checked(index)]; }
    Detail& operator[](std::size_t index) { return at(index); }
    const Detail& operator[](std::size_t index) const { return at(index); }

    // Appends a new record (every text empty, every number and date 0).
    Detail& add() {
        records_.push_back(std::make_unique<Detail>());
        return *records_.back();
    }
    // Frees the record at `index`; the later records move up by one.
    void remove(std::size_t index) { records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(checked(index))); }
    void clear() { records_.clear(); }

    // Range-for over the records themselves.
    template <class Base, class Ref>
    class Iterator {
    public:
        explicit Iterator(Base it) : it_(it) {}
        Ref operator*() const { return **it_; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }
        bool operator!=(const Iterator& other) const { return it_ != other.it_; }

    private:
        Base it_;
    };
    using Storage = std::vector<std::unique_ptr<Detail>>;
    using iterator = Iterator<typename Storage::iterator, Detail&>;
    using const_iterator = Iterator<typename Storage::const_iterator, const Detail&>;
    iterator begin() { return iterator(records_.begin()); }
    iterator end() { return iterator(records_.end()); }
    const_iterator begin() const { return const_iterator(records_.begin()); }
    const_iterator end() const { return const_iterator(records_.end()); }

private:
    std::size_t checked(std::size_t index) const {
        if (index >= records_.size())
            throw Error("List index out of bounds (" + std::to_string(index) + ")");
        return index;
    }
    void copyFrom(const DetailList& other) {
        records_.reserve(other.records_.size());
        for (const auto& record : other.records_) records_.push_back(std::make_unique<Detail>(*record));
    }

    Storage records_;
};

}  // namespace vusk::messages
