/*
 * Singleton components are read through Instance() in small scenes run by a TestRunner, which
 * covers finding one in the scene, making one from nothing or from a template, and refusing to
 * make one. The state behind this (instantiated, destroyed, the registered instance) is static per
 * type, so it outlives a test and its runner. For that reason tests take separate types, mostly by
 * template number, and reset the statics they depend on. Init counts tell whether an instance was
 * set up once, again or not at all.
 */
#include "framework/base/CSingleton.h"

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace singleton_test
{
using engine::GameObject;
using engine::Ref;
using TolvarEngine::CSingleton;
using TolvarEngine::CSingletonAttribute;

// Each test uses its own singleton type: the registration is static per type.
template <int N> class CCounted : public CSingleton<CCounted<N>>
{
public:
    // Each N is a type of its own and so has its own counter, which counts Init calls over all
    // instances of that type.
    static inline int inits = 0;
    void Init() override { ++inits; }
};

template <int N> class CPersistent : public CSingleton<CPersistent<N>>
{
public:
    // The true asks for persistence: the object gets the "#(SP)" prefix and lives on through a
    // scene load.
    static CSingletonAttribute SingletonAttribute() { return CSingletonAttribute(true); }
    static inline int inits = 0;
    void Init() override { ++inits; }
};

class CFromTemplate : public CSingleton<CFromTemplate>
{
public:
    static CSingletonAttribute SingletonAttribute()
    {
        // The first argument is the key under which the template is registered, the second asks
        // for persistence as in CPersistent.
        return CSingletonAttribute("Singletons/#CFromTemplate", true, std::nullopt, std::nullopt);
    }
    static inline int inits = 0;
    void Init() override { ++inits; }
};

class CTemplateMissing : public CSingleton<CTemplateMissing>
{
public:
    static CSingletonAttribute SingletonAttribute()
    {
        return CSingletonAttribute("Singletons/#Nowhere", false, std::nullopt, std::nullopt);
    }
};

class CBanned : public CSingleton<CBanned>
{
public:
    static CSingletonAttribute SingletonAttribute()
    {
        // The fourth argument lists the scenes, by name, in which this singleton must not be made.
        return CSingletonAttribute("Singletons/#CBanned", false, std::nullopt,
                                   std::vector<std::string>{"Menu"});
    }
    static inline int inits = 0;
    void Init() override { ++inits; }
};

// Reads a singleton from its own wake-up step, before the singleton's own Awake may have run.
template <class T> class CEarlyReader : public engine::Behaviour
{
public:
    // Static, so it would still refer to an object of the finished scene after the test; the test
    // clears it at its end.
    static inline Ref<T> seen;
    void Awake() override { seen = T::Instance(); }
};

// Only the fixed start of the warning. The type name and the rest are checked apart, so that a
// wrong ending shows as its own failure.
constexpr const char* kDuplicateWarning = "There is more than one instance of Singleton of type";

TEST(CSingleton, MadeNewOnFirstReadWithInitOnce)
{
    using T = CCounted<1>;
    // Static counters keep their value when tests are repeated in one process, so each test starts
    // from zero.
    T::inits = 0;
    engine::TestRunner runner;
    runner.LoadScene([] {}, "Game");
    const Ref<T> first = T::Instance();
    ASSERT_TRUE(first);
    // The made object is named from the prefix "#(S) " and the type without its namespace.
    EXPECT_EQ(first->gameObject()->name(), "#(S) CCounted<1>");
    EXPECT_EQ(T::Instance(), first);
    EXPECT_EQ(T::inits, 1);
    EXPECT_FALSE(T::IsNull());
}

TEST(CSingleton, PersistentOneSurvivesASceneLoadWithoutAnotherInit)
{
    using T = CPersistent<1>;
    T::inits = 0;
    engine::TestRunner runner;
    runner.LoadScene([] {}, "Game");
    const Ref<T> first = T::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject()->name(), "#(SP) CPersistent<1>");
    runner.LoadScene([] {}, "Other");
    runner.Step();
    // A Ref tests false once its object is destroyed, so this checks the object itself and not
    // just the handle.
    EXPECT_TRUE(first) << "the persistent object outlived the load";
    EXPECT_EQ(T::Instance(), first);
    EXPECT_EQ(T::inits, 1);
}

TEST(CSingleton, NonPersistentOneDiesWithItsSceneAndIsMadeAgain)
{
    using T = CCounted<2>;
    T::inits = 0;
    engine::TestRunner runner;
    runner.LoadScene([] {}, "Game");
    const Ref<T> first = T::Instance();
    runner.LoadScene([] {}, "Other");
    runner.Step();
    // The handle goes false with the scene, and IsNull must agree, or the next read would return a
    // dead object.
    EXPECT_FALSE(first);
    EXPECT_TRUE(T::IsNull());
    const Ref<T> second = T::Instance();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // One Init for each of the two instances.
    EXPECT_EQ(T::inits, 2);
}

