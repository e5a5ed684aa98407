// Rolling statistics and regression: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Members are added here as the family is built.
std::span<const Member> statistics_members() {
    return {};
}

}  // namespace tolvane::test
