/*
 * Checks the string helpers on small literal inputs, mainly the edge cases: empty text, an empty
 * search string and characters that aren't letters.
 */
#include <gtest/gtest.h>

#include "engine/core/Strings.h"

namespace strings = engine::strings;

TEST(Strings, Helpers)
{
    EXPECT_EQ(strings::Split("0,10,-20", ','), (std::vector<std::string>{"0", "10", "-20"}));
    EXPECT_EQ(strings::Split("a==b", "=="), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(strings::Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(strings::Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(strings::ToLower("ABC创Z"), "abc创z");
    EXPECT_TRUE(strings::EqualsIgnoreCase("KeypadEnter", "KEYPADenter"));
    EXPECT_FALSE(strings::EqualsIgnoreCase("Mouse1", "Mouse10"));
    // The codes of these two differ by 32, just as upper and lower case letters do.
    EXPECT_FALSE(strings::EqualsIgnoreCase("[", "{")); // only letters fold
    EXPECT_EQ(strings::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(strings::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(strings::Join(std::vector<std::string>{"a", "b"}, ", "), "a, b");
}
