/*
 * Passes as long as the test program builds and starts.
 */
#include <gtest/gtest.h>
TEST(UiSmoke, Builds) { SUCCEED(); }
