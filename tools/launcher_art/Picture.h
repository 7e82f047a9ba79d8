#pragma once
// A float RGBA picture with antialiased shapes, gradients and isometric blocks, for the launcher's art.
// Pixel (0, 0) is the top left corner; everything is deterministic, so every build draws the same bytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace art
{
struct Col
{
    float r = 0, g = 0, b = 0, a = 1;
};

Col Hex(std::uint32_t pRgb, float pA = 1.0f);
Col Mix(Col pA, Col pB, float pT);
Col Shade(Col pC, float pF);
Col WithAlpha(Col pC, float pA);
/// Hash noise in [0, 1).
float Hash(int pX, int pY, std::uint32_t pSeed);

struct Pt
{
    float x, y;
};

class Picture
{
public:
    Picture(int pWidth, int pHeight, Col pFill = {0, 0, 0, 0});

    int width() const { return m_w; }
    int height() const { return m_h; }
    Col& At(int pX, int pY) { return m_px[static_cast<size_t>(pY * m_w + pX)]; }

    /// Blends pC over one pixel with coverage 0..1.
    void Blend(int pX, int pY, Col pC, float pCover);
    /// Covers the pixels of the region where pInside holds, 3 x 3 samples per pixel, within the bounds.
    void Shape(Col pC, float pX0, float pY0, float pX1, float pY1,
               const std::function<bool(float, float)>& pInside);
    /// Per-pixel colour from a function of the pixel centre (x, y), blended by its alpha.
    void Paint(const std::function<Col(float, float)>& pColour);

    void Rect(float pX0, float pY0, float pX1, float pY1, Col pC);
    void RoundRect(float pX0, float pY0, float pX1, float pY1, float pRadius, Col pC);
    void Ellipse(float pCx, float pCy, float pRx, float pRy, Col pC);
    void Polygon(const std::vector<Pt>& pPoints, Col pC);
    void Line(float pX0, float pY0, float pX1, float pY1, float pWidth, Col pC);
    /// Vertical gradient over the whole picture.
    void VerticalGradient(Col pTop, Col pBottom);
    /// An isometric cube whose top face centre is (pCx, pCy), pSize wide: top, left and right faces.
    void IsoCube(float pCx, float pCy, float pSize, Col pTop, Col pLeft, Col pRight);

    /// Writes an 8-bit RGBA PNG; false on failure.
    bool Save(const std::filesystem::path& pFile) const;

private:
    int m_w, m_h;
    std::vector<Col> m_px;
};
} // namespace art
