/*
 * Checks that key bindings and video settings start from defaults, survive a round trip through
 * their JSON files and reach the platform when applied. The input tests go through a small table
 * of buttons and axes whose Init reads Input.json, or writes defaults if the file is missing or
 * damaged. The video tests call the quality tables and Apply directly, then wrap the same data in
 * a settings object that keeps pending edits apart from the applied state. Files, screen modes,
 * quality values and input are global to the engine, so tests set up the part they depend on
 * before creating the object under test.
 */
#include "support/TestEnvironment.h"

#include "framework/input/CInputBase.h"
#include "framework/input/CSettings.h"
#include "framework/input/CSettingsDataVideoBase.h"
#include "framework/utils/CUtils.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

using namespace TolvarEngine;
using engine::KeyCode;
namespace files = engine::files;

namespace
{
// These numbers are the ids written to the config file and quoted in log messages, so changing one
// also changes the expected texts below.
enum EButton
{
    Jump = 1,
    Fire = 2,
    Crouch = 3
};
enum EAxis
{
    Walk = 10,
    Strafe = 11,
    LookX = 12
};

// Supplies what the base leaves to a concrete game: the sensitivity range and the default
// bindings. The default key values recur in the expected JSON and in the rebinding tests.
class TestInput : public CInputBase<CInputData, CInputDataSerializer>
{
public:
    using CInputBase::SetupDefaults;

protected:
    // With the range 0.5 to 5, a request for 0.1 ends at 0.5 and one for 9 ends at 5.
    float GetMinSensitivity() const override { return 0.5f; }
    float GetMaxSensitivity() const override { return 5.0f; }
    // The defaults are asked for one kind at a time, so each case adds only bindings of its own
    // kind.
    void SetupDefaults(EInputType pType) override
    {
        switch (pType)
        {
        case EInputType::Buttons:
            AddButton(Jump, KeyCode::Space);
            AddButton(Fire, KeyCode::Mouse0);
            AddButton(Crouch, KeyCode::C);
            break;
        case EInputType::Axis:
            // The negative key comes before the positive one: S drives Walk to -1 and W to 1.
            AddAxis(Walk, KeyCode::S, KeyCode::W);
            AddAxis(Strafe, KeyCode::A, KeyCode::D);
            break;
        case EInputType::PlatformAxis:
            AddPlatformAxis(LookX, "Mouse X");
            break;
        }
    }
};

std::filesystem::path ConfigFile(const char* pName)
{
    // An empty name yields the folder path with a trailing separator, and parent_path then strips
    // it; that is how the tests below get the folder to create before writing a file by hand.
    return vmtest::TestDataFolder() / "Config" / pName;
}

// Holds the given keys from the next frame on.
void HoldKeys(std::initializer_list<KeyCode> pKeys)
{
    auto& source = engine::Input::UseSource<engine::ScriptedInputSource>();
    for (KeyCode key : pKeys)
        source.KeyDown(0, key);
    // The scripted keys count only once a frame has begun. Since this is the frame they go down
    // in, GetKeyDown is true right after this call as well as GetKey.
    engine::Input::BeginFrame(0.0);
}
} // namespace

TEST(InputBase, MissingFileGivesTheDefaultsAndWritesThem)
{
    // The capture has to exist before Init, because the message it looks for is logged while the
    // file is being read.
    engine::log::ScopedCapture log;
    TestInput input;
    input.Init();
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Nepodařilo se najít soubor s configem"));
    EXPECT_EQ(input.GetKeyCode(Jump), KeyCode::Space);
    EXPECT_EQ(input.GetKeyCode(Walk, true), KeyCode::W);
    EXPECT_EQ(input.GetKeyCode(Walk, false), KeyCode::S);
    // The comparison covers field order, spacing and number format, not just the values. Keys are
    // stored as their numeric codes: Space is 32, C is 99, W is 119 and S is 115. A missing file
    // would give an empty optional, which compares unequal instead of failing on access.
    EXPECT_EQ(
        files::ReadText(ConfigFile("Input.json")),
        R"({"MouseInvert":false,"MouseSensitivity":1.0,"Buttons":[{"Key":1,"Value":32},{"Key":2,"Value":)" +
            std::to_string(static_cast<int>(KeyCode::Mouse0)) +
            R"(},{"Key":3,"Value":99}],"Axis":[{"Key":10,"Value":{"Positive":119,"Negative":115}},)"
            R"({"Key":11,"Value":{"Positive":100,"Negative":97}}],"PlatformAxis":[{"Key":12,"Value":"Mouse X"}]})");
}

