#include <gtest/gtest.h>
#include "number_text.hpp"
TEST(NumberText, Placeholder) { EXPECT_EQ(tolvane::plain_text(2.5), "2.5"); }
