/*
 * Checks the translation chain from raw table text to the label on screen. CTranslationData turns
 * lines into keyed texts with display hints, CTranslation lays the chosen language over the
 * default zh table and notifies subscribers of a change, and CTextTranslation labels rewrite
 * themselves in response. The tests of the chain mostly write their tables first, then create the
 * runner and ask for the instance, so the tables exist when they are loaded. The last test instead
 * compares the packaged zh table with the keys found by scanning the source tree.
 */
#include "support/TempDir.h"

#include "framework/translation/CTextTranslation.h"
#include "framework/translation/CTranslation.h"
#include "framework/translation/CTranslationData.h"

#include "engine/core/Log.h"
#include "engine/core/Regex.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace TolvarEngine;
namespace fs = std::filesystem;

namespace
{
// Packaged tables in a temporary asset root.
class Tables
{
public:
    Tables() { engine::Application::SetAssetRoots({m_dir.path()}); }
    void Write(const std::string& pLang, const std::string& pText)
    {
        m_dir.Write("Resources/Localizations/" + pLang + ".txt", pText);
        // Needed when a file appears after it was already asked for, as with the build list below:
        // the earlier result must not be reused.
        engine::Resources::ClearCache();
    }

private:
    vmtest::TempDir m_dir;
};

// Reads in binary mode so line ends arrive unchanged. A file that cannot be opened gives an empty
// string and no error, so callers have to notice missing content themselves.
std::string Slurp(const fs::path& pFile)
{
    std::ifstream in(pFile, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The asset directory must be given without a trailing slash, since parent_path() of "x/assets/"
// is "x/assets" and not "x".
const fs::path kSourceRoot = fs::path(VM_ASSET_SOURCE_DIR).parent_path();
} // namespace

TEST(CTranslationData, ParsesEntryLinesAndSkipsEverythingElse)
{
    struct Case
    {
        const char* line;
        const char* key;
        bool present;
        const char* text;
        ShowModifier hint;
    };
    // An entry is three quoted fields joined by bare colons, starting at the first column, with
    // optional hint fields after them. In the key a written \n stays two characters, while in the
    // value it becomes a line break. A hint is mode;number: "2;150" gives scaleToWidth with 150,
    // an unreadable mode gives none but keeps the number, and a third part as in "3;7;9" drops the
    // number to 0. With two hint fields the last one counts.
    const Case cases[] = {
        {R"("A.b":"note":"值")", "A.b", true, "值", {}},
        {R"("A.b":"":"值")", "A.b", true, "值", {}},
        {R"("A.b":"note":"")", "A.b", false, "", {}},                // empty value
        {R"("A.b":"note":"值)", "A.b", false, "", {}},               // no closing quote
        {R"( "A.b":"note":"值")", "A.b", false, "", {}},             // space before the first quote
        {R"("A.b":"note":"值" )", "A.b", false, "", {}},             // character after the last field
        {R"("A.b": "note":"值")", "A.b", false, "", {}},             // space between fields
        {R"("two\nlines":"":"一\n二")", "two\\nlines", true, "一\n二", {}},
        {R"("K":"":"值":"1")", "K", true, "值", {TextShowModifier::scale, 0}},
        {R"("K":"":"值":"2;150")", "K", true, "值", {TextShowModifier::scaleToWidth, 150}},
        {R"("K":"":"值":"x;5")", "K", true, "值", {TextShowModifier::none, 5}},
        {R"("K":"":"值":"3;7;9")", "K", true, "值", {TextShowModifier::scaleToParentSprite, 0}},
        {R"("K":"":"值":"1":"2;5")", "K", true, "值", {TextShowModifier::scaleToWidth, 5}},
        {R"("K":"":"值":"")", "K", true, "值", {}},
    };
    for (const Case& c : cases)
    {
        CTranslationData table;
        table.Parse(c.line);
        EXPECT_EQ(table.KeyExists(c.key), c.present) << c.line;
        EXPECT_EQ(table.GetText(c.key), c.text) << c.line;
        // Filled with values that no case expects, which shows that the call overwrites the hint
        // even when it returns false for an absent key.
        ShowModifier hint{TextShowModifier::scale, 99};
        EXPECT_EQ(table.GetTextShowModififer(c.key, hint), c.present) << c.line;
        EXPECT_EQ(hint, c.hint) << c.line;
    }
}

TEST(CTranslationData, FontLineUnknownNewEntriesAndLineEnds)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* font;
        std::size_t entries;
    };
    // The cases mix \n, \r\n and a lone \r, all of which end a line. The first font line wins
    // wherever it stands, and font lines do not count as entries.
    const Case cases[] = {
        {"font first", "Font:\"Hei\"\n\"a\":\"\":\"1\"\n", "Hei", 1},
        {"second font line changes nothing", "Font:\"Hei\"\r\n\"a\":\"\":\"1\"\r\nFont:\"Other\"\r\n", "Hei", 1},
        {"font after entries still counts", "\"a\":\"\":\"1\"\rFont:\"Late\"\r\"b\":\"\":\"2\"", "Late", 2},
        {"empty font name", "Font:\"\"\n", "", 0},
        {"notes and blank lines", "# note\n\n\"a\":\"\":\"1\"\njunk\n", "", 1},
    };
    for (const Case& c : cases)
    {
        CTranslationData table;
        table.Parse(c.text);
        EXPECT_EQ(table.CurrentFont(), c.font) << c.name;
        EXPECT_EQ(table.size(), c.entries) << c.name;
    }