TEST(InputBase, FileIsReadBackWithDuplicatesKeepingTheFirstEntry)
{
    files::CreateFolder(ConfigFile("").parent_path());
    // Id 1 appears twice, first with 106 (J) and then with 107 (K); the first entry wins and the
    // second is only logged. Fire has no entry, and a file that loads is not topped up from the
    // defaults, so Fire stays unbound.
    files::WriteText(
        ConfigFile("Input.json"),
        R"({"MouseInvert":true,"MouseSensitivity":2.5,"Buttons":[{"Key":1,"Value":106},{"Key":1,"Value":107}],)"
        R"("Axis":[{"Key":10,"Value":{"Positive":105,"Negative":107}}],"PlatformAxis":[]})");
    engine::log::ScopedCapture log;
    TestInput input;
    input.Init();
    EXPECT_TRUE(
        log.Contains(engine::log::Level::Error, "Pokoušíš se znovu vložit button s id 1 do input manageru"));
    EXPECT_TRUE(input.MouseInvert());
    EXPECT_FLOAT_EQ(input.MouseSensitivity(), 2.5f);
    EXPECT_EQ(input.GetKeyCode(Jump), KeyCode::J);
    EXPECT_EQ(input.GetKeyCode(Walk, true), KeyCode::I);
    // Not in the file: no binding, logged on a key query and answered false.
    EXPECT_FALSE(input.GetKey(Fire));
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Key s id 2 není definován!"));
}

TEST(InputBase, DamagedFileIsKeptAsideAndDefaultsAreWritten)
{
    files::CreateFolder(ConfigFile("").parent_path());
    // The text breaks off inside the first entry, so it cannot be parsed as JSON.
    files::WriteText(ConfigFile("Input.json"), R"({"Buttons":[{"Key":1,)");
    engine::log::ScopedCapture log;
    TestInput input;
    input.Init();
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Nepodařilo se načíst config"));
    // The damaged text is kept unchanged under a new name, so the defaults written to Input.json
    // do not destroy what the player had.
    EXPECT_EQ(files::ReadText(ConfigFile("Input.json.damaged-1")), R"({"Buttons":[{"Key":1,)");
    EXPECT_EQ(input.GetKeyCode(Jump), KeyCode::Space);
    EXPECT_TRUE(files::Exists(ConfigFile("Input.json")));
}

TEST(InputBase, RebindingTakesTheKeyFromEveryOtherBinding)
{
    TestInput input;
    input.Init();
    // A key belongs to one binding at a time. Giving Space to Crouch leaves Jump at None; Jump
    // does not get Crouch's old key in exchange.
    input.ChangeButtonKey(Crouch, KeyCode::Space); // Jump's key
    EXPECT_EQ(input.GetKeyCode(Crouch), KeyCode::Space);
    EXPECT_EQ(input.GetKeyCode(Jump), KeyCode::None);

    // An empty optional leaves that side alone: Strafe takes W as its positive key and keeps A as
    // the negative one, while Walk loses W.
    input.ChangeAxis(Strafe, KeyCode::W, std::nullopt); // Walk's positive key
    EXPECT_EQ(input.GetKeyCode(Strafe, true), KeyCode::W);
    EXPECT_EQ(input.GetKeyCode(Strafe, false), KeyCode::A);
    EXPECT_EQ(input.GetKeyCode(Walk, true), KeyCode::None);

    // The search also crosses from buttons to axes. Walk already lost W in the step before, so
    // after this neither of its sides has a key.
    input.ChangeButtonKey(Fire, KeyCode::S); // a key of an axis side
    EXPECT_EQ(input.GetKeyCode(Walk, false), KeyCode::None);

    engine::log::ScopedCapture log;
    // Unknown ids create no binding. A button id is logged as an error and an axis id as a
    // warning, and the query for 99 answers None.
    input.ChangeButtonKey(99, KeyCode::Q);
    input.ChangeAxis(98, KeyCode::Q);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Key s id 99 není definován!"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Axis s id 98 neexistuje"));
    EXPECT_EQ(input.GetKeyCode(99), KeyCode::None);
}

