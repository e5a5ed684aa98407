/*
 * Holds one gym-core test that succeeds unconditionally, with no checks.
 */
#include <gtest/gtest.h>
TEST(GymCore, Placeholder) { SUCCEED(); }