    CTranslationData table;
    // The marker <new> flags an entry as untranslated wherever it stands in the value, so 旧<new>文
    // counts as well.
    table.Parse("\"new\":\"\":\"<new>\"\n\"inside\":\"\":\"旧<new>文\"\n\"ok\":\"\":\"好\"\n");
    EXPECT_TRUE(table.HasFlag("new", TranslationFlags::isNew));
    EXPECT_TRUE(table.HasFlag("inside", TranslationFlags::isNew));
    EXPECT_FALSE(table.HasFlag("ok", TranslationFlags::isNew));
    EXPECT_FALSE(table.HasFlag("missing", TranslationFlags::isNew));
    EXPECT_EQ(table.GetText("inside"), "") << "untranslated entries give no text";
    EXPECT_FALSE(table.KeyExists(""));
}

TEST(CTranslationData, DuplicateKeyIsLoggedAndTheRestOfTheTableStillLoads)
{
    engine::log::ScopedCapture log;
    CTranslationData table;
    // The first text is kept. The entry after the duplicate matters most: it proves that parsing
    // goes on past the error.
    table.Parse("\"a\":\"\":\"first\"\n\"a\":\"\":\"second\"\n\"b\":\"\":\"after\"\n");
    EXPECT_EQ(table.GetText("a"), "first");
    EXPECT_EQ(table.GetText("b"), "after");
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
}

TEST(CTranslation, CurrentTableFallsBackToTheDefaultTable)
{
    Tables tables;
    // The two tables cover the combinations: text in both, in one, marked <new> in one, and marked
    // <new> in both.
    tables.Write("zh", "Font:\"Default\"\n\"both\":\"\":\"默认\"\n\"onlyDefault\":\"\":\"只在默认\"\n"
                       "\"newHere\":\"\":\"默认文本\"\n\"newBoth\":\"\":\"<new>\"\n\"fmt\":\"\":\"第{0}天\"\n");
    tables.Write("en", "Font:\"Latin\"\n\"both\":\"\":\"current\"\n\"onlyCurrent\":\"\":\"here\"\n"
                       "\"newHere\":\"\":\"<new>\"\n\"newBoth\":\"\":\"<new>\"\n\"fmt\":\"\":\"Day {0}\"\n");
    engine::TestRunner runner;
    auto translation = CTranslation::Instance();
    ASSERT_TRUE(translation);
    EXPECT_FALSE(translation->hasCurrentTable());
    EXPECT_EQ(translation->GetText("both"), "默认") << "only the default table before SetLanguage";
    // FontName() belongs to the current table and does not fall back, so it is empty here although
    // the default table names a font.
    EXPECT_EQ(translation->FontName(), "");
    translation->SetLanguage("en");

    struct Case
    {
        const char* key;
        const char* expected;
    };
    // A <new> entry counts as having no text, so newHere falls through to zh, while newBoth finds
    // nothing in either table and ends up empty.
    for (const Case c : {Case{"both", "current"}, Case{"onlyDefault", "只在默认"}, Case{"onlyCurrent", "here"},
                         Case{"newHere", "默认文本"}, Case{"newBoth", ""}, Case{"missing", ""}, Case{"", ""}})
        EXPECT_EQ(translation->GetText(c.key), c.expected) << c.key;

    // The default table decides whether the key exists, but the pattern comes from the current
    // one: "Day {0}" with 3 gives "Day 3". That is why onlyCurrent has a text through GetText and
    // none here; KeyExists follows the same rule.
    EXPECT_EQ(translation->GetTextArgs("fmt", 3), "Day 3");
    EXPECT_EQ(translation->GetTextArgs("onlyCurrent", 1), "") << "formatting needs the key in the default table";
    EXPECT_TRUE(translation->KeyExists("onlyDefault"));
    EXPECT_FALSE(translation->KeyExists("onlyCurrent"));
    EXPECT_EQ(translation->FontName(), "Latin");
    EXPECT_EQ(translation->DefaultFontName(), "Default");
    EXPECT_EQ(translation->CurrentLanguage(), "en");
}

