/*
 * Checks the regular expression wrapper: named groups, replacing, splitting, options and errors. A
 * bad pattern throws RegexError from the constructor, while a subject that does not fit is simply
 * no match.
 */
#include <gtest/gtest.h>

#include "engine/core/Regex.h"

using engine::Regex;
using engine::RegexError;

TEST(Regex, NamedGroupsOfATableLine)
{
    // The pattern contains a parenthesis followed by a quote, which would end a plain raw string,
    // hence the dash in the delimiter.
    const Regex entry(R"-(^"(?<key>[^"]+)":"(?<comment>[^"]*)":"(?<value>[^"]+)"(:"(?<showModifier>[^"]*)")*$)-");
    const engine::RegexMatch m = entry.Match(R"("Menu.Start":"":"开始游戏")");
    ASSERT_TRUE(m);
    EXPECT_EQ(m.Group("key"), "Menu.Start");
    EXPECT_EQ(m.Group("comment"), "");
    EXPECT_TRUE(m.GroupSuccess("comment"));
    EXPECT_EQ(m.Group("value"), "开始游戏");
    // This optional group took no part in the match. Its text is as empty as that of comment, so
    // only GroupSuccess tells the two apart.
    EXPECT_FALSE(m.GroupSuccess("showModifier"));
    EXPECT_EQ(m.Group("showModifier"), "");
    EXPECT_EQ(m.Group("no such group"), "");

    const engine::RegexMatch hinted = entry.Match(R"("a":"c":"v":"hint")");
    ASSERT_TRUE(hinted);
    EXPECT_EQ(hinted.Group("showModifier"), "hint");
    EXPECT_FALSE(entry.IsMatch(R"("a":"c":"")"));     // empty value
    EXPECT_FALSE(entry.IsMatch(R"( "a":"c":"v")"));   // anchored at the start
}

TEST(Regex, FontLine)
{
    const Regex font(R"-(^Font:"(?<fontName>[^"]*)"$)-");
    EXPECT_EQ(font.Match(R"(Font:"wqy")").Group("fontName"), "wqy");
    EXPECT_TRUE(font.IsMatch(R"(Font:"")"));
    EXPECT_FALSE(font.IsMatch(R"(Font:"a" )"));
}

TEST(Regex, MatchesReplaceSplit)
{
    const Regex number(R"((?<n>-?\d+))");
    const auto all = number.Matches("chunk_10,-20,0");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Value(), "-20");
    // Counted from 0: the nine characters of "chunk_10," come before the minus sign.
    EXPECT_EQ(all[1].Index(), 9u);
    EXPECT_EQ(number.Replace("a1b22", "<${n}>"), "a<1>b<22>");
    // A doubled dollar stands for one literal dollar, so no group is inserted.
    EXPECT_EQ(number.Replace("a1b22", "$$"), "a$b$");
    EXPECT_EQ(number.Replace("x1", [](const engine::RegexMatch& m) { return m.Value() + m.Value(); }), "x11");
    EXPECT_EQ(Regex(",").Split("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Regex(R"(\s+)").Split("一 二  三"), (std::vector<std::string>{"一", "二", "三"}));
    // The pattern also matches the empty text, which occurs before each of the three letters and
    // at the end, giving four dashes.
    EXPECT_EQ(Regex("x*").Replace("abc", "-"), "-a-b-c-");
}

TEST(Regex, OptionsAndUnicode)
{
    EXPECT_TRUE(Regex("^abc$", engine::RegexOptions::IgnoreCase).IsMatch("ABC"));
    EXPECT_TRUE(Regex("^b$", engine::RegexOptions::Multiline).IsMatch("a\nb\nc"));
    EXPECT_FALSE(Regex("^b$").IsMatch("a\nb\nc"));
    EXPECT_EQ(Regex(R"(\p{Han}+)").Match("ab创造cd").Value(), "创造");
    EXPECT_EQ(Regex("^.$").Match("创").Value(), "创"); // one character, three bytes
    EXPECT_FALSE(Regex("b").IsMatch("a\xff")); // invalid UTF-8 is no match, not an error
}

TEST(Regex, BadPatternsAndReplacementsThrow)
{
    for (const char* pattern : {"(", "[a-", "(?<n>a)(?<n", "*a", "a{2,1}"})
        EXPECT_THROW(Regex{pattern}, RegexError) << pattern;
    // The pattern itself is valid; the error comes from Replace, because the replacement names a
    // group that the pattern lacks.
    EXPECT_THROW(Regex("a").Replace("a", "${missing}"), RegexError);
}
