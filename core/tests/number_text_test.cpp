#include "number_text.hpp"
#include <gtest/gtest.h>
TEST(NumberText, Placeholder) {
    EXPECT_EQ(tolvane::plain_text(2.5), "2.5");
}
