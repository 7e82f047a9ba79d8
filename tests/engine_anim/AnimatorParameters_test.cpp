/*
 * Checks the typed parameter store of the animator: values are set and read by name or by the hash
 * of the name, and a wrong name or type changes nothing. Defaults are given as floats and read
 * back in the parameter's own type.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AnimatorParameters, NamesAndIdsReachTheSameParameter)
{
    AnimatorParameters params;
    params.AddParameter("attack", AnimatorParameterType::Int, 2.0f);
    params.AddParameter("running", AnimatorParameterType::Bool);
    params.AddParameter("speed", AnimatorParameterType::Float, 1.5f);
    params.AddParameter("hit", AnimatorParameterType::Trigger, 1.0f);

    EXPECT_EQ(params.GetInteger("attack"), 2);
    params.SetInteger(AnimatorParameters::StringToHash("attack"), 5);
    EXPECT_EQ(params.GetInteger("attack"), 5);
    params.SetBool("running", true);
    EXPECT_TRUE(params.GetBool(AnimatorParameters::StringToHash("running")));
    EXPECT_FLOAT_EQ(params.GetFloat("speed"), 1.5f);
    // Triggers start unset whatever default is given.
    const int hit = AnimatorParameters::StringToHash("hit");
    EXPECT_FALSE(params.GetTrigger(hit));
    params.SetTrigger(hit);
    EXPECT_TRUE(params.GetTrigger(hit));
    params.ResetTrigger(hit);
    EXPECT_FALSE(params.GetTrigger(hit));
}

TEST(AnimatorParameters, HashIsStableAndTellsNamesApart)
{
    // FNV-1a of the bytes: the empty name is the offset basis.
    EXPECT_EQ(static_cast<std::uint32_t>(AnimatorParameters::StringToHash("")), 2166136261u);
    // The hash is returned as a signed int, so it is cast before being compared with a constant
    // above the int range.
    EXPECT_EQ(static_cast<std::uint32_t>(AnimatorParameters::StringToHash("a")), 0xe40c292cu);
    EXPECT_NE(AnimatorParameters::StringToHash("attack"), AnimatorParameters::StringToHash("Attack"));
}

// A read of an unknown name gives 0, and a write of the wrong type leaves the bool false.
TEST(AnimatorParameters, UnknownOrMistypedParametersAreLoggedOnceAndIgnored)
{
    AnimatorParameters params;
    params.AddParameter("running", AnimatorParameterType::Bool);
    log::ScopedCapture capture;
    params.SetInteger("running", 3);
    params.SetInteger("running", 4);
    params.SetFloat("missing", 1.0f);
    EXPECT_FALSE(params.GetBool("running"));
    EXPECT_EQ(params.GetInteger("missing"), 0);
    // One warning per parameter, not per call: two wrong writes to "running" make the first, and
    // the write and read of "missing" share the second.
    EXPECT_EQ(capture.Count(log::Level::Warning), 2u);
}