TEST(InputBase, AxesAnswerFromTheirKeysNegativeWinningWhenBothAreHeld)
{
    TestInput input;
    input.Init();
    struct Case
    {
        // An initializer_list only refers to its elements. They live as long as the cases array
        // because it is initialised in place, so a Case must not be kept beyond it.
        std::initializer_list<KeyCode> held;
        float walk;
    };
    const Case cases[] = {
        {{}, 0.0f}, {{KeyCode::W}, 1.0f}, {{KeyCode::S}, -1.0f}, {{KeyCode::W, KeyCode::S}, -1.0f}};
    for (const Case& c : cases)
    {
        // Clears the input state of the previous row, so each row is judged by its own keys alone.
        engine::Input::Reset();
        HoldKeys(c.held);
        EXPECT_EQ(input.GetAxisRaw(Walk), c.walk);
    }
    engine::log::ScopedCapture log;
    // An unknown axis reads as 0, the same as an axis at rest; only the log tells them apart.
    EXPECT_EQ(input.GetAxisRaw(77), 0.0f);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Axis s id 77 není definována v Input Manageru"));
}

TEST(InputBase, KeyQueriesFollowTheBoundKeysEdges)
{
    TestInput input;
    input.Init();
    HoldKeys({KeyCode::Space});
    EXPECT_TRUE(input.GetKey(Jump));
    EXPECT_TRUE(input.GetKeyDown(Jump));
    EXPECT_TRUE(input.GetKeyAny(Jump));
    EXPECT_FALSE(input.GetKeyUp(Jump));
    // Crouch is bound to C, so holding Space must not show up there.
    EXPECT_FALSE(input.GetKey(Crouch));
}

TEST(InputBase, SensitivityIsClampedAndDiscardRestoresBindingsAndMouseValues)
{
    TestInput input;
    input.Init();
    input.SetMouseSensitivity(0.1f);
    EXPECT_FLOAT_EQ(input.MouseSensitivity(), 0.5f);
    input.SetMouseSensitivity(9.0f);
    EXPECT_FLOAT_EQ(input.MouseSensitivity(), 5.0f);
    input.SetMouseInvert(true);
    input.ChangeButtonKey(Jump, KeyCode::J);
    // Discard goes back to the state Init left behind: sensitivity 1, no inversion and Jump on
    // Space. It covers mouse values and bindings together.
    input.DiscardSettings();
    EXPECT_FLOAT_EQ(input.MouseSensitivity(), 1.0f);
    EXPECT_FALSE(input.MouseInvert());
    EXPECT_EQ(input.GetKeyCode(Jump), KeyCode::Space);

    // Saved changes become the state a discard returns to, and survive a reload.
    input.ChangeButtonKey(Jump, KeyCode::J);
    // Saving moves the point of return. The later change to K is dropped and Jump goes back to J,
    // not to the default Space.
    input.SaveChanges();
    input.ChangeButtonKey(Jump, KeyCode::K);
    input.DiscardSettings();
    EXPECT_EQ(input.GetKeyCode(Jump), KeyCode::J);
    // A second table shares nothing with the first except the file, so finding J here proves that
    // it was written.
    TestInput again;
    again.Init();
    EXPECT_EQ(again.GetKeyCode(Jump), KeyCode::J);
}

TEST(InputBase, LockCursorReportsTheRealState)
{
    TestInput input;
    EXPECT_FALSE(input.LockCursor());
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    EXPECT_TRUE(input.LockCursor());
    input.LockCursor(false); // setting is not this table's business
    EXPECT_TRUE(input.LockCursor());
}

TEST(Resolutions, OnlyLandscapeModesOf800PixelsAndMoreOncePerSize)
{
    // 640x480 is too narrow, 768x1024 is upright, and the second 1024x768 repeats a size. One mode
    // is left, with the refresh rate of its first entry, 60.
    engine::Screen::SetResolutions({{640, 480, 60}, {1024, 768, 60}, {1024, 768, 75}, {768, 1024, 60}});
    const auto usable = CUtils::GetAvalibleResolutions();
    ASSERT_EQ(usable.size(), 1u);
    EXPECT_EQ(usable[0], (engine::Resolution{1024, 768, 60}));

    CSettingsDataVideoBase video;
    video.SetDefaultResolution();
    EXPECT_EQ(video.Width, 1024);
    EXPECT_EQ(video.Height, 768);

    // Nothing usable: the screen keeps its size instead of failing.
    engine::Screen::SetResolutions({{640, 480, 60}});
    // The current size has to be set by hand here, since it is the value the default falls back to
    // when the list offers nothing.
    engine::Screen::SetResolution(900, 600, false);
    video.SetDefaultResolution();
    EXPECT_EQ(video.Width, 900);
    EXPECT_EQ(video.Height, 600);
}

