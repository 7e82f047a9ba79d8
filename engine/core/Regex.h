#pragma once
// Regular expressions (Perl syntax, UTF-8) with named groups: "(?<key>[^\"]+)".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
/// A pattern that does not compile, or a replacement text that does not apply.
class RegexError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class RegexOptions : std::uint32_t
{
    None = 0,
    IgnoreCase = 1,
    /// '^' and '$' match at line starts and ends.
    Multiline = 2,
    /// '.' matches a line break too.
    Singleline = 4,
};
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b)
{
    return static_cast<RegexOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

/// One match: the whole match is group 0. Texts are copies, so a match outlives its subject.
class RegexMatch
{
public:
    /// Whether the pattern matched.
    bool Success() const { return m_success; }
    explicit operator bool() const { return m_success; }
    /// The matched text (empty when no match).
    const std::string& Value() const { return Group(0); }
    /// Byte offset of the match in the subject.
    std::size_t Index() const { return m_index; }
    std::size_t Length() const { return Value().size(); }
    /// Number of groups including group 0.
    std::size_t GroupCount() const { return m_groups.size(); }
    /// A group's text; empty when the group did not take part or does not exist.
    const std::string& Group(std::size_t pNumber) const;
    /// A named group's text; empty when it did not take part or does not exist.
    const std::string& Group(std::string_view pName) const;
    /// Whether the group took part in the match.
    bool GroupSuccess(std::size_t pNumber) const;
    bool GroupSuccess(std::string_view pName) const;

private:
    friend class Regex;
    bool m_success = false;
    std::size_t m_index = 0;
    std::vector<std::optional<std::string>> m_groups;
    std::shared_ptr<const std::vector<std::pair<std::string, std::size_t>>> m_names;
};

class Regex
{
public:
    /// Compiles the pattern once; throws RegexError with the position of the fault.
    explicit Regex(std::string_view pPattern, RegexOptions pOptions = RegexOptions::None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    /// Whether the pattern matches anywhere in the text.
    bool IsMatch(std::string_view pText) const;
    /// The first match at or after byte `pStart`.
    RegexMatch Match(std::string_view pText, std::size_t pStart = 0) const;
    /// Every non-overlapping match, left to right.
    std::vector<RegexMatch> Matches(std::string_view pText) const;
    /// Every match replaced; the replacement may use $1, ${name} and $$. Throws RegexError on a bad one.
    std::string Replace(std::string_view pText, std::string_view pReplacement) const;
    /// Every match replaced by what the function gives for it.
    std::string Replace(std::string_view pText, const std::function<std::string(const RegexMatch&)>& pEvaluator) const;
    /// The pieces between matches (captured groups are not included).
    std::vector<std::string> Split(std::string_view pText) const;
    /// Names of the named groups.
    std::vector<std::string> GroupNames() const;
    const std::string& Pattern() const { return m_pattern; }

    /// One-off test without keeping a compiled pattern.
    static bool IsMatch(std::string_view pText, std::string_view pPattern);

private:
    struct Compiled;
    std::string m_pattern;
    std::unique_ptr<Compiled> m_compiled;
};
} // namespace engine