TEST(CSingleton, FoundInTheSceneIsTakenAsItIs)
{
    using T = CCounted<3>;
    T::inits = 0;
    engine::TestRunner runner;
    runner.LoadScene([] { GameObject::Create("Controller")->AddComponent<T>(); }, "Game");
    const Ref<T> found = T::Instance();
    ASSERT_TRUE(found);
    // The "#(S)" name is for objects the singleton makes itself.
    EXPECT_EQ(found->gameObject()->name(), "Controller") << "a found singleton keeps its name";
    EXPECT_EQ(T::inits, 1);
}

TEST(CSingleton, ReadFromAnEarlierWakeUpFindsTheSceneInstance)
{
    using T = CCounted<4>;
    T::inits = 0;
    engine::TestRunner runner;
    runner.LoadScene(
        []
        {
            // The reader is created first, so its Awake may ask for the singleton before the
            // Controller's own Awake has registered it. Instance() must then search the scene and
            // not make a new one.
            GameObject::Create("Reader")->AddComponent<CEarlyReader<T>>();
            GameObject::Create("Controller")->AddComponent<T>();
        },
        "Game");
    ASSERT_TRUE(CEarlyReader<T>::seen);
    EXPECT_EQ(CEarlyReader<T>::seen->gameObject()->name(), "Controller");
    EXPECT_EQ(T::inits, 1);
    // One component in all: a second would mean the early read had made its own.
    EXPECT_EQ(engine::Object::FindObjectsOfType<T>().size(), 1u);
    CEarlyReader<T>::seen = nullptr;
}

TEST(CSingleton, DuplicatesInTheSceneAreRemovedWithOneWarning)
{
    using T = CCounted<5>;
    T::inits = 0;
    engine::TestRunner runner;
    engine::log::ScopedCapture capture;
    runner.LoadScene(
        []
        {
            GameObject::Create("First")->AddComponent<T>();
            GameObject::Create("Second")->AddComponent<T>();
            GameObject::Create("Third")->AddComponent<T>();
        },
        "Game");
    // The duplicates are counted after a full frame, by which time they must be gone.
    runner.Step();
    const Ref<T> survivor = T::Instance();
    ASSERT_TRUE(survivor);
    EXPECT_EQ(survivor->gameObject()->name(), "First");
    EXPECT_EQ(engine::Object::FindObjectsOfType<T>().size(), 1u);
    EXPECT_EQ(T::inits, 1);
    EXPECT_FALSE(T::IsNull()) << "destroying the duplicates did not unregister the survivor";
    std::size_t warnings = 0;
    for (const auto& entry : capture.Entries())
        if (entry.level == engine::log::Level::Warning &&
            entry.text.find(kDuplicateWarning) != std::string::npos)
        {
            ++warnings;
            // The warning gives the type with its namespace, unlike the object names made by the
            // singleton.
            EXPECT_NE(entry.text.find(
                          "\"singleton_test::CCounted<5>\". Keeping the first one. Destroying the others."),
                      std::string::npos)
                << entry.text;
        }
    // Two duplicates are removed, but they are reported together.
    EXPECT_EQ(warnings, 1u);
}

TEST(CSingleton, DestroyedInstanceIsMadeAgainWithInit)
{
    using T = CCounted<6>;
    T::inits = 0;
    engine::TestRunner runner;
    runner.LoadScene([] {}, "Game");
    const Ref<T> first = T::Instance();
    engine::Object::Destroy(first->gameObject());
    runner.Step();
    EXPECT_TRUE(T::IsNull());
    // Destroying the registered instance has to clear the flag as well, so that the next read
    // makes a new one.
    EXPECT_FALSE(T::instantiated);
    const Ref<T> second = T::Instance();
    ASSERT_TRUE(second);
    EXPECT_EQ(T::inits, 2);
}

TEST(CSingleton, NothingIsMadeAfterTheQuitStep)
{
    using T = CCounted<7>;
    T::inits = 0;
    engine::TestRunner runner;
    runner.LoadScene([] {}, "Game");
    const Ref<T> first = T::Instance();
    // From here on the type may hand out what it has but must not make anything, since a new
    // object would appear in the middle of the shutdown.
    engine::FrameLoop::SendApplicationQuit();
    EXPECT_TRUE(T::destroyed);
    EXPECT_EQ(T::Instance(), first) << "reads give the last registered instance";
    engine::Object::Destroy(first->gameObject());
    runner.Step();
    // The last instance is gone now, so the read gives an empty Ref where it would normally make a
    // replacement.
    EXPECT_FALSE(T::Instance());
    EXPECT_TRUE(engine::Object::FindObjectsOfType<T>().empty());
    EXPECT_EQ(T::inits, 1);
    // The flag is static; left set, it would stop this type from being made if the test ran again
    // in the same process.
    T::destroyed = false;
}

