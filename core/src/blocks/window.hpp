// The window of the last n accepted values, oldest first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "error.hpp"

namespace tolvane {

/// The last `n` values pushed, oldest first. While fewer than `n` are held it only grows; once full,
/// each push overwrites the oldest. Storage is a ring: either all `n` slots are reserved up front
/// (`Window::reserved`, for windows filled on every input) or it grows during warm-up and then
/// stays at `n`. Both forms behave identically. `n` must be at least 1 (constructors check it).
template <typename T>
class Window {
  public:
    /// A window whose storage grows as it fills.
    explicit Window(std::uint64_t n) : n_(static_cast<std::size_t>(n)) {}

    /// A window with all `n` slots reserved now.
    static Window reserved(std::uint64_t n) {
        Window w(n);
        w.slots_.reserve(w.n_);
        return w;
    }

    /// Reserved when `n` is at most MAX_PERIOD; a longer window (for the lengths that have no upper
    /// bound) grows as it fills instead of reserving more than the data needs.
    static Window for_length(std::uint64_t n) { return n <= MAX_PERIOD ? reserved(n) : Window(n); }

    /// Appends `x`, evicting the oldest value when the window is full.
    void push(const T& x) {
        // A full window overwrites its oldest slot: the path of every update after warm-up, kept
        // small enough to inline into the indicator's update.
        if (slots_.size() == n_) [[likely]] {
            slots_[head_] = x;
            if (++head_ == n_) head_ = 0;
            return;
        }
        slots_ = appended(std::move(slots_), n_, x);
    }

    /// For a full window: overwrites the oldest value with `x` and returns the value it evicted.
    T replace_oldest(const T& x) {
        T evicted = slots_[head_];
        slots_[head_] = x;
        if (++head_ == n_) head_ = 0;
        return evicted;
    }

    std::size_t size() const { return slots_.size(); }
    std::size_t capacity() const { return n_; }
    bool empty() const { return slots_.empty(); }
    bool full() const { return slots_.size() == n_; }

    /// The i-th held value, 0 being the oldest.
    const T& operator[](std::size_t i) const {
        std::size_t j = head_ + i;
        if (j >= slots_.size()) j -= slots_.size();
        return slots_[j];
    }
    /// The oldest held value (the one the next push evicts when full). The window must not be empty.
    const T& oldest() const { return slots_[head_]; }
    /// The most recently pushed value. The window must not be empty.
    const T& newest() const { return slots_[head_ == 0 ? slots_.size() - 1 : head_ - 1]; }

    /// Calls `f(value)` for every held value, oldest to newest.
    template <typename F>
    void for_each(F&& f) const {
        for (std::size_t i = head_; i < slots_.size(); ++i) f(slots_[i]);
        for (std::size_t i = 0; i < head_; ++i) f(slots_[i]);
    }

  private:
    // While filling: grow by doubling, but never past n slots, so a full window holds exactly n.
    // Out of line, and the storage goes in and comes back by value rather than by reference, so that
    // no address of the window escapes from an inlined update: an indicator looping on a local copy
    // can then keep its running values in registers.
    [[gnu::noinline]] static std::vector<T> appended(std::vector<T> slots, std::size_t n, const T& x) {
        if (slots.size() == slots.capacity()) slots.reserve(std::min(n, 2 * slots.size() + 1));
        slots.push_back(x);
        return slots;
    }

    std::size_t n_;
    std::size_t head_ = 0;  // slot of the oldest value; stays 0 until the window is full
    std::vector<T> slots_;
};

}  // namespace tolvane