TEST(CTranslation, BrokenPlaceholdersShowTheRawTextInsteadOfThrowing)
{
    Tables tables;
    // One pattern has a brace that is never closed, the other asks for a second argument when one
    // is passed. Each failure logs one error.
    tables.Write("zh", "\"stray\":\"\":\"价格 {0 元\"\n\"extra\":\"\":\"{1}\"\n");
    engine::TestRunner runner;
    auto translation = CTranslation::Instance();
    engine::log::ScopedCapture log;
    EXPECT_EQ(translation->GetTextArgs("stray", 5), "价格 {0 元");
    EXPECT_EQ(translation->GetTextArgs("extra", 5), "{1}");
    EXPECT_EQ(log.Count(engine::log::Level::Error), 2u);
}

TEST(CTranslation, LanguageChangesReachEnabledLabelsOnly)
{
    Tables tables;
    tables.Write("zh", "\"title\":\"\":\"标题\"\n\"only\":\"\":\"默认\"\n");
    tables.Write("en", "\"title\":\"\":\"Title\"\n");
    engine::TestRunner runner;
    auto translation = CTranslation::Instance();
    translation->SetLanguage("zh");

    // The key is set while the object is inactive, because the label is translated at the moment
    // it is enabled. The text "old" makes it visible whether that wrote anything.
    auto makeLabel = [](const char* pKey) {
        auto go = engine::GameObject::Create(pKey);
        go->SetActive(false);
        auto text = go->AddComponent<engine::Text>();
        text->SetText("old");
        go->AddComponent<CTextTranslation>()->key = pKey;
        go->SetActive(true);
        return text;
    };
    auto title = makeLabel("title");
    auto missing = makeLabel("missing");
    auto sleeping = makeLabel("title");
    EXPECT_EQ(title->text(), "标题") << "written when enabled";
    EXPECT_EQ(missing->text(), "old") << "a key without text leaves the label alone";
    sleeping->GetComponent<CTextTranslation>()->SetEnabled(false);

    int raised = 0;
    // Subscribed after the first SetLanguage, so the count starts with the change to en.
    const auto token = translation->SubscribeLanguageChanged([&](CTranslation&) { ++raised; });
    translation->ChangeLanguage("en");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(title->text(), "Title");
    EXPECT_EQ(sleeping->text(), "标题") << "disabled labels do not follow";
    sleeping->GetComponent<CTextTranslation>()->SetEnabled(true);
    EXPECT_EQ(sleeping->text(), "Title") << "until enabled again";

    // The change is still announced although no table was found, which is the second raise counted
    // below.
    translation->ChangeLanguage("fr"); // no such table: the entries stay, the name changes
    EXPECT_EQ(translation->CurrentLanguage(), "fr");
    EXPECT_EQ(title->text(), "Title");
    translation->UnsubscribeLanguageChanged(token);
    // Unlike ChangeLanguage, this drops the previous entries, so the title returns to the zh text.
    // The label still follows, while the removed token keeps raised at 2.
    translation->SetLanguage("fr"); // a fresh, empty table: everything falls back
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(title->text(), "标题");
}

