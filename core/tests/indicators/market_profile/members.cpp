// Market profile and trading days: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Members are added here as the family is built.
std::span<const Member> market_profile_members() {
    return {};
}

}  // namespace tolvane::test
