/*
 * Paints the launcher's widgets as filled shapes on a Picture of the size asked for. Later shapes
 * cover earlier ones, so shadows and borders are drawn before faces, and highlights and symbols
 * come last. The functions share no state and can be called in any order.
 */
#include "tools/launcher_art/Widgets.h"

#include <cmath>

namespace art
{
Picture Button(int pW, int pH, Col pColour)
{
    Picture p(pW, pH);
    const float w = static_cast<float>(pW), h = static_cast<float>(pH), r = h * 0.3f;
    p.RoundRect(0, 4, w, h, r, Shade(pColour, 0.55f));
    // The face stops 4 pixels above the bottom and the darker copy starts 4 lower, so a 76 pixel
    // high button shows that copy as a lip from 72 to 76.
    p.RoundRect(0, 0, w, h - 4, r, pColour);
    p.RoundRect(4, 3, w - 4, h * 0.45f, r * 0.8f, WithAlpha(Hex(0xffffff), 0.18f));
    return p;
}

Picture Panel(int pW, int pH)
{
    Picture p(pW, pH);
    const float w = static_cast<float>(pW), h = static_cast<float>(pH);
    p.RoundRect(0, 0, w, h, 28, Hex(0xffffff, 0.35f));
    // Inset by 3 with radius 25 instead of 28, which keeps the border equally wide round the
    // corners.
    p.RoundRect(3, 3, w - 3, h - 3, 25, Hex(0x16203a, 0.86f));
    p.RoundRect(3, 3, w - 3, 70, 25, Hex(0x2a3a66, 0.6f));
    return p;
}

Picture Arrow(int pSize, bool pLeft)
{
    Picture p(pSize, pSize);
    const float s = static_cast<float>(pSize), c = s * 0.5f;
    p.Ellipse(c, c + 2, c - 1, c - 1, Hex(0x0b1220, 0.5f));
    p.Ellipse(c, c, c - 2, c - 2, Hex(0xf4b93a));
    const float d = pLeft ? -1.0f : 1.0f;
    // d mirrors the triangle about the centre: at size 60 its tip is at x 42 for right and 18 for
    // left.
    p.Polygon({{c + d * s * 0.2f, c}, {c - d * s * 0.12f, c - s * 0.22f}, {c - d * s * 0.12f, c + s * 0.22f}},
              Hex(0x3a2a10));
    return p;
}

Picture Gear(int pSize)
{
    Picture p(pSize, pSize);
    const float s = static_cast<float>(pSize), c = s * 0.5f;
    p.Ellipse(c, c, c - 1, c - 1, Hex(0x2a3a66, 0.9f));
    std::vector<Pt> teeth;
    for (int i = 0; i < 16; ++i)
    {
        const float a = i * 3.14159265f / 8.0f;
        // Sixteen points at 22.5 degrees alternate between two radii, which gives eight teeth.
        const float r = (i % 2 ? 0.26f : 0.34f) * s;
        teeth.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
    }
    p.Polygon(teeth, Hex(0xe8ecf5));
    p.Ellipse(c, c, s * 0.1f, s * 0.1f, Hex(0x2a3a66));
    return p;
}

Picture VideoBadge(int pW, int pH)
{
    Picture p(pW, pH);
    const float w = static_cast<float>(pW), h = static_cast<float>(pH);
    p.RoundRect(0, 0, w, h, h * 0.3f, Hex(0xe0413a));
    p.RoundRect(h * 0.25f, h * 0.22f, h * 1.25f, h * 0.78f, 4, Hex(0xffffff));
    p.Polygon({{h * 0.6f, h * 0.34f}, {h * 0.95f, h * 0.5f}, {h * 0.6f, h * 0.66f}}, Hex(0xe0413a));
    return p;
}

Picture Switch(int pW, int pH, bool pOn)
{
    Picture p(pW, pH);
    const float w = static_cast<float>(pW), h = static_cast<float>(pH);
    p.RoundRect(0, 0, w, h, h * 0.5f, pOn ? Hex(0x3fbf6a) : Hex(0x4a5570));
    p.RoundRect(3, 3, w - 3, h - 3, h * 0.45f, pOn ? Hex(0x52d37d) : Hex(0x2b3450));
    // The knob's centre sits half a height from its end: x 170 on and 30 off at 200 x 60.
    const float cx = pOn ? w - h * 0.5f : h * 0.5f;
    p.Ellipse(cx, h * 0.5f, h * 0.36f, h * 0.36f, Hex(0xffffff));
    return p;
}

Picture BarTrack(int pW, int pH)
{
    Picture p(pW, pH);
    p.RoundRect(0, 0, static_cast<float>(pW), static_cast<float>(pH), pH * 0.5f, Hex(0x0b1220, 0.8f));
    return p;
}

Picture BarFill(int pW, int pH)
{
    Picture p(pW, pH);
    const float w = static_cast<float>(pW), h = static_cast<float>(pH);
    p.RoundRect(3, 3, w - 3, h - 3, h * 0.4f, Hex(0x52d37d));
    p.RoundRect(5, 4, w - 5, h * 0.45f, h * 0.3f, Hex(0xffffff, 0.3f));
    return p;
}

Picture Card(int pW, int pH)
{
    Picture p(pW, pH);
    const float w = static_cast<float>(pW), h = static_cast<float>(pH);
    p.RoundRect(0, 6, w, h, 22, Hex(0x000000, 0.35f));
    p.RoundRect(0, 0, w, h - 6, 22, Hex(0xfff6e0));
    return p;
}
} // namespace art
