/*
 * Drives SdlCursor through a real window and checks what SDL reports after each step. Cursor holds
 * the wanted image and visibility as static state, and Apply carries that state over to SDL, so
 * every change below is followed by Apply before anything is checked.
 */
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SdlCursor.h"
#include "engine/input/Cursor.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;

TEST(SdlCursor, PointerImageFollowsTheGameAndComesBackToTheSystemArrow)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    DesktopWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(64, 64, "cursor", false, error)) << error;
    {
        // The inner scope destroys the SdlCursor before window.Close runs.
        SdlCursor cursor;
        cursor.Apply();
        SDL_Cursor* arrow = cursor.current();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(SDL_GetCursor(), arrow);

        auto image = std::make_shared<Texture2D>(8, 8);
        Cursor::SetCursor(image, Vector2(3, 4));
        cursor.Apply();
        SDL_Cursor* custom = cursor.current();
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(SDL_GetCursor(), custom);

        cursor.Apply(); // nothing changed: the same pointer stays
        EXPECT_EQ(cursor.current(), custom);

        Cursor::SetCursor(nullptr, Vector2(0, 0));
        cursor.Apply();
        EXPECT_NE(cursor.current(), custom) << "the image was put back";
        EXPECT_EQ(SDL_GetCursor(), cursor.current());

        Cursor::SetVisible(false);
        cursor.Apply();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        Cursor::SetVisible(true);
        cursor.Apply();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    }
    // Cursor state is static and outlives this test, so it is reset here rather than left for the
    // next one.
    Cursor::Reset();
    window.Close();
}
