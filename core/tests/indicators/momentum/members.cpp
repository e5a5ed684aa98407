// Momentum oscillators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Members are added here as the family is built.
std::span<const Member> momentum_members() {
    return {};
}

}  // namespace tolvane::test
