#pragma once
// The sandbox's icons as stickers: flat shapes with a dark outline, drawn on a square of pSize pixels
// in a 128-unit design space.
#include "tools/launcher_art/Picture.h"

#include <functional>
#include <string>
#include <vector>

namespace art
{
/// Draws shapes with an offset, all in one colour (the outline passes) or in their own.
class Ink
{
public:
    Ink(Picture& pPicture, float pScale, float pDx, float pDy, const Col* pFlat)
        : m_p(pPicture), m_s(pScale), m_dx(pDx), m_dy(pDy), m_flat(pFlat)
    {
    }
    void Rect(float pX0, float pY0, float pX1, float pY1, Col pC);
    void RoundRect(float pX0, float pY0, float pX1, float pY1, float pRadius, Col pC);
    void Ellipse(float pCx, float pCy, float pRx, float pRy, Col pC);
    void Polygon(std::vector<Pt> pPoints, Col pC);
    void Line(float pX0, float pY0, float pX1, float pY1, float pWidth, Col pC);
    /// A soft light that has no outline.
    void Glow(float pCx, float pCy, float pR, Col pC);
    /// An arc of a ring from angle pA0 to pA1 (radians, clockwise on screen).
    void Arc(float pCx, float pCy, float pR, float pA0, float pA1, float pWidth, Col pC);

private:
    Col C(Col pC) const { return m_flat ? *m_flat : pC; }
    float X(float pX) const { return pX * m_s + m_dx; }
    float Y(float pY) const { return pY * m_s + m_dy; }
    Picture& m_p;
    float m_s, m_dx, m_dy;
    const Col* m_flat;
};

using IconArt = std::function<void(Ink&)>;

/// The icon on a transparent square: outline passes round the shapes, then the shapes.
Picture Sticker(int pSize, const IconArt& pArt);

/// Every icon by its file name.
std::vector<std::pair<std::string, IconArt>> SandboxIcons();
} // namespace art
