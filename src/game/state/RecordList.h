#pragma once
// A growable list of saved records that remembers its capacity the way the save file stores it:
// the element array in the file has one place per unit of capacity, the places past the size
// being null. Appending grows the capacity to 4, then doubles it; a list read from a file keeps
// the capacity it was written with.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

template <class T>
class RecordList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    RecordList() = default;
    // A list as stored: its elements and the capacity it was written with (raised to the size
    // if smaller).
    RecordList(std::vector<T> items, int32_t capacity) : items_(std::move(items)), capacity_(capacity) {
        if (capacity_ < 0 || static_cast<size_t>(capacity_) < items_.size())
            capacity_ = static_cast<int32_t>(items_.size());
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    int32_t capacity() const { return capacity_; }

    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T& at(size_t i) { return items_.at(i); }
    const T& at(size_t i) const { return items_.at(i); }
    T& back() { return items_.back(); }
    const T& back() const { return items_.back(); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    void push_back(T value) {
        if (items_.size() >= static_cast<size_t>(capacity_)) Grow();
        items_.push_back(std::move(value));
    }

    const std::vector<T>& items() const { return items_; }

    bool operator==(const RecordList&) const = default;

private:
    void Grow() {
        constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
        if (capacity_ == 0)
            capacity_ = 4;
        else
            capacity_ = capacity_ > kMax / 2 ? kMax : capacity_ * 2;
    }

    std::vector<T> items_;
    int32_t capacity_ = 0;
};
