// A session ends a frame without waiting for its pixels and shows it just before the next frame
// draws, so that the rasteriser fills one frame while the next one updates.
#include "engine/desktop/DesktopSession.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace
{
RenderFrameData Cleared(Color pColor)
{
    RenderFrameData frame;
    frame.views.emplace_back();
    frame.views.back().backgroundColor = pColor;
    return frame;
}

Color32 Centre(const DesktopWindow& pWindow)
{
    int w = 0, h = 0;
    const auto pixels = pWindow.ReadPixels(w, h);
    const std::size_t i = (static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) + static_cast<std::size_t>(w / 2)) * 4;
    return Color32(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
}
} // namespace

TEST(DesktopSession, EachFrameIsShownOnceInTurnJustBeforeTheNextOneDraws)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    DesktopSession session;
    std::string error;
    ASSERT_TRUE(session.Open(64, 48, "test", false, error)) << error;

    session.backend->DrawFrame(Cleared(Color(1, 0, 0)));
    EXPECT_EQ(session.framesShown(), 0u);
    session.EndFrame();
    // Ended, not shown yet: the back buffer still holds the frame (what a screenshot reads).
    EXPECT_TRUE(session.presentPending());
    EXPECT_EQ(session.framesShown(), 0u);
    EXPECT_EQ(Centre(session.window).r, 255);

    // The next frame shows it before drawing over it.
    session.backend->DrawFrame(Cleared(Color(0, 1, 0)));
    EXPECT_FALSE(session.presentPending());
    EXPECT_EQ(session.framesShown(), 1u);
    EXPECT_EQ(Centre(session.window).g, 255);
    session.EndFrame();

    // A frame that draws nothing shows the last one at its end, as a swap per frame would.
    session.EndFrame();
    EXPECT_EQ(session.framesShown(), 2u);
    EXPECT_TRUE(session.presentPending());

    session.PresentPending();
    EXPECT_EQ(session.framesShown(), 3u);
    session.PresentPending();
    EXPECT_EQ(session.framesShown(), 3u) << "nothing was left to show";
}
