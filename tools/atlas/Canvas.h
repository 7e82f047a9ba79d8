#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// Drawing helpers of the atlas generator: a float RGBA tile with a few antialiased shapes and
// deterministic noise, so every build draws the same pixels.
namespace atlas
{

inline constexpr int kTile = 32; // pixels per tile side; an atlas is 16 x 16 tiles

struct Col
{
    float r = 0, g = 0, b = 0, a = 1;
};

inline Col Rgb(float pR, float pG, float pB, float pA = 1.0f)
{
    return {pR, pG, pB, pA};
}
inline Col Hex(std::uint32_t pRgb, float pA = 1.0f)
{
    return {((pRgb >> 16) & 255) / 255.0f, ((pRgb >> 8) & 255) / 255.0f, (pRgb & 255) / 255.0f, pA};
}
inline Col Mix(Col pA, Col pB, float pT)
{
    return {pA.r + (pB.r - pA.r) * pT, pA.g + (pB.g - pA.g) * pT, pA.b + (pB.b - pA.b) * pT,
            pA.a + (pB.a - pA.a) * pT};
}
inline Col Shade(Col pC, float pF)
{
    return {pC.r * pF, pC.g * pF, pC.b * pF, pC.a};
}
inline Col WithAlpha(Col pC, float pA)
{
    return {pC.r, pC.g, pC.b, pA};
}

// Integer hash noise in [0, 1).
inline float Hash(int pX, int pY, std::uint32_t pSeed)
{
    std::uint32_t h = static_cast<std::uint32_t>(pX) * 374761393u +
                      static_cast<std::uint32_t>(pY) * 668265263u + pSeed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

// Smooth value noise that wraps every kTile pixels, so tiles repeat without seams.
inline float Noise(float pX, float pY, int pCell, std::uint32_t pSeed)
{
    const int period = kTile / pCell;
    const float fx = pX / pCell, fy = pY / pCell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int pI, int pJ)
    { return Hash(((pI % period) + period) % period, ((pJ % period) + period) % period, pSeed); };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Three octaves of wrapping noise in [0, 1).
inline float Fbm(float pX, float pY, std::uint32_t pSeed)
{
    return 0.5f * Noise(pX, pY, 8, pSeed) + 0.3f * Noise(pX, pY, 4, pSeed + 17) +
           0.2f * Noise(pX, pY, 2, pSeed + 31);
}

/// One tile; pixel (0, 0) is the top left corner as the tile appears in the picture.
struct Tile
{
    std::array<Col, kTile * kTile> px{};

    Col& At(int pX, int pY) { return px[static_cast<std::size_t>(pY * kTile + pX)]; }
    const Col& At(int pX, int pY) const { return px[static_cast<std::size_t>(pY * kTile + pX)]; }

    template <typename F> void Each(F pF)
    {
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                pF(x, y, At(x, y));
    }

    void Fill(Col pC)
    {
        for (Col& c : px)
            c = pC;
    }

    // Blends pC over the pixel with coverage pCover.
    void Blend(int pX, int pY, Col pC, float pCover)
    {
        if (pX < 0 || pY < 0 || pX >= kTile || pY >= kTile || pCover <= 0) return;
        Col& d = At(pX, pY);
        const float a = std::clamp(pC.a * pCover, 0.0f, 1.0f);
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

    // Covers every pixel for which pInside is true at 4 x 4 sample points per pixel.
    template <typename F> void Shape(Col pC, F pInside)
    {
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
            {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (pInside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
                if (hits) Blend(x, y, pC, hits / 16.0f);
            }
    }

    void Rect(float pX0, float pY0, float pX1, float pY1, Col pC)
    {
        Shape(pC, [&](float x, float y) { return x >= pX0 && x < pX1 && y >= pY0 && y < pY1; });
    }

    void Ellipse(float pCx, float pCy, float pRx, float pRy, Col pC)
    {
        Shape(pC,
              [&](float x, float y)
              {
                  const float dx = (x - pCx) / pRx, dy = (y - pCy) / pRy;
                  return dx * dx + dy * dy <= 1.0f;
              });
    }

    // A thick segment with round ends.
    void Line(float pX0, float pY0, float pX1, float pY1, float pWidth, Col pC)
    {
        const float vx = pX1 - pX0, vy = pY1 - pY0, len2 = std::max(vx * vx + vy * vy, 1e-6f);
        const float r = pWidth * 0.5f;
        Shape(pC,
              [&](float x, float y)
              {
                  const float t = std::clamp(((x - pX0) * vx + (y - pY0) * vy) / len2, 0.0f, 1.0f);
                  const float dx = x - (pX0 + vx * t), dy = y - (pY0 + vy * t);
                  return dx * dx + dy * dy <= r * r;
              });
    }

    // A filled polygon (even-odd rule) given as x, y pairs.
    void Polygon(std::initializer_list<float> pXY, Col pC)
    {
        const std::vector<float> p(pXY);
        const std::size_t n = p.size() / 2;
        Shape(pC,
              [&](float x, float y)
              {
                  bool in = false;
                  for (std::size_t i = 0, j = n - 1; i < n; j = i++)
                  {
                      const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
                      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
                  }
                  return in;
              });
    }

    // A dark rim around the drawn (opaque) part of a picture, the usual look of item icons.
    void Outline(Col pC)
    {
        Tile copy = *this;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
            {
                if (copy.At(x, y).a > 0.5f) continue;
                float near = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= kTile || ny >= kTile) continue;
                        near = std::max(near, copy.At(nx, ny).a * ((dx == 0 || dy == 0) ? 1.0f : 0.6f));
                    }
                if (near > 0.5f)
                {
                    Col& d = At(x, y);
                    const float keep = d.a;
                    Blend(x, y, pC, 1.0f);
                    d.a = std::max(keep, pC.a);
                }
            }
    }

    // Darkens the border pixels by pF, the bevel of most building blocks.
    void Bevel(float pLight, float pDark)
    {
        for (int i = 0; i < kTile; ++i)
        {
            At(i, 0) = Shade(At(i, 0), pLight);
            At(0, i) = Shade(At(0, i), pLight);
            At(i, kTile - 1) = Shade(At(i, kTile - 1), pDark);
            At(kTile - 1, i) = Shade(At(kTile - 1, i), pDark);
        }
    }
};

/// A whole atlas of 16 x 16 tiles.
struct Atlas
{
    static constexpr int kSize = 16 * kTile;
    std::vector<Col> px = std::vector<Col>(static_cast<std::size_t>(kSize * kSize), Col{0, 0, 0, 0});
    std::array<bool, 256> used{};

    // Tile rows count from the bottom of the texture, picture rows from the top.
    void Put(int pCol, int pRow, const Tile& pTile)
    {
        const int ox = pCol * kTile, oy = (15 - pRow) * kTile;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                px[static_cast<std::size_t>((oy + y) * kSize + ox + x)] = pTile.At(x, y);
        used[static_cast<std::size_t>(pRow * 16 + pCol)] = true;
    }

    Tile Get(int pCol, int pRow) const
    {
        Tile t;
        const int ox = pCol * kTile, oy = (15 - pRow) * kTile;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                t.At(x, y) = px[static_cast<std::size_t>((oy + y) * kSize + ox + x)];
        return t;
    }

    bool Used(int pCol, int pRow) const { return used[static_cast<std::size_t>(pRow * 16 + pCol)]; }

    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> out(px.size() * 4);
        for (std::size_t i = 0; i < px.size(); ++i)
        {
            const Col& c = px[i];
            out[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            out[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            out[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
        return out;
    }
};

} // namespace atlas