TEST(CSingleton, MadeFromItsTemplate)
{
    engine::Templates::Register("Singletons/#CFromTemplate",
                                [](const Ref<GameObject>& pRoot)
                                {
                                    // The component is added while Instance() is still at work, so
                                    // its wake-up happens before the read has returned. It must be
                                    // taken as the instance being made and not start another.
                                    pRoot->AddComponent<CFromTemplate>();
                                    GameObject::Create("Child", pRoot->transform());
                                });
    CFromTemplate::inits = 0;
    engine::TestRunner runner;
    runner.LoadScene([] {}, "Game");
    const Ref<CFromTemplate> made = CFromTemplate::Instance();
    ASSERT_TRUE(made);
    // The object takes the singleton's own name, not the key of its template.
    EXPECT_EQ(made->gameObject()->name(), "#(SP) CFromTemplate");
    EXPECT_EQ(made->transform()->childCount(), 1) << "the template's own content came along";
    EXPECT_EQ(engine::Object::FindObjectsOfType<CFromTemplate>().size(), 1u)
        << "the template's wake-up made no second";
    EXPECT_EQ(CFromTemplate::inits, 1);
}

TEST(CSingleton, MissingTemplateFailsLoudlyOnEveryReadUntilItExists)
{
    CTemplateMissing::instantiated = false;
    engine::TestRunner runner;
    runner.LoadScene([] {}, "Game");
    engine::log::ScopedCapture capture;
    for (int read = 1; read <= 2; ++read)
    {
        SCOPED_TRACE(read);
        // Written out instead of EXPECT_THROW because the message must be checked too: it has to
        // name both the template and the type.
        try
        {
            CTemplateMissing::Instance();
            FAIL() << "no error raised";
        }
        catch (const TolvarEngine::CSingletonTemplateMissing& e)
        {
            const std::string message = e.what();
            EXPECT_NE(message.find("Singletons/#Nowhere"), std::string::npos);
            EXPECT_NE(message.find("CTemplateMissing"), std::string::npos);
        }
        EXPECT_FALSE(CTemplateMissing::instantiated);
        // One error is logged per failed read, so the count is 1 after the first and 2 after the
        // second.
        EXPECT_EQ(capture.Count(engine::log::Level::Error), static_cast<std::size_t>(read));
    }
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Singletons/#Nowhere"));
    EXPECT_TRUE(engine::Object::FindObjectsOfType<CTemplateMissing>().empty()) << "no object left behind";

    // No flag is reset in between: the failed reads must have left the type free to try again.
    engine::Templates::Register("Singletons/#Nowhere",
                                [](const Ref<GameObject>& pRoot) { pRoot->AddComponent<CTemplateMissing>(); });
    EXPECT_TRUE(CTemplateMissing::Instance()) << "looked for again once it exists";
}

// A scene whose one component of T sits on an object or a component that is switched off.
template <class T> void ExpectPlacedOneTaken(bool pObjectActive, bool pComponentEnabled)
{
    T::inits = 0;
    engine::TestRunner runner;
    Ref<T> placed;
    runner.LoadScene(
        [&]
        {
            Ref<GameObject> object = GameObject::Create("Placed");
            // Set before the component is added, so in the inactive case T never sits on an active
            // object.
            object->SetActive(pObjectActive);
            placed = object->AddComponent<T>();
            placed->SetEnabled(pComponentEnabled);
        },
        "Game");
    runner.Step();
    EXPECT_EQ(T::Instance(), placed);
    // The All form is used because the placed one may be disabled or inactive and still has to be
    // counted.
    EXPECT_EQ(engine::Object::FindObjectsOfTypeAll<T>().size(), 1u) << "no \"#(S)\" twin";
    EXPECT_EQ(T::inits, 1);
}

TEST(CSingleton, OnePlacedDisabledOrInactiveIsTakenWithoutATwin)
{
    {
        SCOPED_TRACE("disabled component");
        // Separate types keep the registration of one case from answering the read of the other.
        ExpectPlacedOneTaken<CCounted<8>>(true, false);
    }
    {
        SCOPED_TRACE("inactive object");
        ExpectPlacedOneTaken<CCounted<9>>(false, true);
    }
}

TEST(CSingleton, RefusedInABannedSceneOnlyForThatScene)
{
    engine::Templates::Register("Singletons/#CBanned",
                                [](const Ref<GameObject>& pRoot) { pRoot->AddComponent<CBanned>(); });
    CBanned::inits = 0;
    engine::TestRunner runner;
    engine::log::ScopedCapture capture;
    runner.LoadScene([] {}, "Menu");
    EXPECT_FALSE(CBanned::Instance());
    // The second read must be refused in silence, so the log still holds one error after both.
    EXPECT_FALSE(CBanned::Instance());
    EXPECT_EQ(capture.Count(engine::log::Level::Error), 1u)
        << "the refusal holds for the scene, without retrying";
    // The text is compared as it stands, accents included, so it has to change together with the
    // logged message.
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error,
                                 "Pokoušíš se vyrobit singleton v zabanované scéně. Vytváření ruším!"));
    EXPECT_EQ(CBanned::inits, 0);

    // Loading a scene with another name ends the refusal without any reset by the caller.
    runner.LoadScene([] {}, "Game");
    const Ref<CBanned> made = CBanned::Instance();
    ASSERT_TRUE(made) << "another scene may make it";
    EXPECT_EQ(CBanned::inits, 1);
}
} // namespace singleton_test
