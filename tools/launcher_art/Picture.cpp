/*
 * Rasterises filled shapes into a buffer of float colours with straight alpha and writes it out as
 * a PNG. The shape methods give Shape a bounding box and an inside test; it turns sample hits into
 * coverage and passes that to Blend. Paint and VerticalGradient call Blend directly at full
 * coverage. Each call composites over what is already there, so call order decides what ends up on
 * top. Rounding to 8 bits waits until Save.
 */
#include "tools/launcher_art/Picture.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image_write.h>

namespace art
{
Col Hex(std::uint32_t pRgb, float pA)
{
    return {((pRgb >> 16) & 255) / 255.0f, ((pRgb >> 8) & 255) / 255.0f, (pRgb & 255) / 255.0f, pA};
}

Col Mix(Col pA, Col pB, float pT)
{
    // pT is not clamped, so values outside 0..1 extrapolate past the two colours.
    return {pA.r + (pB.r - pA.r) * pT, pA.g + (pB.g - pA.g) * pT, pA.b + (pB.b - pA.b) * pT,
            pA.a + (pB.a - pA.a) * pT};
}

Col Shade(Col pC, float pF)
{
    // Factors above 1 brighten, so each channel is capped at 1; alpha is left alone.
    return {std::min(pC.r * pF, 1.0f), std::min(pC.g * pF, 1.0f), std::min(pC.b * pF, 1.0f), pC.a};
}

Col WithAlpha(Col pC, float pA)
{
    return {pC.r, pC.g, pC.b, pA};
}

float Hash(int pX, int pY, std::uint32_t pSeed)
{
    // Unsigned arithmetic wraps, so negative coordinates and overflow are well defined here.
    std::uint32_t h = static_cast<std::uint32_t>(pX) * 374761393u +
                      static_cast<std::uint32_t>(pY) * 668265263u + pSeed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is not
    // reached.
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

Picture::Picture(int pWidth, int pHeight, Col pFill)
    : m_w(pWidth), m_h(pHeight), m_px(static_cast<size_t>(pWidth * pHeight), pFill)
{
}

void Picture::Blend(int pX, int pY, Col pC, float pCover)
{
    // Pixels off the picture are dropped here, so callers may draw past the edges.
    if (pX < 0 || pY < 0 || pX >= m_w || pY >= m_h || pCover <= 0) return;
    Col& d = At(pX, pY);
    const float a = std::clamp(pC.a * pCover, 0.0f, 1.0f);
    // Source-over with straight alpha: the weighted colours are divided by outA again. Half
    // coverage of an opaque colour on a clear pixel gives alpha 0.5 and the full colour, not a
    // darkened one.
    const float outA = a + d.a * (1 - a);
    if (outA <= 0)
    {
        d = {0, 0, 0, 0};
        return;
    }
    d.r = (pC.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (pC.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (pC.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

void Picture::Shape(Col pC, float pX0, float pY0, float pX1, float pY1,
                    const std::function<bool(float, float)>& pInside)
{
    // The box grows by a pixel and is clipped to the picture; a shape wholly outside leaves the
    // loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(pX0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(pY0)) - 1);
    const int x1 = std::min(m_w - 1, static_cast<int>(std::ceil(pX1)) + 1);
    const int y1 = std::min(m_h - 1, static_cast<int>(std::ceil(pY1)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx)
                    hits += pInside(x + (sx + 0.5f) / 3.0f, y + (sy + 0.5f) / 3.0f);
            // Five hits of nine give a coverage of about 0.56.
            if (hits) Blend(x, y, pC, hits / 9.0f);
        }
}

void Picture::Paint(const std::function<Col(float, float)>& pColour)
{
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x)
        {
            const Col c = pColour(x + 0.5f, y + 0.5f);
            Blend(x, y, c, 1.0f);
        }
}

void Picture::Rect(float pX0, float pY0, float pX1, float pY1, Col pC)
{
    // Half-open bounds keep two rectangles that share an edge from both claiming a sample.
    Shape(pC, pX0, pY0, pX1, pY1,
          [&](float x, float y) { return x >= pX0 && x < pX1 && y >= pY0 && y < pY1; });
}

void Picture::RoundRect(float pX0, float pY0, float pX1, float pY1, float pRadius, Col pC)
{
    Shape(pC, pX0, pY0, pX1, pY1,
          [&](float x, float y)
          {
              if (x < pX0 || x >= pX1 || y < pY0 || y >= pY1) return false;
              // Nearest point of the rectangle inset by pRadius, so only the corners are rounded.
              // std::clamp needs ordered bounds: pRadius must not exceed half the shorter side.
              const float cx = std::clamp(x, pX0 + pRadius, pX1 - pRadius);
              const float cy = std::clamp(y, pY0 + pRadius, pY1 - pRadius);
              const float dx = x - cx, dy = y - cy;
              return dx * dx + dy * dy <= pRadius * pRadius;
          });
}

void Picture::Ellipse(float pCx, float pCy, float pRx, float pRy, Col pC)
{
    Shape(pC, pCx - pRx, pCy - pRy, pCx + pRx, pCy + pRy,
          [&](float x, float y)
          {
              // Scales the ellipse to a unit circle, so both radii must be non-zero.
              const float dx = (x - pCx) / pRx, dy = (y - pCy) / pRy;
              return dx * dx + dy * dy <= 1.0f;
          });
}

void Picture::Polygon(const std::vector<Pt>& pPoints, Col pC)
{
    if (pPoints.size() < 3) return;
    float x0 = pPoints[0].x, x1 = x0, y0 = pPoints[0].y, y1 = y0;
    for (const Pt& p : pPoints)
    {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Shape(pC, x0, y0, x1, y1,
          [&](float x, float y)
          {
              bool inside = false;
              // Even-odd crossing test, which also handles concave outlines. j trails i and starts
              // at the last point, which closes the outline.
              for (size_t i = 0, j = pPoints.size() - 1; i < pPoints.size(); j = i++)
              {
                  const Pt& a = pPoints[i];
                  const Pt& b = pPoints[j];
                  // The first condition holds only if the edge spans y, so b.y - a.y cannot be
                  // zero in the division.
                  if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                      inside = !inside;
              }
              return inside;
          });
}

void Picture::Line(float pX0, float pY0, float pX1, float pY1, float pWidth, Col pC)
{
    // The floor on len2 avoids dividing by zero; a line without length becomes a round dot.
    const float vx = pX1 - pX0, vy = pY1 - pY0, len2 = std::max(vx * vx + vy * vy, 1e-6f);
    const float r = pWidth * 0.5f;
    Shape(pC, std::min(pX0, pX1) - r, std::min(pY0, pY1) - r, std::max(pX0, pX1) + r, std::max(pY0, pY1) + r,
          [&](float x, float y)
          {
              const float t = std::clamp(((x - pX0) * vx + (y - pY0) * vy) / len2, 0.0f, 1.0f);
              const float dx = x - (pX0 + vx * t), dy = y - (pY0 + vy * t);
              return dx * dx + dy * dy <= r * r;
          });
}

void Picture::VerticalGradient(Col pTop, Col pBottom)
{
    for (int y = 0; y < m_h; ++y)
    {
        // The last row gets exactly pBottom; the max keeps a one-row picture from dividing by
        // zero.
        const Col c = Mix(pTop, pBottom, static_cast<float>(y) / std::max(1, m_h - 1));
        for (int x = 0; x < m_w; ++x)
            Blend(x, y, c, 1.0f);
    }
}

void Picture::IsoCube(float pCx, float pCy, float pSize, Col pTop, Col pLeft, Col pRight)
{
    // With pSize 32 the top face is 32 wide and 16 high, and the sides drop 16.
    const float w = pSize * 0.5f, h = pSize * 0.25f, d = pSize * 0.5f;
    const Pt top{pCx, pCy - h}, right{pCx + w, pCy}, bottom{pCx, pCy + h}, left{pCx - w, pCy};
    Polygon({top, right, bottom, left}, pTop);
    Polygon({left, bottom, {bottom.x, bottom.y + d}, {left.x, left.y + d}}, pLeft);
    Polygon({bottom, right, {right.x, right.y + d}, {bottom.x, bottom.y + d}}, pRight);
}

bool Picture::Save(const std::filesystem::path& pFile) const
{
    std::vector<unsigned char> bytes(static_cast<size_t>(m_w * m_h * 4));
    for (size_t i = 0; i < m_px.size(); ++i)
    {
        const Col& c = m_px[i];
        // Clamping first keeps the rounded value within a byte.
        bytes[i * 4 + 0] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 3] = static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    }
    return stbi_write_png(pFile.string().c_str(), m_w, m_h, 4, bytes.data(), m_w * 4) != 0;
}
} // namespace art