TEST(VideoSettings, LightAndShadowTables)
{
    using L = CSettingsDataVideoBase::ELightsQuality;
    using S = CSettingsDataVideoBase::EShadowsQuality;
    using engine::QualitySettings;
    using engine::ShadowResolution;
    // One row per quality step, applied to lights and shadows at once; the number is cast to both
    // enums, so it has to match their order from lowest to highest.
    struct Case
    {
        int quality;
        int lights;
        float distance;
        int cascades;
        ShadowResolution resolution;
    };
    const Case cases[] = {
        {0, 0, 0, 0, ShadowResolution::Low},         {1, 2, 10, 2, ShadowResolution::Low},
        {2, 5, 20, 4, ShadowResolution::Medium},     {3, 10, 50, 4, ShadowResolution::High},
        {4, 15, 100, 4, ShadowResolution::VeryHigh},
    };
    for (const Case& c : cases)
    {
        CSettingsDataVideoBase::AppyLightsQuality(static_cast<L>(c.quality));
        CSettingsDataVideoBase::AppyShadowsQuality(static_cast<S>(c.quality));
        EXPECT_EQ(QualitySettings::pixelLightCount(), c.lights) << c.quality;
        EXPECT_EQ(QualitySettings::shadowDistance(), c.distance) << c.quality;
        EXPECT_EQ(QualitySettings::shadowCascades(), c.cascades) << c.quality;
        EXPECT_EQ(QualitySettings::shadowResolution(), c.resolution) << c.quality;
    }
    // The steps run from 0 to 4. One past the end and one below the start must both throw instead
    // of reading outside the table.
    EXPECT_THROW(CSettingsDataVideoBase::AppyLightsQuality(static_cast<L>(5)), std::out_of_range);
    EXPECT_THROW(CSettingsDataVideoBase::AppyShadowsQuality(static_cast<S>(-1)), std::out_of_range);
}

TEST(VideoSettings, DefaultsFollowGraphicsMemory)
{
    using V = CSettingsDataVideoBase;
    engine::Screen::SetResolutions({{1280, 720, 60}, {1920, 1080, 60}});
    struct Case
    {
        int megabytes;
        V::EShadowsQuality shadows;
        V::ELightsQuality lights;
        V::ETextureQuality texture;
    };
    // The two rows sit on either side of the limit: 1900 still gets the medium set, and 1901
    // already gets the ultra set for shadows, lights and textures.
    const Case cases[] = {
        {1900, V::EShadowsQuality::Medium, V::ELightsQuality::Medium, V::ETextureQuality::Height},
        {1901, V::EShadowsQuality::Ultra, V::ELightsQuality::Ultra, V::ETextureQuality::Ultra},
    };
    for (const Case& c : cases)
    {
        engine::SystemInfo::SetGraphicsMemorySize(c.megabytes);
        V video;
        // Both flags start opposite to their defaults, so the checks below fail if LoadDefaults
        // leaves them untouched.
        video.FullScreen = false;
        video.VerticalSync = true;
        video.LoadDefaults();
        EXPECT_EQ(video.Shadows, c.shadows);
        EXPECT_EQ(video.Lights, c.lights);
        EXPECT_EQ(video.Texture, c.texture);
        EXPECT_EQ(video.QualityLevel, V::EOverallQuality::Height);
        EXPECT_EQ(video.AnisotropicFiltering, engine::AnisotropicFiltering::ForceEnable);
        EXPECT_TRUE(video.FullScreen);
        EXPECT_FALSE(video.VerticalSync);
        // Of the two modes offered, the default is the larger one, which is also the last in the
        // list.
        EXPECT_EQ(video.Width, 1920);
        EXPECT_EQ(video.Height, 1080);
    }
}

TEST(VideoSettings, ApplyWritesThePlatformValues)
{
    using V = CSettingsDataVideoBase;
    using engine::QualitySettings;
    V video;
    video.QualityLevel = V::EOverallQuality::Low;
    video.VerticalSync = true;
    video.Texture = V::ETextureQuality::Medium;
    video.AnisotropicFiltering = engine::AnisotropicFiltering::Enable;
    video.SetResolution(1600, 900);
    video.FullScreen = false;
    video.Lights = V::ELightsQuality::Low;
    video.Shadows = V::EShadowsQuality::Height;
    // Up to here only the fields of the object have changed; this call carries them over to the
    // quality settings and the screen.
    video.Apply();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 2);
    EXPECT_EQ(QualitySettings::anisotropicFiltering(), engine::AnisotropicFiltering::Enable);
    EXPECT_EQ(engine::Screen::width(), 1600);
    EXPECT_EQ(engine::Screen::height(), 900);
    EXPECT_FALSE(engine::Screen::fullScreen());
    // Low lights and Height shadows are steps 1 and 3 of the tables checked above, hence 2 lights
    // and a distance of 50.
    EXPECT_EQ(QualitySettings::pixelLightCount(), 2);
    EXPECT_EQ(QualitySettings::shadowDistance(), 50.0f);

    // Equal to the platform: only lights and shadows are written again, so a value set meanwhile stays.
    QualitySettings::SetPixelLightCount(7);
    QualitySettings::SetShadowDistance(3);
    QualitySettings::SetVSyncCount(1);
    video.Apply();
    EXPECT_EQ(QualitySettings::pixelLightCount(), 2);
    EXPECT_EQ(QualitySettings::shadowDistance(), 50.0f);
}

