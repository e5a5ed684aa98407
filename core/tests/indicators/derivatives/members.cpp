// Funding and open-interest indicators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Members are added here as the family is built.
std::span<const Member> derivatives_members() {
    return {};
}

}  // namespace tolvane::test
