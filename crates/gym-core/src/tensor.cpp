/*
 * Allocates storage for the observation matrix and maps an agent's action to a position: discrete
 * actions spread evenly over [-1, 1], continuous ones are clamped.
 */
#include "tensor.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "number_text.hpp"

namespace tolvane::gym {

namespace {
// 2 << 20 bytes, which is 2 MiB.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}

void MatrixFree::operator()(double* p) const {
    // Both allocation paths come from the C allocator, so one free releases either.
    std::free(p);
}

MatrixStorage allocate_matrix(std::size_t count) {
    // A zero count still asks for one double.
    const std::size_t bytes = std::max<std::size_t>(count, 1) * sizeof(double);
    if (bytes < kHugePage) {
        void* p = std::malloc(bytes);
        if (p == nullptr) throw std::bad_alloc();
        return MatrixStorage(static_cast<double*>(p));
    }
    // aligned_alloc needs a size that is a multiple of the alignment; 3 MiB rounds up to 4 MiB.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without huge pages the memory works the same
#endif
    return MatrixStorage(static_cast<double*>(p));
}

Expected<double> action_to_position(const ActionSpace& space, double a) {
    if (space.kind == ActionSpace::Kind::Continuous) return std::min(space.high, std::max(space.low, a));
    // Discrete: an integral value in [0, n); -0.0 counts as 0.
    if (!(a >= 0.0) || a != std::trunc(a) || a >= static_cast<double>(space.n)) {
        std::string text = "discrete action ";
        append_plain(text, a);
        text += " not in 0..";
        text += std::to_string(space.n);
        return EnvError::action(std::move(text));
    }
    // Avoids dividing by n - 1 = 0.
    if (space.n == 1) return 0.0;
    // With n = 3, actions 0, 1 and 2 give -1, 0 and 1.
    return 2.0 * a / static_cast<double>(space.n - 1) - 1.0;
}

}  // namespace tolvane::gym