namespace
{
// The smallest settings object that can be stored: a single data set, whose field name becomes the
// top-level key in Graphics.json.
class TestWrapper : public CSettingsWrapper<TestWrapper>
{
public:
    CSettingsDataVideoBase Video;

    // The pointer refers to a member of this object and is not owned by the caller; it is valid
    // only as long as the wrapper lives.
    std::vector<CSettingsDataBase*> GetDataSets() override { return {&Video}; }
    void Apply(const TestWrapper& pCurrentSettings) override
    {
        // Takes the given values over first and then pushes them to the platform, whereas Clone
        // only copies and leaves screen and quality alone.
        Video = pCurrentSettings.Video;
        Video.Apply();
    }
    void Clone(const TestWrapper& pFrom) override { Video = pFrom.Video; }

    VM_JSON_FIELDS(TestWrapper, Video)
};
} // namespace

TEST(SettingsFile, PendingChangesApplyOnlyWhenAskedAndAreWritten)
{
    // A single mode makes the default width certain: 1280.
    engine::Screen::SetResolutions({{1280, 720, 60}});
    CSettings<TestWrapper> settings;
    settings.Init(); // no file: defaults written
    ASSERT_TRUE(files::Exists(ConfigFile("Graphics.json")));
    EXPECT_EQ(settings.SettingsData().Video.Width, 1280);

    int applied = 0;
    settings.OnApply.Subscribe([&](const TestWrapper& pApplied) { applied = pApplied.Video.Width; });
    // Edits go to the pending copy, so the applied data still shows 1280 until ApplyChanges runs.
    settings.CurrentChanges().Video.SetResolution(1024, 600);
    EXPECT_EQ(settings.SettingsData().Video.Width, 1280);
    settings.DiscardChanges();
    EXPECT_EQ(settings.CurrentChanges().Video.Width, 1280);

    // The edit has to be made again, because the discard above replaced it with the applied
    // values. 1024x600 is not among the offered modes and is accepted all the same.
    settings.CurrentChanges().Video.SetResolution(1024, 600);
    settings.ApplyChanges();
    EXPECT_EQ(applied, 1024);
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(settings.CurrentChanges().Video.Width, 1024);

    // With only 1280x720 on offer, defaults would give 1280, so a width of 1024 here can only come
    // from the file.
    CSettings<TestWrapper> reread;
    reread.Init();
    EXPECT_EQ(reread.SettingsData().Video.Width, 1024);
    EXPECT_EQ(reread.SettingsData().Video.Height, 600);
    const auto text = files::ReadText(ConfigFile("Graphics.json"));
    ASSERT_TRUE(text.has_value());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the file open.
    EXPECT_EQ(
        text->rfind(R"({"Video":{"FullScreen":true,"VerticalSync":false,"Width":1024,"Height":600,)", 0), 0u);
}

TEST(SettingsFile, DamagedFileIsKeptAsideAndDefaultsAreWritten)
{
    files::CreateFolder(ConfigFile("").parent_path());
    // An array that is never closed, so the file cannot be parsed.
    files::WriteText(ConfigFile("Graphics.json"), "[1,2");
    engine::log::ScopedCapture log;
    CSettings<TestWrapper> settings;
    settings.Init();
    EXPECT_EQ(files::ReadText(ConfigFile("Graphics.json.damaged-1")), "[1,2");
    EXPECT_TRUE(log.Contains(engine::log::Level::Info, "Load & Save"));
    // A value that the damaged text does not contain, so it shows that the defaults took its
    // place.
    EXPECT_EQ(settings.SettingsData().Video.QualityLevel, CSettingsDataVideoBase::EOverallQuality::Height);
}
