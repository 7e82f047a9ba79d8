/*
 * Wraps PCRE2 for UTF-8 text: the constructor compiles a pattern and reads its group names, and
 * Match copies what each group captured into a result of its own. Matches repeats Match along the
 * text, and both Split and the callback form of Replace stitch their output from the gaps between
 * those matches. The string form of Replace leaves the work to PCRE2. Positions and lengths are
 * byte offsets, not character counts.
 */
#include "engine/core/Regex.h"

// Must come before the include: it makes the unsuffixed pcre2 names refer to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace engine
{
namespace
{
// Group returns a reference, so the empty result needs an object that outlives the call.
const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

std::string ErrorText(int pCode)
{
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(pCode, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

// Owns the match block for one call, freeing it on every return path. Its size comes from the
// pattern, so there is room for all of its groups.
struct MatchData
{
    explicit MatchData(const pcre2_code* pCode) : data(pcre2_match_data_create_from_pattern(pCode, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};
} // namespace

struct Regex::Compiled
{
    pcre2_code* code = nullptr;
    // Shared with each successful match, so lookups by name keep working after the Regex is
    // destroyed.
    std::shared_ptr<std::vector<std::pair<std::string, std::size_t>>> names;
    ~Compiled() { pcre2_code_free(code); }
};

// An unknown group, an unset one and one that captured nothing all read as empty; GroupSuccess
// tells a capture of empty text from the other two.
const std::string& RegexMatch::Group(std::size_t pNumber) const
{
    if (pNumber >= m_groups.size() || !m_groups[pNumber])
        return EmptyText();
    return *m_groups[pNumber];
}

bool RegexMatch::GroupSuccess(std::size_t pNumber) const
{
    return pNumber < m_groups.size() && m_groups[pNumber].has_value();
}

// Several groups may share a name because of PCRE2_DUPNAMES, so the search goes on past unset ones
// and returns the first that captured.
const std::string& RegexMatch::Group(std::string_view pName) const
{
    if (m_names)
        for (const auto& [name, number] : *m_names)
            if (name == pName && GroupSuccess(number))
                return *m_groups[number];
    return EmptyText();
}

bool RegexMatch::GroupSuccess(std::string_view pName) const
{
    if (m_names)
        for (const auto& [name, number] : *m_names)
            if (name == pName && GroupSuccess(number))
                return true;
    return false;
}

Regex::Regex(std::string_view pPattern, RegexOptions pOptions) : m_pattern(pPattern)
{
    // Invalid UTF-8 in a subject then simply does not match instead of failing the call.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DUPNAMES;
    const auto options = static_cast<std::uint32_t>(pOptions);
    if (options & static_cast<std::uint32_t>(RegexOptions::IgnoreCase))
        flags |= PCRE2_CASELESS;
    if (options & static_cast<std::uint32_t>(RegexOptions::Multiline))
        flags |= PCRE2_MULTILINE;
    if (options & static_cast<std::uint32_t>(RegexOptions::Singleline))
        flags |= PCRE2_DOTALL;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_pattern.data()), m_pattern.size(), flags,
                                     &errorCode, &errorOffset, nullptr);
    // The code is still null here, so throwing leaks nothing.
    if (!code)
        throw RegexError("Bad pattern \"" + m_pattern + "\" at offset " + std::to_string(errorOffset) + ": " +
                         ErrorText(errorCode));
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // optional speed-up; the interpreter is used when it fails
    m_compiled = std::make_unique<Compiled>();
    m_compiled->code = code;
    m_compiled->names = std::make_shared<std::vector<std::pair<std::string, std::size_t>>>();

    uint32_t count = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < count; ++i)
    {
        const PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entrySize;
        // Each table entry starts with the group number, high byte first, followed by the
        // zero-terminated name: leading bytes 0 and 3 mean group 3. Entries have a fixed width,
        // hence the step by entrySize.
        const std::size_t number = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        m_compiled->names->emplace_back(reinterpret_cast<const char*>(entry + 2), number);
    }
}

Regex::~Regex() = default;
// A moved-from Regex has no compiled code left and may only be destroyed or assigned to.
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

RegexMatch Regex::Match(std::string_view pText, std::size_t pStart) const
{
    RegexMatch result;
    // A start equal to the size is allowed, since an empty match can sit at the very end.
    if (pStart > pText.size())
        return result;
    MatchData match(m_compiled->code);
    // Passes the whole text with an offset instead of a cut-off tail, so lookbehind and anchors
    // still see what precedes pStart.
    const int rc = pcre2_match(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(pText.data()), pText.size(), pStart,
                               0, match.data, nullptr);
    // Negative covers both no match and a matching error; either returns an unsuccessful result.
    if (rc < 0)
        return result;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
    uint32_t groups = 0;
    pcre2_pattern_info(m_compiled->code, PCRE2_INFO_CAPTURECOUNT, &groups);
    result.m_success = true;
    result.m_index = ovector[0];
    result.m_names = m_compiled->names;
    result.m_groups.resize(groups + 1);
    // rc is one more than the highest group that took part. For (a)|(b)|(c) on "b" it is 3: group
    // 1 is unset, group 2 holds "b", and group 3 lies beyond rc and stays empty in the presized
    // vector.
    for (uint32_t g = 0; g <= groups && g < static_cast<uint32_t>(rc); ++g)
    {
        if (ovector[2 * g] == PCRE2_UNSET)
            continue;
        result.m_groups[g] = std::string(pText.substr(ovector[2 * g], ovector[2 * g + 1] - ovector[2 * g]));
    }
    return result;
}

bool Regex::IsMatch(std::string_view pText) const
{
    MatchData match(m_compiled->code);
    return pcre2_match(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(pText.data()), pText.size(), 0, 0,
                       match.data, nullptr) >= 0;
}

// Collects matches from left to right without overlap. For a* on "baa" these are an empty one at
// 0, "aa" at 1 and an empty one at 3; the start then becomes 4, past the size, and the loop ends.
std::vector<RegexMatch> Regex::Matches(std::string_view pText) const
{
    std::vector<RegexMatch> result;
    std::size_t start = 0;
    while (start <= pText.size())
    {
        RegexMatch m = Match(pText, start);
        if (!m)
            break;
        const std::size_t end = m.Index() + m.Length();
        result.push_back(std::move(m));
        // Reads the index from the stored result because m has just been moved from.
        if (end == result.back().Index())
        {
            // An empty match: step over one whole UTF-8 character so the scan moves on.
            start = end + 1;
            while (start < pText.size() && (static_cast<unsigned char>(pText[start]) & 0xC0) == 0x80)
                ++start;
        }
        else
            start = end;
    }
    return result;
}

std::string Regex::Replace(std::string_view pText, std::string_view pReplacement) const
{
    // A first guess that often avoids a second pass: 10 bytes of text and 6 of replacement give
    // 90.
    PCRE2_SIZE size = pText.size() * 2 + pReplacement.size() + 64;
    std::string output;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        output.resize(size);
        // In and out: it carries the buffer size in, and the written length or, on overflow, the
        // needed size out. It must be reset for each attempt.
        PCRE2_SIZE length = size;
        const int rc = pcre2_substitute(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(pText.data()), pText.size(),
                                        0, PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr,
                                        nullptr, reinterpret_cast<PCRE2_SPTR>(pReplacement.data()),
                                        pReplacement.size(), reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
        if (rc >= 0)
        {
            output.resize(length);
            return output;
        }
        // Only a short buffer is worth a retry; other errors, such as a malformed replacement,
        // would just repeat.
        if (rc != PCRE2_ERROR_NOMEMORY)
            throw RegexError("Bad replacement \"" + std::string(pReplacement) + "\": " + ErrorText(rc));
        size = length; // the needed length, thanks to OVERFLOW_LENGTH
    }
    throw RegexError("Replacement did not fit");
}

// The evaluator's text is inserted as it is, so a $ in it has no special meaning, unlike in the
// string form. All matches are found before the first call to it.
std::string Regex::Replace(std::string_view pText,
                           const std::function<std::string(const RegexMatch&)>& pEvaluator) const
{
    std::string output;
    std::size_t copied = 0;
    for (const RegexMatch& m : Matches(pText))
    {
        output.append(pText.substr(copied, m.Index() - copied));
        output += pEvaluator(m);
        copied = m.Index() + m.Length();
    }
    output.append(pText.substr(copied));
    return output;
}

std::vector<std::string> Regex::Split(std::string_view pText) const
{
    std::vector<std::string> parts;
    std::size_t copied = 0;
    for (const RegexMatch& m : Matches(pText))
    {
        // Empty matches at either end would only add empty parts: an empty pattern splits "abc"
        // into "a", "b" and "c". A real separator at an end does yield an empty part, so splitting
        // ",a" at commas gives "" and "a".
        if (m.Length() == 0 && (m.Index() == 0 || m.Index() == pText.size()))
            continue;
        parts.emplace_back(pText.substr(copied, m.Index() - copied));
        copied = m.Index() + m.Length();
    }
    parts.emplace_back(pText.substr(copied));
    return parts;
}

// A name shared by several groups is listed once for each of them.
std::vector<std::string> Regex::GroupNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, number] : *m_compiled->names)
        names.push_back(name);
    return names;
}

// Compiles the pattern on every call; keep a Regex object for repeated tests.
bool Regex::IsMatch(std::string_view pText, std::string_view pPattern) { return Regex(pPattern).IsMatch(pText); }
} // namespace engine
