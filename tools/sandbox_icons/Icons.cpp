/*
 * Draws the sandbox's icons from small functions that place shapes on an Ink in 128-unit
 * coordinates, with y growing downwards. SandboxIcons pairs those functions with file names, and
 * Sticker runs one of them thirteen times on the same Picture: twelve shifted passes in the
 * outline colour, then one in the art's own colours. Ink turns units into pixels and swaps the
 * colour, so the art functions need not know the pass, but they must draw the same shapes on every
 * call. Within a pass later shapes cover earlier ones, so the order of calls is part of each
 * drawing.
 */
#include "tools/sandbox_icons/Icons.h"

#include <cmath>

namespace art
{
namespace
{
constexpr float kPi = 3.14159265f;
const Col kOutline = Hex(0x141a2a);

// The palette the sandbox's models use.
const Col kSteel = Hex(0x9aa3b5);
const Col kGunmetal = Hex(0x3a3f4a);
const Col kDarkMetal = Hex(0x262a33);
const Col kWood = Hex(0xb0743e);
const Col kDarkWood = Hex(0x7a4a28);
const Col kRed = Hex(0xd8402f);
const Col kCyan = Hex(0x5fe3ff);
const Col kGold = Hex(0xffd84a);
const Col kPaper = Hex(0xfff6e0);
const Col kWhite = Hex(0xffffff);
// Translucent, but the outline passes replace the whole colour including its alpha. Keep
// highlights inside opaque shapes, or the dark outline copy shows through them.
const Col kShine = Hex(0xffffff, 0.3f);

// pT counts in lengths of pDir, which is not normalised here, so it is a distance in design units
// only when pDir has length 1.
Pt Along(Pt pFrom, Pt pDir, float pT)
{
    return {pFrom.x + pDir.x * pT, pFrom.y + pDir.y * pT};
}

/// A rectangle turned to run along pDir from its centre: half length pL, half width pW.
std::vector<Pt> Turned(Pt pCentre, Pt pDir, float pL, float pW)
{
    // n is pDir turned by a quarter, so it has the same length. The corners go round the edge in
    // order, which keeps the polygon from crossing itself.
    const Pt n{-pDir.y, pDir.x};
    return {{pCentre.x - pDir.x * pL - n.x * pW, pCentre.y - pDir.y * pL - n.y * pW},
            {pCentre.x + pDir.x * pL - n.x * pW, pCentre.y + pDir.y * pL - n.y * pW},
            {pCentre.x + pDir.x * pL + n.x * pW, pCentre.y + pDir.y * pL + n.y * pW},
            {pCentre.x - pDir.x * pL + n.x * pW, pCentre.y - pDir.y * pL + n.y * pW}};
}

// Alternates pPoints outer and pPoints inner corners, starting straight up because y grows
// downwards. With six points the corners are 30 degrees apart, and Star(90, 18, 14, 6, 6) begins
// at (90, 4).
std::vector<Pt> Star(float pCx, float pCy, float pOuter, float pInner, int pPoints)
{
    std::vector<Pt> pts;
    for (int i = 0; i < pPoints * 2; ++i)
    {
        const float a = i * kPi / pPoints - kPi / 2;
        const float r = i % 2 ? pInner : pOuter;
        pts.push_back({pCx + std::cos(a) * r, pCy + std::sin(a) * r});
    }
    return pts;
}

// Two circles and a triangle in one colour. The circles reach 0.06 pR past the middle so that they
// overlap, and the triangle fills the space below them. With pR 48 at (64, 64) the circles are
// centred at x 40 and 88 and the tip is at y 112.
void Heart(Ink& pInk, float pCx, float pCy, float pR, Col pC)
{
    pInk.Ellipse(pCx - pR * 0.5f, pCy - pR * 0.2f, pR * 0.56f, pR * 0.56f, pC);
    pInk.Ellipse(pCx + pR * 0.5f, pCy - pR * 0.2f, pR * 0.56f, pR * 0.56f, pC);
    pInk.Polygon(
        {{pCx - pR * 1.02f, pCy - pR * 0.02f}, {pCx + pR * 1.02f, pCy - pR * 0.02f}, {pCx, pCy + pR}}, pC);
}

/// A soldier's head with a helmet of the team's colour.
void Soldier(Ink& pInk, Col pTeam, bool pFrown)
{
    // Painted from the back forwards: the face covers the top of the shoulders, and the helmet and
    // its brim cover the face down to y 58, so the eyes at 66 stay clear.
    pInk.RoundRect(30, 84, 98, 120, 14, Shade(pTeam, 0.8f));
    pInk.RoundRect(36, 40, 92, 94, 12, Hex(0xf2c08a));
    pInk.RoundRect(28, 22, 100, 56, 16, pTeam);
    pInk.Rect(26, 50, 102, 58, Shade(pTeam, 0.7f));
    pInk.RoundRect(36, 28, 64, 36, 4, kShine);
    pInk.Rect(48, 66, 56, 76, kOutline);
    pInk.Rect(72, 66, 80, 76, kOutline);
    if (pFrown)
    {
        pInk.Line(44, 60, 58, 64, 4, kOutline);
        pInk.Line(84, 60, 70, 64, 4, kOutline);
        pInk.Line(56, 86, 72, 86, 4, kOutline);
    }
    else
        pInk.Arc(64, 80, 9, 0.2f * kPi, 0.8f * kPi, 4, kOutline);
}

// --- the weapons and props ---------------------------------------------------------------------------------

void GravityGun(Ink& p)
{
    p.Polygon({{34, 72}, {52, 72}, {46, 106}, {28, 104}}, kDarkMetal);
    p.RoundRect(14, 50, 90, 78, 10, Hex(0x5d6a8a));
    p.RoundRect(20, 54, 84, 60, 3, kShine);
    p.RoundRect(26, 36, 66, 52, 7, Hex(0x2fb3d6));
    p.RoundRect(30, 39, 60, 43, 2, kShine);
    p.Polygon({{84, 48}, {116, 36}, {118, 46}, {90, 58}}, kSteel);
    p.Polygon({{90, 70}, {118, 82}, {116, 92}, {84, 80}}, kSteel);
    p.Glow(102, 64, 20, Hex(0x5fe3ff, 0.45f));
    p.Ellipse(102, 64, 9, 9, kCyan);
    p.Ellipse(100, 62, 4, 4, kWhite);
}

void Hammer(Ink& p)
{
    // About length 1 (0.996), so the distances below are close to design units. The grip's dark
    // wrap ends 22 units along, near (44, 89).
    const Pt dir{0.62f, -0.78f};
    const Pt grip{30, 106};
    p.Line(grip.x, grip.y, 80, 43, 13, kWood);
    p.Line(grip.x, grip.y, Along(grip, dir, 22).x, Along(grip, dir, 22).y, 16, kDarkWood);
    const Pt head{84, 38};
    // At right angles to dir, since 0.62 * 0.78 - 0.78 * 0.62 is 0, so the head sits square on the
    // handle.
    const Pt across{0.78f, 0.62f};
    p.Polygon(Turned(head, across, 34, 16), kSteel);
    p.Polygon(Turned(Along(head, across, 30), across, 5, 18), Hex(0x6c7484));
    p.Polygon(Turned(Along(head, dir, -8), across, 28, 3), kShine);
}

void Ak(Ink& p)
{
    p.Polygon({{6, 56}, {38, 54}, {38, 70}, {10, 82}}, kWood);
    p.Polygon({{40, 66}, {52, 66}, {46, 90}, {34, 88}}, kDarkWood);
    p.RoundRect(36, 50, 84, 68, 4, kGunmetal);
    p.Polygon({{58, 66}, {72, 66}, {80, 98}, {66, 100}}, kDarkMetal);
    p.Rect(82, 55, 122, 61, kDarkMetal);
    p.RoundRect(72, 53, 100, 66, 3, kWood);
    p.Rect(112, 47, 116, 56, kDarkMetal);
    p.Rect(40, 54, 80, 57, kShine);
}

void Stinger(Ink& p)
{
    p.Polygon({{44, 72}, {56, 72}, {52, 96}, {40, 94}}, kDarkMetal);
    p.Polygon({{70, 72}, {80, 72}, {78, 90}, {68, 90}}, kDarkMetal);
    p.RoundRect(8, 48, 100, 72, 8, Hex(0x5f6b3a));
    p.Rect(10, 46, 20, 74, Hex(0x454e2a));
    p.Rect(88, 46, 100, 74, Hex(0x454e2a));
    p.RoundRect(46, 34, 68, 48, 3, kDarkMetal);
    p.Ellipse(63, 41, 3, 3, kCyan);
    p.Polygon({{100, 50}, {112, 50}, {124, 60}, {112, 70}, {100, 70}}, kRed);
    p.RoundRect(14, 52, 94, 57, 2, kShine);
}

void LaserHand(Ink& p)
{
    p.Glow(104, 58, 22, Hex(0xff4a3a, 0.45f));
    p.Line(80, 58, 124, 58, 10, Hex(0xff5a3a));
    p.Line(80, 58, 124, 58, 4, Hex(0xfff0d0));
    p.RoundRect(30, 54, 82, 98, 14, Hex(0xf29a2e));
    for (int i = 0; i < 4; ++i)
    {
        // Fingers start at x 34, 46, 58 and 70 and are 11 wide, which leaves a gap of 1 unit
        // between them.
        const float x = 34.0f + i * 12.0f;
        p.RoundRect(x, 38, x + 11, 62, 5, Hex(0xf6b04a));
    }
    p.RoundRect(22, 66, 40, 90, 8, Hex(0xd87f1e));
    p.RoundRect(30, 92, 78, 112, 6, kGunmetal);
    p.RoundRect(40, 60, 74, 66, 3, kShine);
}

void Bomb(Ink& p)
{
    p.Line(62, 36, 74, 22, 5, Hex(0xc8a060));
    p.Line(74, 22, 84, 20, 5, Hex(0xc8a060));
    p.Polygon(Star(90, 18, 14, 6, 6), kGold);
    p.Ellipse(90, 18, 4, 4, kWhite);
    p.RoundRect(50, 32, 72, 46, 4, kSteel);
    p.Ellipse(60, 76, 38, 38, Hex(0x2b2f3a));
    p.Ellipse(46, 62, 11, 8, kShine);
}

void Explosive(Ink& p)
{
    for (int i = 0; i < 3; ++i)
    {
        const float x = 22.0f + i * 28.0f;
        p.RoundRect(x, 30, x + 26, 106, 6, kRed);
        p.Rect(x + 4, 34, x + 9, 102, kShine);
        p.RoundRect(x + 2, 26, x + 24, 34, 3, kPaper);
    }
    p.Rect(18, 62, 102, 76, Hex(0x1b1f28));
    p.RoundRect(42, 56, 80, 84, 5, Hex(0x1b1f28));
    p.RoundRect(46, 61, 76, 79, 3, Hex(0x3a0e0c));
    p.Rect(50, 66, 56, 74, Hex(0xff5a3a));
    p.Rect(60, 66, 62, 74, Hex(0xff5a3a));
    p.Rect(66, 66, 72, 74, Hex(0xff5a3a));
    p.Line(80, 70, 112, 48, 3, kGold);
    p.Line(80, 74, 114, 94, 3, kCyan);
}

void Tnt(Ink& p)
{
    p.RoundRect(16, 22, 112, 108, 8, kRed);
    p.Rect(16, 34, 112, 40, Hex(0xa82e22));
    p.Rect(16, 90, 112, 96, Hex(0xa82e22));
    p.Rect(22, 50, 106, 80, kPaper);
    const Col ink = Hex(0x8a1e14);
    // The letters are plain bars: a T from a bar and a stem, an N from two posts and a diagonal,
    // and the second T as the first moved right by 54.
    p.Rect(28, 54, 46, 59, ink);
    p.Rect(34, 54, 40, 76, ink);
    p.Rect(52, 54, 57, 76, ink);
    p.Rect(71, 54, 76, 76, ink);
    p.Line(54, 56, 74, 74, 5, ink);
    p.Rect(82, 54, 100, 59, ink);
    p.Rect(88, 54, 94, 76, ink);
    p.Rect(20, 25, 108, 29, kShine);
}

void LaserEye(Ink& p)
{
    p.Glow(100, 64, 24, Hex(0xff4a3a, 0.4f));
    // Starts at the eye's centre; the white drawn next covers it up to near the right corner at x
    // 120.
    p.Line(64, 64, 126, 64, 10, Hex(0xff5a3a));
    p.Polygon({{8, 64}, {36, 38}, {64, 32}, {92, 38}, {120, 64}, {92, 90}, {64, 96}, {36, 90}}, kWhite);
    p.Ellipse(64, 64, 22, 22, Hex(0xd8402f));
    p.Ellipse(64, 64, 10, 10, Hex(0x1b1f28));
    p.Ellipse(58, 58, 5, 5, kWhite);
}

void PortalGun(Ink& p)
{
    p.Glow(94, 46, 26, Hex(0xff9a3a, 0.45f));
    p.Ellipse(94, 46, 22, 30, Hex(0xff8a2a));
    p.Ellipse(94, 46, 14, 21, Hex(0xffd08a));
    p.Ellipse(94, 46, 7, 12, Hex(0xfff4e0));
    p.Polygon({{26, 74}, {42, 74}, {36, 108}, {20, 106}}, kDarkMetal);
    p.RoundRect(10, 56, 74, 80, 10, Hex(0x3a6ad8));
    p.RoundRect(16, 60, 68, 65, 3, kShine);
    p.RoundRect(66, 58, 84, 78, 4, kSteel);
    p.Ellipse(40, 68, 6, 6, kCyan);
}

// --- the picker's units ------------------------------------------------------------------------------------

void Paper(Ink& p)
{
    p.Polygon({{34, 120}, {40, 58}, {88, 58}, {94, 120}}, kPaper);
    p.Ellipse(64, 36, 20, 20, kPaper);
    // The arms overlap the body in the same colour. Because the fills come after all outline
    // passes, no dark line remains at the joint.
    p.Line(40, 64, 20, 96, 10, kPaper);
    p.Line(88, 64, 108, 96, 10, kPaper);
    p.Line(64, 60, 64, 118, 2, Hex(0xd9ccae));
    p.Rect(56, 32, 60, 38, kOutline);
    p.Rect(68, 32, 72, 38, kOutline);
    p.Rect(58, 44, 70, 46, kOutline);
}

void Enemy(Ink& p)
{
    Soldier(p, Hex(0xd8402f), true);
}

void Ally(Ink& p)
{
    Soldier(p, Hex(0x3a7bd8), false);
}

void House(Ink& p)
{
    // The walls share the edge at x 64 and the right one is darker, which makes it a corner seen
    // from outside. The roof halves come later and overlap the wall tops.
    p.Polygon({{64, 56}, {110, 78}, {110, 116}, {64, 124}}, Hex(0xb08a5a));
    p.Polygon({{64, 56}, {18, 78}, {18, 116}, {64, 124}}, Hex(0xd6b07a));
    p.Polygon({{64, 14}, {116, 80}, {64, 62}}, Hex(0x8a2e22));
    p.Polygon({{64, 14}, {12, 80}, {64, 62}}, Hex(0xc2473a));
    p.Polygon({{32, 90}, {44, 84}, {44, 100}, {32, 106}}, Hex(0x5fc3ff));
    p.Polygon({{80, 88}, {96, 86}, {96, 120}, {80, 122}}, Hex(0x6a4a2a));
    p.Rect(84, 18, 94, 40, Hex(0x7a6a5a));
}

void Car(Ink& p)
{
    p.Polygon({{34, 56}, {46, 34}, {86, 34}, {100, 56}}, Hex(0x3a7bd8));
    p.Polygon({{42, 54}, {50, 40}, {62, 40}, {62, 54}}, Hex(0xbfe6ff));
    p.Polygon({{68, 54}, {68, 40}, {82, 40}, {92, 54}}, Hex(0xbfe6ff));
    p.RoundRect(8, 52, 120, 90, 12, Hex(0xe0413a));
    p.Rect(12, 58, 116, 63, kShine);
    p.Rect(106, 64, 118, 72, kGold);
    p.Ellipse(36, 92, 16, 16, Hex(0x1b1f28));
    p.Ellipse(92, 92, 16, 16, Hex(0x1b1f28));
    p.Ellipse(36, 92, 7, 7, kSteel);
    p.Ellipse(92, 92, 7, 7, kSteel);
}

// --- the play view's glyphs
// ----------------------------------------------------------------------------------

void Health(Ink& p)
{
    Heart(p, 64, 64, 48, Hex(0xe8413a));
    p.Ellipse(44, 46, 10, 7, kShine);
}

void Diamond(Ink& p)
{
    // The whole stone goes down first. The four facets after it leave one triangle uncovered, the
    // lower right, which keeps this colour.
    p.Polygon({{30, 24}, {98, 24}, {122, 52}, {64, 114}, {6, 52}}, Hex(0x4ad0f0));
    p.Polygon({{30, 24}, {64, 52}, {6, 52}}, Hex(0x9ae8ff));
    p.Polygon({{98, 24}, {122, 52}, {64, 52}}, Hex(0x2aa8d0));
    p.Polygon({{6, 52}, {64, 52}, {64, 114}}, Hex(0x3ab8e0));
    p.Polygon({{30, 24}, {98, 24}, {64, 52}}, Hex(0xc8f4ff));
}

void Picker(Ink& p)
{
    p.Polygon({{64, 20}, {116, 46}, {64, 72}, {12, 46}}, Hex(0xe0b070));
    p.Polygon({{12, 46}, {64, 72}, {64, 122}, {12, 96}}, Hex(0xc08a4a));
    p.Polygon({{64, 72}, {116, 46}, {116, 96}, {64, 122}}, Hex(0x9a6a34));
    // Runs from (38, 33) to (90, 59), the midpoints of two opposite edges of the top face, so it
    // follows the box's slant.
    p.Line(38, 33, 90, 59, 6, Hex(0xf4d49a));
    p.Ellipse(64, 46, 12, 8, kWhite);
    p.Rect(60, 34, 68, 58, Hex(0x3fbf6a));
    p.Rect(52, 42, 76, 50, Hex(0x3fbf6a));
}

void Erase(Ink& p)
{
    p.RoundRect(26, 40, 102, 50, 4, kSteel);
    p.RoundRect(52, 28, 76, 42, 4, kSteel);
    p.Polygon({{32, 52}, {96, 52}, {90, 118}, {38, 118}}, Hex(0x7a8aa8));
    for (int i = 0; i < 3; ++i)
    {
        const float x = 48.0f + i * 14.0f;
        p.Rect(x, 62, x + 5, 108, Hex(0x4d5a74));
    }
    p.Rect(34, 54, 94, 58, kShine);
}

void GetOut(Ink& p)
{
    p.RoundRect(18, 14, 70, 116, 6, Hex(0x8a5a32));
    p.RoundRect(24, 20, 64, 110, 4, Hex(0x1b1f28));
    p.Polygon({{24, 20}, {54, 30}, {54, 118}, {24, 110}}, Hex(0xb0743e));
    p.Ellipse(46, 70, 4, 4, kGold);
    p.Rect(62, 58, 98, 72, Hex(0x3fbf6a));
    p.Polygon({{94, 44}, {122, 65}, {94, 86}}, Hex(0x3fbf6a));
}

void Retry(Ink& p)
{
    // Sweeps 1.7 pi, or 306 degrees, and leaves a gap of 54 degrees centred at the top.
    p.Arc(64, 66, 38, -0.35f * kPi, 1.35f * kPi, 16, Hex(0xf29a2e));
    // Must equal the arc's start angle, and the next line must use its centre and radius, so that
    // the head lands on the arc's end, about (81, 32).
    const float a = -0.35f * kPi;
    const Pt tip{64 + std::cos(a) * 38, 66 + std::sin(a) * 38};
    p.Polygon({{tip.x - 20, tip.y - 14}, {tip.x + 18, tip.y - 18}, {tip.x + 8, tip.y + 20}}, Hex(0xf29a2e));
}

void Home(Ink& p)
{
    p.Polygon({{64, 14}, {120, 62}, {8, 62}}, Hex(0x3fbf6a));
    p.Rect(22, 58, 106, 116, Hex(0xfff6e0));
    p.RoundRect(52, 78, 76, 116, 4, Hex(0x8a5a32));
    p.Rect(86, 22, 98, 44, Hex(0x2f9a52));
}

void Revive(Ink& p)
{
    Heart(p, 64, 66, 48, Hex(0xe8413a));
    p.Rect(56, 44, 72, 92, kWhite);
    p.Rect(40, 60, 88, 76, kWhite);
}

/// White so the view can tint it with the gun's state.
void Move(Ink& p)
{
    p.Rect(56, 26, 72, 102, kWhite);
    p.Rect(26, 56, 102, 72, kWhite);
    p.Polygon({{64, 6}, {84, 30}, {44, 30}}, kWhite);
    p.Polygon({{64, 122}, {84, 98}, {44, 98}}, kWhite);
    p.Polygon({{6, 64}, {30, 44}, {30, 84}}, kWhite);
    p.Polygon({{122, 64}, {98, 44}, {98, 84}}, kWhite);
    p.Ellipse(64, 64, 14, 14, kWhite);
}

void Detonator(Ink& p)
{
    p.Rect(60, 14, 68, 60, kSteel);
    p.RoundRect(36, 8, 92, 20, 5, kGunmetal);
    p.RoundRect(20, 56, 108, 116, 8, kRed);
    p.Rect(26, 62, 102, 68, kShine);
    p.Rect(34, 78, 94, 102, kPaper);
    p.Polygon(Star(64, 90, 12, 5, 8), Hex(0xf29a2e));
}
// --- the driving view's controls ---------------------------------------------------------------------------

void Steer(Ink& p, bool pLeft)
{
    const float d = pLeft ? -1.0f : 1.0f;
    // Mirrors x about 64 when d is -1: the tip at 110 moves to 18. Both directions thus come from
    // one list of points.
    auto x = [d](float pX) { return 64 + d * (pX - 64); };
    p.Polygon({{x(110), 64}, {x(58), 18}, {x(58), 44}, {x(18), 44}, {x(18), 84}, {x(58), 84}, {x(58), 110}},
              kWhite);
}

void SteerLeft(Ink& p)
{
    Steer(p, true);
}

void SteerRight(Ink& p)
{
    Steer(p, false);
}

/// A pedal plate with its ribs, in the pedal's colour.
void Pedal(Ink& p, Col pColour)
{
    p.RoundRect(30, 12, 98, 116, 14, pColour);
    for (int i = 0; i < 5; ++i)
    {
        const float y = 28.0f + i * 17.0f;
        p.RoundRect(40, y, 88, y + 8, 4, Shade(pColour, 0.7f));
    }
    p.RoundRect(34, 16, 94, 24, 4, kShine);
}

void Accelerate(Ink& p)
{
    Pedal(p, Hex(0x3fbf6a));
}

void Brake(Ink& p)
{
    Pedal(p, Hex(0xd8402f));
}

/// The parking brake's sign: a P in a ring between two arcs.
void Handbrake(Ink& p)
{
    p.Arc(64, 64, 52, 0.7f * kPi, 1.3f * kPi, 8, kGold);
    p.Arc(64, 64, 52, -0.3f * kPi, 0.3f * kPi, 8, kGold);
    p.Arc(64, 64, 38, 0, 2 * kPi, 9, kGold);
    p.Rect(50, 40, 60, 90, kGold);
    // The right half of a ring whose ends lie at y 42 and 66, 4 units right of the stem. The two
    // bars below bridge that gap.
    p.Arc(64, 54, 12, -0.5f * kPi, 0.5f * kPi, 9, kGold);
    p.Rect(55, 38, 66, 47, kGold);
    p.Rect(55, 61, 66, 70, kGold);
}
} // namespace

// --- drawing
// -------------------------------------------------------------------------------------------------

void Ink::Rect(float pX0, float pY0, float pX1, float pY1, Col pC)
{
    m_p.Rect(X(pX0), Y(pY0), X(pX1), Y(pY1), C(pC));
}

// Positions are scaled and shifted, but a radius is a length and is only scaled. The same holds
// for widths and radii in the other methods.
void Ink::RoundRect(float pX0, float pY0, float pX1, float pY1, float pRadius, Col pC)
{
    m_p.RoundRect(X(pX0), Y(pY0), X(pX1), Y(pY1), pRadius * m_s, C(pC));
}

void Ink::Ellipse(float pCx, float pCy, float pRx, float pRy, Col pC)
{
    m_p.Ellipse(X(pCx), Y(pCy), pRx * m_s, pRy * m_s, C(pC));
}

void Ink::Polygon(std::vector<Pt> pPoints, Col pC)
{
    for (Pt& pt : pPoints)
        pt = {X(pt.x), Y(pt.y)};
    m_p.Polygon(pPoints, C(pC));
}

void Ink::Line(float pX0, float pY0, float pX1, float pY1, float pWidth, Col pC)
{
    m_p.Line(X(pX0), Y(pY0), X(pX1), Y(pY1), pWidth * m_s, C(pC));
}

void Ink::Glow(float pCx, float pCy, float pR, Col pC)
{
    // A glow copied in the solid outline colour would put a dark disc behind the light.
    if (m_flat) return;
    // Largest first with a low alpha each; the centre lies under all four and the rim under one,
    // which fades the light outwards. A radius of 20 gives 20, 15, 10 and 5.
    for (int i = 4; i >= 1; --i)
    {
        const float r = pR * static_cast<float>(i) / 4.0f;
        m_p.Ellipse(X(pCx), Y(pCy), r * m_s, r * m_s, WithAlpha(pC, pC.a * 0.35f));
    }
}

void Ink::Arc(float pCx, float pCy, float pR, float pA0, float pA1, float pWidth, Col pC)
{
    const int steps = 40;
    for (int i = 0; i < steps; ++i)
    {
        const float a0 = pA0 + (pA1 - pA0) * static_cast<float>(i) / steps;
        const float a1 = pA0 + (pA1 - pA0) * static_cast<float>(i + 1) / steps;
        // Calls Ink's own Line with unconverted units, since Line does the scaling and the colour
        // choice. Converting here as well would scale and shift the points twice.
        Line(pCx + std::cos(a0) * pR, pCy + std::sin(a0) * pR, pCx + std::cos(a1) * pR,
             pCy + std::sin(a1) * pR, pWidth, pC);
    }
}

Picture Sticker(int pSize, const IconArt& pArt)
{
    Picture picture(pSize, pSize);
    // The art keeps a margin inside its 128 units for the outline.
    const float scale = static_cast<float>(pSize) / 128.0f * 0.9f;
    // 0.9 of the size plus two margins of 0.05 fill the square. At 128 pixels the art's units run
    // from 6.4 to 121.6 and the outline adds 3.5, so it starts at 2.9, still inside the picture.
    const float margin = static_cast<float>(pSize) * 0.05f;
    const float width = 3.5f * static_cast<float>(pSize) / 128.0f;
    // Twelve shifts 30 degrees apart approximate a round brush. All of them must come before the
    // fill pass, or they would paint over the art.
    for (int i = 0; i < 12; ++i)
    {
        const float a = static_cast<float>(i) * kPi / 6.0f;
        Ink outline(picture, scale, margin + std::cos(a) * width, margin + std::sin(a) * width, &kOutline);
        pArt(outline);
    }
    Ink fill(picture, scale, margin, margin, nullptr);
    pArt(fill);
    return picture;
}

// The strings become file names and may differ from the function, as with Hand and Lase. Changing
// one changes the file that is written. No two may be equal, since they would go to the same path.
std::vector<std::pair<std::string, IconArt>> SandboxIcons()
{
    return {
        {"GravityGun", GravityGun},
        {"Hammer", Hammer},
        {"Ak", Ak},
        {"Stinger", Stinger},
        {"Hand", LaserHand},
        {"Bomb", Bomb},
        {"Explosive", Explosive},
        {"TNT", Tnt},
        {"Lase", LaserEye},
        {"Paper", Paper},
        {"Enemy", Enemy},
        {"Ally", Ally},
        {"House", House},
        {"Car", Car},
        {"Health", Health},
        {"Diamond", Diamond},
        {"Picker", Picker},
        {"Erase", Erase},
        {"GetOut", GetOut},
        {"Retry", Retry},
        {"Home", Home},
        {"Revive", Revive},
        {"Move", Move},
        {"Detonator", Detonator},
        {"SteerLeft", SteerLeft},
        {"SteerRight", SteerRight},
        {"Accelerate", Accelerate},
        {"Brake", Brake},
        {"Handbrake", Handbrake},
        {"PortalGun", PortalGun},
    };
}
} // namespace art
