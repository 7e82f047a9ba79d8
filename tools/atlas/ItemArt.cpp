/*
 * Draws the 32 x 32 pictures of items and of blocks shown as flat pictures, each built from a few
 * antialiased shapes in fixed pixel coordinates with y growing downwards. DrawPicture clears the
 * caller's tile, picks a drawing function and a colour by block type, then adds the dark rim and
 * hands the tile to Grade. The drawing functions change nothing but the tile and paint in layers:
 * Tile::Blend puts each shape over the earlier ones, so the order of calls decides what covers
 * what. They expect a transparent tile and leave the rim to DrawPicture.
 */
#include "tools/atlas/Art.h"

namespace atlas
{

namespace
{

using T = EBlockType;

enum class EMat
{
    Leather,
    Stone,
    Iron,
    Gold,
    Diamond,
    Wood
};

Col MatColour(EMat pMat)
{
    switch (pMat)
    {
    case EMat::Leather:
        return Rgb(0.55f, 0.34f, 0.18f);
    case EMat::Stone:
        return Rgb(0.55f, 0.55f, 0.55f);
    case EMat::Iron:
        return Rgb(0.82f, 0.84f, 0.87f);
    case EMat::Gold:
        return Rgb(1.0f, 0.8f, 0.2f);
    case EMat::Diamond:
        return Rgb(0.4f, 0.93f, 0.9f);
    case EMat::Wood:
        return Rgb(0.62f, 0.45f, 0.25f);
    }
    // Reached only by a value outside the enumerators; the full magenta makes it stand out in the
    // picture.
    return Rgb(1, 0, 1);
}

// The tools share this grip brown whatever their head is made of; only Bow mixes it with the
// material colour.
const Col kHandle = Rgb(0.5f, 0.33f, 0.16f);
// The full alpha matters: Tile::Outline raises a rim pixel to this alpha, so the half-covered edge
// pixels it takes over become opaque.
const Col kRim = Rgb(0.1f, 0.08f, 0.07f, 1.0f);

// The tool and weapon pictures run from the handle at the lower left to the head at the upper right.
void Hammer(Tile& t, Col m)
{
    // The handle goes first so that the head covers its round end. It stops at (19, 14), exactly
    // on the head's lower edge, where x - y = 5 as at the corners (13, 8) and (23, 18).
    t.Line(7, 26, 19, 14, 3, kHandle);
    t.Polygon({13, 8, 19, 2, 29, 12, 23, 18}, m);
    // This light strip lies outside the head's upper edge, from x - y = 17 to x - y = 20, so it
    // widens the head as well as lighting it.
    t.Polygon({19, 2, 21, 4, 27, 10, 29, 12, 29, 9, 22, 2}, Shade(m, 1.2f));
}
void Pickaxe(Tile& t, Col m)
{
    t.Line(6, 27, 21, 12, 3, kHandle);
    // Four segments form the curved head. Each starts where the last one ended, and the round ends
    // of Tile::Line fill the joints, so moving one point means changing it in both neighbours.
    t.Line(10, 6, 17, 5, 3, m);
    t.Line(17, 5, 23, 8, 3.5f, m);
    t.Line(23, 8, 26, 14, 3.5f, m);
    t.Line(26, 14, 27, 21, 3, m);
    // A factor above 1 can push a component past 1, as with iron's blue: 0.87 * 1.25 = 1.0875.
    // Tile keeps the float as it is; Atlas::Bytes clamps it when the atlas is turned into bytes.
    t.Line(17, 5, 23, 8, 1.2f, Shade(m, 1.25f));
}
void Shovel(Tile& t, Col m)
{
    t.Line(6, 27, 18, 15, 3, kHandle);
    // Tile::Polygon joins the last point back to the first, so the first corner is not repeated at
    // the end.
    t.Polygon({16, 12, 23, 4, 28, 5, 29, 10, 21, 17}, m);
    t.Line(20, 9, 25, 6, 1.2f, Shade(m, 1.25f));
}
void Axe(Tile& t, Col m)
{
    t.Line(7, 27, 22, 8, 3, kHandle);
    t.Polygon({17, 7, 24, 2, 29, 8, 27, 15, 21, 13}, m);
    t.Line(25, 4, 28, 9, 1.2f, Shade(m, 1.3f));
}
void Bow(Tile& t, Col m)
{
    // The limb curves through the upper left; the string runs straight between the tips.
    const float pts[][2] = {{27, 5}, {20, 4}, {13, 6}, {8, 10}, {5, 16}, {4, 22}, {5, 27}};
    // Seven points give six segments; the bound must stay one below the number of points, because
    // each step also reads pts[i + 1].
    for (int i = 0; i < 6; ++i)
        t.Line(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], 3, Mix(kHandle, m, 0.5f));
    t.Line(27, 5, 5, 27, 1, Rgb(0.95f, 0.95f, 0.9f));
    // The grip comes last, in the pure material colour and slightly wider than the limb (3.4
    // against 3), so it covers the limb there.
    t.Line(11, 8, 7, 12, 3.4f, m);
}
void Knife(Tile& t, Col m)
{
    t.Line(7, 25, 13, 19, 3.5f, kHandle);
    // The guard is painted before the blade, so the blade's base lies over it.
    t.Line(11, 18, 14, 21, 2, Shade(m, 0.7f));
    t.Polygon({13, 17, 25, 6, 27, 5, 26, 8, 15, 19}, m);
    t.Line(15, 16, 24, 8, 1, Shade(m, 1.3f));
}
void Spear(Tile& t, Col m)
{
    t.Line(4, 28, 21, 11, 2.5f, kHandle);
    t.Polygon({19, 10, 28, 3, 25, 13}, m);
    // Shares the long edge from (19, 10) to (28, 3) with the head and ends inside it at (23, 9),
    // which lights one side without changing the silhouette.
    t.Polygon({19, 10, 28, 3, 23, 9}, Shade(m, 1.25f));
}
// Unlike the other tools, the blade is painted first and the hilt over it. Guard and blade base
// lie on the same line, y = x + 9: the guard runs from (7, 16) to (15, 24), the base from (10, 19)
// to (12, 21), so the guard hides the cut end.
void Sword(Tile& t, Col m)
{
    t.Polygon({10, 19, 25, 4, 28, 3, 27, 6, 12, 21}, m);
    t.Line(13, 18, 25, 6, 1, Shade(m, 1.35f));
    t.Line(7, 16, 15, 24, 3, Rgb(0.45f, 0.3f, 0.15f));
    t.Line(5, 27, 10, 22, 3, kHandle);
    t.Ellipse(4.5f, 27.5f, 1.8f, 1.8f, Shade(m, 0.8f));
}

void Helmet(Tile& t, Col m)
{
    t.Ellipse(16, 16, 11, 10, m);
    t.Rect(4, 16, 28, 27, {0, 0, 0, 0});
    // Cuts the ellipse at its middle, leaving a dome in rows 6 to 15. The band and cheek pieces
    // reach below row 16, so they have to be drawn after this cut or they would be wiped with it.
    t.Each(
        [&](int, int y, Col& c)
        {
            if (y >= 16) c = {0, 0, 0, 0};
        });
    t.Rect(5, 15, 27, 19, Shade(m, 0.8f));
    t.Rect(5, 19, 9, 25, Shade(m, 0.8f));
    t.Rect(23, 19, 27, 25, Shade(m, 0.8f));
    t.Ellipse(11, 10, 3, 2, Shade(m, 1.25f));
}
void Hat(Tile& t, Col m)
{
    t.Ellipse(16, 15, 8, 8, m);
    // Writes the pixels directly because Tile::Blend can't erase: the resulting alpha, a + d.a *
    // (1 - a), is never below the old one.
    t.Each(
        [&](int, int y, Col& c)
        {
            if (y >= 17) c = {0, 0, 0, 0};
        });
    // The brim spans y 14.5 to 21.5 and so hides the flat cut of the crown at row 17.
    t.Ellipse(16, 18, 13, 3.5f, Shade(m, 0.85f));
    t.Rect(8, 13, 24, 15, Rgb(0.3f, 0.2f, 0.1f));
}
void Vest(Tile& t, Col m)
{
    // One outline holds body and sleeves: (16, 9) is the bottom of the neck opening, and the
    // sleeves end at y 14, where the outline steps in to the body at x 7 and 25.
    t.Polygon({5, 6, 12, 4, 16, 9, 20, 4, 27, 6, 29, 14, 25, 14, 25, 28, 7, 28, 7, 14, 3, 14}, m);
    t.Line(16, 10, 16, 27, 1, Shade(m, 0.75f));
    t.Rect(7, 24, 25, 26, Shade(m, 0.8f));
}
void Pants(Tile& t, Col m)
{
    // The point (16, 12) splits the legs; the gap widens from nothing there to 6 pixels, x 13 to
    // 19, at the hem.
    t.Polygon({7, 4, 25, 4, 27, 28, 19, 28, 16, 12, 13, 28, 5, 28}, m);
    t.Rect(7, 4, 25, 7, Shade(m, 0.75f));
}
// The soles leave columns 14 to 16 free. The rim later takes 14 and 16, so column 15 stays
// transparent and the boots remain two separate shapes; a narrower gap would be filled by the rim.
void Boots(Tile& t, Col m)
{
    t.Polygon({4, 10, 11, 10, 11, 22, 14, 24, 14, 28, 3, 28}, m);
    t.Polygon({18, 10, 25, 10, 25, 22, 29, 24, 29, 28, 17, 28}, m);
    t.Rect(3, 26, 14, 28, Shade(m, 0.7f));
    t.Rect(17, 26, 29, 28, Shade(m, 0.7f));
}

void Ingot(Tile& t, Col m)
{
    t.Polygon({4, 22, 9, 13, 27, 13, 29, 22}, m);
    // The top face shares the edge from (9, 13) to (27, 13) with the front, so no gap shows
    // between them.
    t.Polygon({9, 13, 27, 13, 25, 10, 11, 10}, Shade(m, 1.25f));
    t.Line(8, 20, 26, 20, 1, Shade(m, 0.8f));
}
// The lit and dark facets reuse corners of the full outline plus the points (11, 12) and (21, 12)
// on its widest line, so the silhouette comes from the first polygon alone.
void Gem(Tile& t, Col m)
{
    t.Polygon({16, 4, 27, 12, 16, 29, 5, 12}, m);
    t.Polygon({16, 4, 21, 12, 11, 12}, Shade(m, 1.35f));
    t.Polygon({5, 12, 11, 12, 16, 29}, Shade(m, 0.8f));
}
// Only the tip takes the material colour; shaft and feathers are the same for all arrows.
void Arrow(Tile& t, Col m)
{
    t.Line(6, 26, 24, 8, 1.5f, Rgb(0.6f, 0.45f, 0.25f));
    t.Polygon({21, 7, 28, 4, 25, 11}, m);
    t.Polygon({4, 22, 7, 25, 10, 28, 6, 28, 4, 26}, Rgb(0.95f, 0.95f, 0.95f));
    t.Line(9, 23, 4, 23, 1.5f, Rgb(0.9f, 0.9f, 0.9f));
    t.Line(9, 23, 9, 28, 1.5f, Rgb(0.9f, 0.9f, 0.9f));
}
void Bowl(Tile& t, bool pSoup)
{
    const Col wood = Rgb(0.6f, 0.4f, 0.22f);
    t.Ellipse(16, 16, 12, 10, wood);
    // Keeps the lower half of the ellipse, rows 16 to 25, as the body. The opening is drawn
    // afterwards since its upper half, from y 12.5, would otherwise be cleared too.
    t.Each(
        [&](int, int y, Col& c)
        {
            if (y < 16) c = {0, 0, 0, 0};
        });
    // Has the same centre and half width (12) as the body, so the opening meets the sides exactly
    // at the cut.
    t.Ellipse(16, 16, 12, 3.5f, pSoup ? Rgb(0.75f, 0.55f, 0.35f) : Shade(wood, 0.6f));
    if (pSoup)
    {
        t.Ellipse(12, 15.5f, 2.5f, 1.2f, Rgb(0.85f, 0.15f, 0.1f));
        t.Ellipse(19, 16.5f, 2.5f, 1.2f, Rgb(0.6f, 0.42f, 0.28f));
    }
}
void Meat(Tile& t, bool pRoasted)
{
    const Col flesh = pRoasted ? Rgb(0.55f, 0.3f, 0.14f) : Rgb(0.9f, 0.35f, 0.35f);
    // The bone precedes the flesh, which covers its inner end: the segment stops just outside the
    // ellipse at (21, 11), but its round end of radius 1.5 reaches under it.
    t.Line(21, 11, 28, 4, 3, Rgb(0.95f, 0.93f, 0.85f));
    t.Ellipse(28, 4, 2.5f, 2.5f, Rgb(0.95f, 0.93f, 0.85f));
    t.Ellipse(14, 18, 10, 8, flesh);
    t.Ellipse(12, 16, 5, 3.5f, pRoasted ? Rgb(0.7f, 0.45f, 0.2f) : Rgb(1.0f, 0.6f, 0.6f));
}
void Seed(Tile& t)
{
    const float pts[][2] = {{10, 12}, {20, 10}, {15, 19}, {23, 20}, {9, 23}};
    // Runs over the whole array, so a seed is added by adding a point.
    for (const auto& p : pts)
        t.Ellipse(p[0], p[1], 3, 2, Rgb(0.55f, 0.7f, 0.25f));
}
void Herb(Tile& t)
{
    t.Line(16, 29, 16, 10, 2, Rgb(0.3f, 0.55f, 0.2f));
    // The leaves reach x 16, the middle of the stem, and are painted over it, so they look
    // attached.
    t.Ellipse(11, 14, 5, 2.5f, Rgb(0.35f, 0.7f, 0.25f));
    t.Ellipse(21, 12, 5, 2.5f, Rgb(0.35f, 0.7f, 0.25f));
    t.Ellipse(12, 22, 5, 2.5f, Rgb(0.3f, 0.62f, 0.22f));
    t.Ellipse(20, 20, 5, 2.5f, Rgb(0.3f, 0.62f, 0.22f));
}
void Egg(Tile& t)
{
    t.Ellipse(16, 17, 8, 11, Rgb(0.96f, 0.9f, 0.78f));
    t.Ellipse(13, 12, 2.5f, 3.5f, Rgb(1, 1, 0.95f));
}
void Coal(Tile& t)
{
    t.Polygon({6, 18, 10, 8, 20, 5, 27, 12, 26, 24, 14, 27}, Rgb(0.15f, 0.15f, 0.17f));
    t.Polygon({10, 8, 20, 5, 18, 12}, Rgb(0.35f, 0.35f, 0.38f));
}

void Flag(Tile& t)
{
    t.Line(8, 3, 8, 30, 2.5f, Rgb(0.55f, 0.4f, 0.2f));
    // The cloth starts at x 9, inside the pole's right edge at 9.25, which leaves no gap between
    // them.
    t.Polygon({9, 4, 27, 7, 25, 13, 28, 18, 9, 17}, Rgb(0.8f, 0.12f, 0.12f));
    t.Ellipse(17, 11, 2.5f, 2.5f, Rgb(1.0f, 0.85f, 0.2f));
}
void TablePic(Tile& t)
{
    const Col wood = Rgb(0.65f, 0.48f, 0.28f);
    t.Polygon({3, 12, 29, 12, 29, 16, 3, 16}, wood);
    // The top face ends at y 12, where the front edge begins; the lighter and darker shades
    // separate the faces.
    t.Polygon({3, 12, 8, 8, 26, 8, 29, 12}, Shade(wood, 1.2f));
    t.Rect(5, 16, 8, 29, Shade(wood, 0.8f));
    t.Rect(24, 16, 27, 29, Shade(wood, 0.8f));
}
void BedPic(Tile& t)
{
    t.Rect(3, 14, 29, 22, Rgb(0.75f, 0.12f, 0.15f));
    t.Rect(3, 11, 11, 15, Rgb(0.95f, 0.95f, 0.92f));
    t.Rect(3, 22, 29, 25, Rgb(0.55f, 0.38f, 0.2f));
    t.Rect(3, 25, 6, 29, Rgb(0.45f, 0.3f, 0.15f));
    t.Rect(26, 25, 29, 29, Rgb(0.45f, 0.3f, 0.15f));
    // The headboard comes last because it overlaps the left ends of the pillow, cover and frame at
    // x 3 to 5.
    t.Rect(2, 8, 5, 25, Rgb(0.5f, 0.34f, 0.18f));
}
void DoorPic(Tile& t, Col m)
{
    t.Rect(9, 2, 23, 30, m);
    t.Rect(11, 4, 21, 14, Shade(m, 0.8f));
    t.Rect(11, 17, 21, 28, Shade(m, 0.8f));
    // Sits on the strip between the two panels, y 14 to 17, near the right edge.
    t.Ellipse(19.5f, 16, 1.2f, 1.2f, Rgb(0.2f, 0.2f, 0.2f));
}
void FencePic(Tile& t)
{
    const Col wood = Rgb(0.62f, 0.45f, 0.25f);
    t.Rect(5, 4, 10, 30, wood);
    t.Rect(22, 4, 27, 30, wood);
    // The rails follow the posts so that they run across them unbroken.
    t.Rect(3, 9, 29, 12, Shade(wood, 0.85f));
    t.Rect(3, 19, 29, 22, Shade(wood, 0.85f));
}
void SpikesPic(Tile& t, Col m)
{
    t.Rect(2, 24, 30, 29, Shade(m, 0.6f));
    for (int i = 0; i < 4; ++i)
    {
        // Four spikes of width 7 fill the base exactly: the last starts at 2 + 3 * 7 = 23 and ends
        // at 30. Their feet at y 25 reach one pixel into the base, which starts at 24.
        const float x = 2 + i * 7.0f;
        t.Polygon({x, 25, x + 3.5f, 5, x + 7, 25}, m);
    }
}
void TorchPic(Tile& t)
{
    t.Line(16, 29, 16, 12, 3.5f, Rgb(0.5f, 0.35f, 0.18f));
    t.Ellipse(16, 9, 4, 5.5f, Rgb(1.0f, 0.55f, 0.1f));
    // The bright core must follow the orange flame, which would hide it completely.
    t.Ellipse(16, 10, 2, 3, Rgb(1.0f, 0.95f, 0.5f));
}

} // namespace