TEST(CTranslation, HandlersChangedDuringARaiseCountFromTheNextRaise)
{
    Tables tables;
    tables.Write("zh", "\"a\":\"\":\"1\"\n");
    engine::TestRunner runner;
    auto translation = CTranslation::Instance();
    translation->SetLanguage("zh");
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference and reads the real token
    // only when it runs.
    CTranslation::Token second = 0;
    translation->SubscribeLanguageChanged([&](CTranslation& t) {
        calls.push_back("first");
        t.UnsubscribeLanguageChanged(second);
        t.SubscribeLanguageChanged([&](CTranslation&) { calls.push_back("late"); });
    });
    second = translation->SubscribeLanguageChanged([&](CTranslation&) { calls.push_back("second"); });
    // The raise works on the handlers present at its start: second still runs although first has
    // just removed it, and late is not called yet.
    translation->ChangeLanguage("zh");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(CTranslation, DestroyEmptiesTablesAndDropsSubscribers)
{
    Tables tables;
    tables.Write("zh", "\"a\":\"\":\"1\"\n");
    engine::TestRunner runner;
    auto translation = CTranslation::Instance();
    translation->SetLanguage("zh");
    translation->SubscribeLanguageChanged([](CTranslation&) {});
    ASSERT_EQ(translation->languageChangedSubscribers(), 1u);
    // The Ref turns false once the object is destroyed, so the emptied state is read through a
    // plain reference taken beforehand.
    CTranslation& raw = *translation;
    engine::Object::DestroyImmediate(translation->gameObject());
    EXPECT_FALSE(translation);
    EXPECT_EQ(raw.languageChangedSubscribers(), 0u);
    EXPECT_EQ(raw.GetText("a"), "");
    EXPECT_TRUE(CTranslation::IsNull());
}

TEST(CTranslation, SupportedLanguagesAreTheLinesOfTheBuildList)
{
    Tables tables;
    engine::TestRunner runner;
    auto translation = CTranslation::Instance();
    EXPECT_FALSE(translation->GetSuppotedLanguages()) << "missing list: none, not an empty list";
    tables.Write("build", "zh\n\nen \n");
    const auto langs = translation->GetSuppotedLanguages();
    ASSERT_TRUE(langs);
    // Lines are taken as they are: the blank one stays as an empty name and "en " keeps its space,
    // while the final line break adds no extra entry.
    EXPECT_EQ(*langs, (std::vector<std::string>{"zh", "", "en "}));
}

// The packaged table holds every key the code asks for, once, translated.
TEST(PackagedTranslations, EveryKeyTheSourceTreeAsksForHasAText)
{
    // Capturing has to begin before Parse, which is where duplicate keys are logged.
    engine::log::ScopedCapture log;
    CTranslationData table;
    table.Parse(Slurp(fs::path(VM_ASSET_SOURCE_DIR) / "Resources/Localizations/zh.txt"));
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0u) << "no key twice";
    EXPECT_FALSE(table.CurrentFont().empty());

    // Keys named in code: GetText("..."), GetTextArgs("..."), key = "...", and prefixes followed by a block
    // type name ("CrossMenu.CraftItem." + name).
    const engine::Regex literal(R"re((?:GetText|GetTextArgs)\(\s*"(?<key>[^"]+)"|\bkey\s*=\s*"(?<key2>[A-Za-z][^"]*\.[^"]+)")re");
    // Needs at least two dots, the last one at the end: "A.B." + matches and "A." + does not. A
    // prefix found this way is later joined with the block names, so using the pattern for other
    // names would demand texts that do not exist.
    const engine::Regex prefix(R"re("(?<prefix>[A-Za-z]+\.[A-Za-z.]*\.)"\s*\+)re");
    // Keys and prefixes listed here are checked whether or not the scan finds them.
    std::set<std::string> keys = {"CreateNewGameMenu.DefaultWorld", "DayController.Day", "DayController.Night",
                                  "CrossMenu.Armor.Armor"};
    std::set<std::string> prefixes = {"CrossMenu.CraftItem.", "CrossMenu.MeltingItem."};
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot))
    {
        const std::string rel = fs::relative(entry.path(), kSourceRoot).string();
        // rfind with position 0 is a starts-with test, so any path that begins with one of these
        // words is skipped. Tests must stay out because their keys, such as "both", are made up.
        if (rel.rfind("build", 0) == 0 || rel.rfind(".git", 0) == 0 || rel.rfind("tests", 0) == 0)
            continue;
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string code = Slurp(entry.path());
        for (const engine::RegexMatch& m : literal.Matches(code))
            keys.insert(m.GroupSuccess("key") ? m.Group("key") : m.Group("key2"));
        for (const engine::RegexMatch& m : prefix.Matches(code))
            prefixes.insert(m.Group("prefix"));
    }
    for (const std::string& key : keys)
        EXPECT_FALSE(table.GetText(key).empty()) << key;

    // Every block type name, as the item names of the crafting and melting rows.
    const std::string types = Slurp(kSourceRoot / "blocks/EBlockType.h");
    // Matches entries written like X(Name, 12), with one space and a plain number.
    const engine::Regex member(R"re(X\((?<name>[A-Za-z0-9]+), \d+\))re");
    int names = 0;
    for (const engine::RegexMatch& m : member.Matches(types))
    {
        if (m.Group("name") == "None")
            continue;
        ++names;
        for (const std::string& p : prefixes)
            EXPECT_FALSE(table.GetText(p + m.Group("name")).empty()) << p << m.Group("name");
    }
    // Guards against an empty check: if the header could not be read or its layout changed, the
    // loop would find no names and pass silently.
    EXPECT_GT(names, 100);
}
