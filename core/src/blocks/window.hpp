// The window of the last n accepted values, oldest first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "error.hpp"

namespace tolvane {

/// The last `n` values pushed, oldest first. While fewer than `n` are held it only grows; once full,
/// each push overwrites the oldest. Storage is a ring: either all `n` slots are reserved up front
/// (`Window::reserved`, for windows filled on every input) or it grows during warm-up and then
/// stays at `n`. Both forms behave identically. `n` must be at least 1 (constructors check it).
///
/// The values are plain records (trivially copyable), held in raw storage: reserving `n` slots
/// writes none of them, so a reserved ring costs memory only as it fills.
template <typename T>
class Window {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "a window holds plain records");

  public:
    /// A window whose storage grows as it fills.
    explicit Window(std::uint64_t n) : n_(static_cast<std::size_t>(n)) {}

    /// A window with all `n` slots reserved now.
    static Window reserved(std::uint64_t n) {
        Window w(n);
        w.slots_.reset(allocate(w.n_));
        w.capacity_ = w.n_;
        return w;
    }

    /// Reserved when `n` is at most MAX_PERIOD; a longer window (for the lengths that have no upper
    /// bound) grows as it fills instead of reserving more than the data needs.
    static Window for_length(std::uint64_t n) { return n <= MAX_PERIOD ? reserved(n) : Window(n); }

    /// A moved-from window is empty (its storage went with the move).
    Window(Window&& other) noexcept
        : n_(other.n_),
          head_(std::exchange(other.head_, 0)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)),
          slots_(std::move(other.slots_)) {}
    Window& operator=(Window&& other) noexcept {
        n_ = other.n_;
        head_ = std::exchange(other.head_, 0);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        slots_ = std::move(other.slots_);
        return *this;
    }
    /// A copy holds the same values in storage of the same capacity.
    Window(const Window& other)
        : n_(other.n_),
          head_(other.head_),
          size_(other.size_),
          capacity_(other.capacity_),
          slots_(other.capacity_ > 0 ? allocate(other.capacity_) : nullptr) {
        std::copy(other.slots_.get(), other.slots_.get() + other.size_, slots_.get());
    }
    Window& operator=(const Window& other) {
        if (this != &other) *this = Window(other);
        return *this;
    }

    /// Appends `x`, evicting the oldest value when the window is full.
    void push(const T& x) {
        // A full window overwrites its oldest slot: the path of every update after warm-up. Every
        // path is small enough to inline into the indicator's update and none takes the window's
        // address, so an indicator looping on a local copy keeps its running values in registers.
        if (size_ == n_) [[likely]] {
            slots_[head_] = x;
            if (++head_ == n_) head_ = 0;
            return;
        }
        if (size_ == capacity_) [[unlikely]] {
            const std::size_t capacity = std::min(n_, 2 * capacity_ + 1);
            slots_.reset(grown(slots_.release(), size_, capacity));
            capacity_ = capacity;
        }
        slots_[size_++] = x;
    }

    /// For a full window: overwrites the oldest value with `x` and returns the value it evicted.
    T replace_oldest(const T& x) {
        T evicted = slots_[head_];
        slots_[head_] = x;
        if (++head_ == n_) head_ = 0;
        return evicted;
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return n_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == n_; }

    /// The i-th held value, 0 being the oldest.
    const T& operator[](std::size_t i) const {
        std::size_t j = head_ + i;
        if (j >= size_) j -= size_;
        return slots_[j];
    }
    /// The oldest held value (the one the next push evicts when full). The window must not be empty.
    const T& oldest() const { return slots_[head_]; }
    /// The most recently pushed value. The window must not be empty.
    const T& newest() const { return slots_[head_ == 0 ? size_ - 1 : head_ - 1]; }

    /// Calls `f(value)` for every held value, oldest to newest.
    template <typename F>
    void for_each(F&& f) const {
        for (std::size_t i = head_; i < size_; ++i) f(slots_[i]);
        for (std::size_t i = 0; i < head_; ++i) f(slots_[i]);
    }

  private:
    struct Release {
        void operator()(T* p) const { ::operator delete(p); }
    };

    /// Uninitialised storage for `count` records (a plain record's lifetime begins there as it is
    /// written).
    static T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }

    // While filling: grow by doubling, but never past n slots, so a full window holds exactly n.
    // Out of line and cold, on plain pointers, so that the inlined fill path has no call that takes
    // the window's address.
    [[gnu::noinline, gnu::cold]] static T* grown(T* old, std::size_t size, std::size_t capacity) {
        T* slots = allocate(capacity);
        if (old != nullptr) {
            std::copy(old, old + size, slots);
            Release{}(old);
        }
        return slots;
    }

    std::size_t n_;
    std::size_t head_ = 0;  // slot of the oldest value; stays 0 until the window is full
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::unique_ptr<T[], Release> slots_;
};

}  // namespace tolvane