// Overwrites the whole tile and returns whether the type has a picture. On false the tile is left
// transparent, without rim or grading; MakePack turns that into an error.
bool DrawPicture(EBlockType pType, Tile& pTile, const Palette& pPalette)
{
    Tile& t = pTile;
    // A new Tile is opaque black, since Col's alpha defaults to 1. Without this clearing the
    // background would stay black, and Tile::Outline would find no transparent pixel to draw a rim
    // on.
    t.Fill({0, 0, 0, 0});
    // Only stone is mixed half and half with the pack's own stone colour; the other materials
    // start from the same colour in each pack.
    const Col stone = Mix(MatColour(EMat::Stone), pPalette.stone, 0.5f), iron = MatColour(EMat::Iron),
              gold = MatColour(EMat::Gold), dia = MatColour(EMat::Diamond),
              leather = MatColour(EMat::Leather);
    bool outline = true;
    switch (pType)
    {
    case T::IronHammer:
        Hammer(t, iron);
        break;
    case T::StoneHammer:
        Hammer(t, stone);
        break;
    case T::GoldHammer:
        Hammer(t, gold);
        break;
    case T::DiaHammer:
        Hammer(t, dia);
        break;
    case T::IronPickAxe:
        Pickaxe(t, iron);
        break;
    case T::StonePickAxe:
        Pickaxe(t, stone);
        break;
    case T::GoldPickAxe:
        Pickaxe(t, gold);
        break;
    case T::DiaPickAxe:
        Pickaxe(t, dia);
        break;
    case T::IronShovel:
        Shovel(t, iron);
        break;
    case T::StoneShovel:
        Shovel(t, stone);
        break;
    case T::GoldShovel:
        Shovel(t, gold);
        break;
    case T::DiaShovel:
        Shovel(t, dia);
        break;
    case T::IronAxe:
        Axe(t, iron);
        break;
    case T::StoneAxe:
        Axe(t, stone);
        break;
    case T::GoldAxe:
        Axe(t, gold);
        break;
    case T::DiaAxe:
        Axe(t, dia);
        break;
    case T::IronBow:
        Bow(t, iron);
        break;
    case T::StoneBow:
        Bow(t, stone);
        break;
    case T::GoldBow:
        Bow(t, gold);
        break;
    case T::DiaBow:
        Bow(t, dia);
        break;
    case T::IronKnife:
        Knife(t, iron);
        break;
    case T::StoneKnife:
        Knife(t, stone);
        break;
    case T::GoldKnife:
        Knife(t, gold);
        break;
    case T::DiaKnife:
        Knife(t, dia);
        break;
    case T::IronSpear:
        Spear(t, iron);
        break;
    case T::StoneSpear:
        Spear(t, stone);
        break;
    case T::GoldSpear:
        Spear(t, gold);
        break;
    case T::DiaSpear:
        Spear(t, dia);
        break;
    case T::StoneSword:
        Sword(t, stone);
        break;
    case T::IronSword:
        Sword(t, iron);
        break;
    case T::GoldSword:
        Sword(t, gold);
        break;
    case T::DiaSword:
        Sword(t, dia);
        break;
    case T::Hat:
        Hat(t, leather);
        break;
    case T::Helmet:
        Helmet(t, leather);
        break;
    case T::Vest:
        Vest(t, leather);
        break;
    case T::Pants:
        Pants(t, leather);
        break;
    case T::Boots:
        Boots(t, leather);
        break;
    case T::IronHelmet:
        Helmet(t, iron);
        break;
    case T::IronVest:
        Vest(t, iron);
        break;
    case T::IronPants:
        Pants(t, iron);
        break;
    case T::IronBoots:
        Boots(t, iron);
        break;
    case T::GoldHelmet:
        Helmet(t, gold);
        break;
    case T::GoldVest:
        Vest(t, gold);
        break;
    case T::GoldPants:
        Pants(t, gold);
        break;
    case T::GoldBoots:
        Boots(t, gold);
        break;
    case T::DiaHelmet:
        Helmet(t, dia);
        break;
    case T::DiaVest:
        Vest(t, dia);
        break;
    case T::DiaPants:
        Pants(t, dia);
        break;
    case T::DiaBoots:
        Boots(t, dia);
        break;
    case T::Meat:
        Meat(t, false);
        break;
    case T::RoastedMeat:
        Meat(t, true);
        break;
    case T::Seed:
        Seed(t);
        break;
    case T::Plant:
        Herb(t);
        break;
    case T::Egg:
        Egg(t);
        break;
    case T::BowlEmpty:
        Bowl(t, false);
        break;
    case T::BowlMushroom:
        Bowl(t, true);
        break;
    case T::PureCoal:
        Coal(t);
        break;
    case T::PureGold:
        Ingot(t, gold);
        break;
    case T::PureIron:
        Ingot(t, iron);
        break;
    case T::PureDiamond:
        Gem(t, dia);
        break;
    case T::PureRuby:
        Gem(t, Rgb(0.9f, 0.12f, 0.22f));
        break;
    case T::StoneArrow:
        Arrow(t, stone);
        break;
    case T::IronArrow:
        Arrow(t, iron);
        break;
    case T::GoldArrow:
        Arrow(t, gold);
        break;
    case T::DiaArrow:
        Arrow(t, dia);
        break;
    case T::Flag:
        Flag(t);
        break;
    case T::Table:
        TablePic(t);
        break;
    case T::Bed:
        BedPic(t);
        break;
    case T::DoorIron:
        DoorPic(t, iron);
        break;
    case T::DoorWood:
        DoorPic(t, pPalette.oak);
        break;
    case T::DoorGold:
        DoorPic(t, gold);
        break;
    case T::DoorDia:
        DoorPic(t, dia);
        break;
    case T::Fence01:
        FencePic(t);
        break;
    case T::WoodSpikes:
        SpikesPic(t, pPalette.oak);
        break;
    case T::IronSpikes:
        SpikesPic(t, iron);
        break;
    case T::GoldSpikes:
        SpikesPic(t, gold);
        break;
    case T::DiaSpikes:
        SpikesPic(t, dia);
        break;
    case T::Torch:
        TorchPic(t);
        // Without the rim the flame keeps its soft antialiased edge.
        outline = false;
        break;
    default:
        return false;
    }
    // The rim is drawn before Grade, so Grade receives the finished picture, rim included.
    if (outline) t.Outline(kRim);
    Grade(t, pPalette);
    return true;
}

} // namespace atlas
