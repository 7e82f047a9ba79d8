/*
 * Builds the item pages in code (crafting list, furnace, armour, inventory and the chest screen)
 * and can put a page into the cross menu's frame. The helpers at the top make areas, labels,
 * slots, tab strips and scrolled lists, and draw small icons from shape functions. Each builder
 * fills the fields of its manager: frames, the table to hang things in, and a hidden, parentless
 * template for the rows or cells. Clicks go back to the manager or to the item's Select. The
 * managers must exist beforehand, as the builders do not check them.
 */
#include "scenes/game/MainGameItemPages.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/menus/CBookmarks.h"
#include "framework/translation/CTextTranslation.h"
#include "gamecore/Layer.h"
#include "player/CChestChestMenuScript.h"
#include "player/CChestMenuManager.h"
#include "player/CCraftingManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CInventoryChestMenuScript.h"
#include "player/CInventoryItemComponent.h"
#include "player/CMeltingManager.h"
#include "player/armor/CArmorManager.h"
#include "scenes/game/GameMenuKit.h"
#include "scenes/game/ScrolledList.h"

using namespace engine;

namespace
{
constexpr float C_ROW_HEIGHT = 80;
const Color C_PANEL(0.12f, 0.13f, 0.16f, 0.92f);
const Color C_CELL(0.22f, 0.24f, 0.28f, 1.0f);
const Color C_BUTTON(0.25f, 0.45f, 0.25f, 1.0f);

/// A rectangle of fixed size placed from its parent's top-left corner.
Ref<RectTransform> Box(const std::string& pName, const Ref<Transform>& pParent, Vector2 pTopLeft,
                       Vector2 pSize)
{
    Ref<RectTransform> rect = gamemenu::Area(pName, pParent, {0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(pSize);
    // Callers count y downward from the top edge while the interface counts it upward, hence the
    // sign: {8, 6} lands at (8, -6). With pivot and anchor both at the top left, that is the
    // rectangle's own corner.
    rect->SetAnchoredPosition({pTopLeft.x, -pTopLeft.y});
    return rect;
}

Ref<Text> Label(const std::string& pName, const Ref<Transform>& pParent, int pSize, const std::string& pText,
                TextAnchor pAlignment = TextAnchor::MiddleCenter)
{
    Ref<RectTransform> rect = gamemenu::Area(pName, pParent, {0, 0}, {1, 1});
    Ref<Text> text = rect->gameObject()->AddComponent<Text>();
    text->fontSize = pSize;
    text->alignment = pAlignment;
    text->color = Color::white();
    // Labels lie over buttons and cells across their whole area; if they took the pointer, the
    // clicks would stop at the text.
    text->raycastTarget = false;
    text->SetText(pText);
    return text;
}

Ref<Image> Fill(const Ref<RectTransform>& pRect, Color pColor)
{
    Ref<Image> image = pRect->gameObject()->AddComponent<Image>();
    image->color = pColor;
    return image;
}

// Adds no picture of its own: callers give the rectangle an Image first, through Fill, Slot or
// CellTemplate, so there is something to press.
Ref<Button> Clickable(const Ref<RectTransform>& pRect, std::function<void()> pAction)
{
    Ref<Button> button = pRect->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(pAction));
    return button;
}

/// A small picture drawn from a coverage function over [-1, 1]^2 (1 inside, soft at the edge).
std::shared_ptr<Sprite> Picture(Color pColor, const std::function<float(float, float)>& pInside,
                                int pSize = 32)
{
    auto texture = std::make_shared<Texture2D>(pSize, pSize);
    for (int y = 0; y < pSize; ++y)
        for (int x = 0; x < pSize; ++x)
        {
            // Maps the texel's centre to [-1, 1]: at 32 texels column 0 becomes -0.96875 and
            // column 31 becomes 0.96875, so shapes come out centred.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(pSize) * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(pSize) * 2 - 1;
            // Shape functions may return values far outside 0 to 1; the clamp turns them into
            // coverage. Only the opacity takes it, so a soft edge keeps the full colour instead of
            // darkening.
            const float a = std::clamp(pInside(u, v), 0.0f, 1.0f);
            texture->SetPixel(x, y, Color(pColor.r, pColor.g, pColor.b, pColor.a * a));
        }
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(pSize), static_cast<float>(pSize)),
                          {0.5f, 0.5f});
}

float Edge(float pDistance) // > 0 inside, softened over a texel or so
{
    // At 32 texels one texel spans 2 / 32 = 0.0625, and 0.0625 * 16 = 1, so coverage climbs from 0
    // to 1 over one texel. On the outline itself it is 0.5. A Picture of another size gets a wider
    // or narrower edge in texels.
    return pDistance * 16.0f + 0.5f;
}

std::shared_ptr<Sprite> Solid(Color pColor)
{
    return Picture(
        pColor, [](float, float) { return 1.0f; }, 4);
}

std::shared_ptr<Sprite> Heart(Color pColor)
{
    return Picture(pColor,
                   [](float u, float v)
                   {
                       const float x = u * 1.2f, y = v * 1.2f + 0.25f;
                       // The implicit heart curve: f is negative inside and positive outside, so
                       // it is negated for Edge. The middle gives x = 0, y = 0.25 and f of about
                       // -0.82, fully covered. Raising a negative base is fine here since the
                       // exponent is a whole number.
                       const float f = std::pow(x * x + y * y - 1, 3.0f) - x * x * y * y * y;
                       return Edge(-f);
                   });
}

std::shared_ptr<Sprite> Disc(Color pColor)
{
    return Picture(pColor, [](float u, float v) { return Edge(0.8f - std::sqrt(u * u + v * v)); });
}

std::shared_ptr<Sprite> Shield(Color pColor)
{
    return Picture(pColor,
                   [](float u, float v)
                   {
                       const float top = 0.8f - v;
                       // Straight sides for the upper part; below the middle the half-width
                       // shrinks by 0.75 per unit, from 0.75 at v = 0 to 0.375 at v = -0.5. The
                       // smallest of the distances wins, so a point has to be inside each border.
                       const float sides = v > 0 ? 0.75f - std::fabs(u) : 0.75f - std::fabs(u) - (-v) * 0.75f;
                       return Edge(std::min(top, std::min(sides, v + 0.95f)));
                   });
}

std::shared_ptr<Sprite> Blade(Color pColor)
{
    return Picture(pColor,
                   [](float u, float v)
                   {
                       // Turns the axes by 45 degrees (0.7071 is 1 / sqrt 2), so the blade is a
                       // plain long box on the diagonal: 0.12 to either side and 0.95 to either
                       // end.
                       const float along = (u + v) * 0.7071f, across = (u - v) * 0.7071f;
                       return Edge(std::min(0.12f - std::fabs(across), 0.95f - std::fabs(along)));
                   });
}

std::shared_ptr<Sprite> Star(Color pColor)
{
    return Picture(pColor,
                   [](float u, float v)
                   {
                       const float r = std::sqrt(u * u + v * v);
                       const float a = std::atan2(v, u);
                       // The outline's radius swings between 0.45 in the notches and 0.85 at the
                       // points. The squared cosine repeats each 72 degrees, which gives five
                       // points and closes without a seam where atan2 jumps from pi to -pi: angle
                       // 0 yields 0.45, 36 degrees yields 0.85.
                       const float limit =
                           0.45f + 0.4f * std::pow(std::fabs(std::cos(2.5f * a + 1.5708f)), 2.0f);
                       return Edge(limit - r);
                   });
}

std::shared_ptr<Sprite> Workbench()
{
    return Picture(Color(0.62f, 0.42f, 0.22f, 1),
                   [](float u, float v)
                   {
                       const bool groove = std::fabs(std::fmod(u + 2, 0.5f) - 0.25f) < 0.03f ||
                                           std::fabs(std::fmod(v + 2, 0.5f) - 0.25f) < 0.03f;
                       return (std::max(std::fabs(u), std::fabs(v)) < 0.85f && !groove) ? 1.0f : 0.0f;
                   });
}

std::shared_ptr<Sprite> Furnace()
{
    return Picture(Color(0.55f, 0.55f, 0.58f, 1),
                   [](float u, float v)
                   {
                       const bool mouth = std::fabs(u) < 0.4f && v > -0.6f && v < -0.1f;
                       return (std::max(std::fabs(u), std::fabs(v)) < 0.85f && !mouth) ? 1.0f : 0.0f;
                   });
}

/// An item icon with its count in the lower right.
struct SSlot
{
    Ref<RectTransform> rect;
    Ref<Image> icon;
    Ref<Text> count;
};

SSlot Slot(const std::string& pName, const Ref<Transform>& pParent, Vector2 pAnchorMin, Vector2 pAnchorMax)
{
    SSlot slot;
    slot.rect = gamemenu::Area(pName, pParent, pAnchorMin, pAnchorMax);
    Fill(slot.rect, C_CELL);
    Ref<RectTransform> iconRect = gamemenu::Area("Icon", slot.rect, {0.1f, 0.1f}, {0.9f, 0.9f});
    slot.icon = Fill(iconRect, Color::white());
    slot.icon->raycastTarget = false;
    slot.count = Label("Amount", slot.rect, 18, "", TextAnchor::LowerRight);
    return slot;
}

/// A strip of tab buttons across the rectangle; each calls pClick with its index.
void Tabs(const Ref<RectTransform>& pStrip, const std::vector<std::string>& pLabels,
          const std::shared_ptr<Sprite>& pFrame, const std::shared_ptr<Sprite>& pSelected,
          std::vector<Ref<Image>>& pTabs, const std::function<void(int)>& pClick)
{
    // Each tab gets an equal share less 0.005 at both ends; with six labels the second runs from
    // 0.1717 to 0.3283. With no labels the loop does not run, so the divisions by n are not
    // reached.
    const float n = static_cast<float>(pLabels.size());
    for (std::size_t i = 0; i < pLabels.size(); ++i)
    {
        const float x = static_cast<float>(i) / n;
        Ref<RectTransform> tab =
            gamemenu::Area("Tab" + std::to_string(i), pStrip, {x + 0.005f, 0}, {x + 1 / n - 0.005f, 1});
        Ref<Image> frame = Fill(tab, Color::white());
        // The first tab is drawn selected from the start; later changes are up to the owner of
        // pTabs, which gets the frames in label order.
        frame->sprite = i == 0 ? pSelected : pFrame;
        pTabs.push_back(frame);
        const int index = static_cast<int>(i);
        // The callback is copied, since pClick is a reference that may be gone when the button is
        // pressed.
        Clickable(tab, [pClick, index] { pClick(index); });
        Label("Label", tab, 20, pLabels[i]);
    }
}

/// A scrolled list: the viewport, the content the rows hang in and the bar to its right.
Ref<RectTransform> ScrolledArea(const Ref<RectTransform>& pArea, Ref<Scrollbar>& pScrollbar)
{
    Ref<RectTransform> viewport = gamemenu::Area("Viewport", pArea, {0, 0}, {0.95f, 1});
    viewport->SetPivot({0.5f, 0});
    // The content is pinned to the viewport's top with zero height; it stretches in width only,
    // and rows run downward from that edge.
    Ref<RectTransform> content = gamemenu::Area("Content", viewport, {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    Ref<RectTransform> bar = gamemenu::Area("Scrollbar", pArea, {0.96f, 0}, {1, 1});
    Fill(bar, C_CELL);
    Ref<RectTransform> handle = gamemenu::Area("Handle", bar, {0, 0}, {1, 1});
    Fill(handle, Color(0.6f, 0.6f, 0.65f, 1));
    pScrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    pScrollbar->direction = Scrollbar::Direction::BottomToTop;
    pScrollbar->handleRect = handle;
    // With BottomToTop, 1 is the upper end, so the list opens at its first rows.
    pScrollbar->SetValue(1);
    Ref<ScrolledList> list = pArea->gameObject()->AddComponent<ScrolledList>();
    list->viewport = viewport;
    list->content = content;
    list->scrollbar = pScrollbar;
    return content;
}

/// The parts of a list row: background, icon, translated name and a time text.
struct SRow
{
    Ref<RectTransform> root;
    Ref<Image> background;
    Ref<Image> icon;
    Ref<TolvarEngine::CTextTranslation> name;
    Ref<RectTransform> time;
    Ref<Text> timeText;
};

// Makes a row without a parent, to be used as a template. The caller adds its own item component,
// hands it these parts, makes the root clickable and switches it off.
SRow RowTemplate(const std::string& pName)
{
    SRow row;
    row.root = gamemenu::Area(pName, {}, {0, 1}, {1, 1});
    row.root->SetPivot({0.5f, 1});
    row.root->SetSizeDelta({0, C_ROW_HEIGHT});
    // Needed by the scrolled list, which fades what leaves its viewport, as it does with the
    // inventory's cells.
    row.root->gameObject()->AddComponent<CanvasGroup>();
    row.background = Fill(row.root, Color::white());
    row.icon = Fill(Box("Icon", row.root, {8, 6}, {68, 68}), Color::white());
    row.icon->raycastTarget = false;
    Ref<RectTransform> nameRect = Box("Name", row.root, {88, 6}, {260, 40});
    Ref<Text> nameText = nameRect->gameObject()->AddComponent<Text>();
    nameText->fontSize = 24;
    nameText->alignment = TextAnchor::MiddleLeft;
    nameText->raycastTarget = false;
    row.name = nameRect->gameObject()->AddComponent<TolvarEngine::CTextTranslation>();
    row.time = Box("Time", row.root, {360, 40}, {110, 32});
    row.timeText = row.time->gameObject()->AddComponent<Text>();
    row.timeText->fontSize = 20;
    row.timeText->alignment = TextAnchor::MiddleRight;
    row.timeText->raycastTarget = false;
    return row;
}

/// The six queue slots in a row across the rectangle; each cancels its slot.
template <typename TSlot>
void QueueSlots(const Ref<RectTransform>& pQueue, int pCount, std::vector<Ref<TSlot>>& pSlots,
                const std::function<void(int)>& pCancel)
{
    for (int i = 0; i < pCount; ++i)
    {
        const float x = static_cast<float>(i) / static_cast<float>(pCount);
        SSlot cell = Slot("Slot" + std::to_string(i), pQueue, {x + 0.01f, 0},
                          {x + 1.0f / static_cast<float>(pCount) - 0.01f, 1});
        Ref<TSlot> slot = cell.rect->gameObject()->template AddComponent<TSlot>();
        slot->itemIcon = cell.icon;
        slot->multiplier = cell.count;
        slot->timeText = Label("Time", cell.rect, 18, "00:00", TextAnchor::UpperCenter);
        // Both are copied into the listener. As long as pSlots starts empty, the position in it
        // and the number given to pCancel are the same i.
        Clickable(cell.rect, [pCancel, i] { pCancel(i); });
        pSlots.push_back(slot);
    }
}

Ref<CItemSource> SourceSlot(const std::string& pName, const Ref<Transform>& pParent, Vector2 pMin,
                            Vector2 pMax)
{
    SSlot cell = Slot(pName, pParent, pMin, pMax);
    Ref<CItemSource> source = cell.rect->gameObject()->AddComponent<CItemSource>();
    source->sourceIcon = cell.icon;
    source->sourceAmount = cell.count;
    return source;
}

/// A 70 x 70 item cell with a frame, the item and its count.
template <typename TCell>
Ref<TCell> CellTemplate(const std::string& pName, const std::shared_ptr<Sprite>& pFrame)
{
    // Has no parent and is switched off at the end, so the template itself does not show. Frame,
    // icon and count are the fields TCell must offer; the click is left to the caller, as is a
    // CanvasGroup where the cells are scrolled.
    Ref<RectTransform> root = gamemenu::Area(pName, {}, {0, 1}, {0, 1});
    root->SetPivot({0, 1});
    root->SetSizeDelta({70, 70});
    Ref<TCell> cell = root->gameObject()->template AddComponent<TCell>();
    cell->frameImage = Fill(root, Color::white());
    cell->frameImage->sprite = pFrame;
    cell->itemImage = Fill(gamemenu::Area("Icon", root, {0.12f, 0.12f}, {0.88f, 0.88f}), Color::white());
    cell->itemImage->raycastTarget = false;
    cell->itemAmountText = Label("Amount", root, 18, "", TextAnchor::LowerRight);
    root->gameObject()->SetActive(false);
    return cell;
}
} // namespace

void BuildCraftingList(const Ref<RectTransform>& pPage, const Ref<CCraftingManager>& pCrafting)
{
    const std::shared_ptr<Sprite> frame = Solid(Color(0.3f, 0.32f, 0.36f, 1));
    const std::shared_ptr<Sprite> selected = Solid(Color(0.75f, 0.6f, 0.2f, 1));
    pCrafting->tabsFrame = {frame, selected};
    // Index 0 is the favourites' star, also shown on the favourite button.
    pCrafting->tabsIconSelected = {Star(Color(1.0f, 0.82f, 0.2f, 1))};
    pCrafting->tabsIconNonSelected = {Star(Color(0.55f, 0.55f, 0.55f, 1))};
    // The position of a label is the number CraftingMenuClick gets: 0 for the favourites, 1 for
    // blocks, up to 5. Reordering the labels changes the number each tab sends.
    Tabs(gamemenu::Area("CraftTabs", pPage, {0, 0.92f}, {0.6f, 1}), {"收藏", "方块", "武器", "盔甲", "食物", "其他"},
         frame, selected, pCrafting->tabs,
         [pCrafting](int pTab)
         {
             if (pCrafting) pCrafting->CraftingMenuClick(pTab);
         });

    Ref<RectTransform> area = gamemenu::Area("CraftList", pPage, {0, 0.3f}, {0.6f, 0.91f});
    pCrafting->craftTableTransform = ScrolledArea(area, pCrafting->scrollbar);
    pCrafting->itemActive = Solid(Color(0.24f, 0.3f, 0.26f, 1));
    pCrafting->itemInActive = Solid(Color(0.2f, 0.2f, 0.22f, 1));

    SRow row = RowTemplate("CraftItem");
    Ref<CCraftingItemComponent> item = row.root->gameObject()->AddComponent<CCraftingItemComponent>();
    item->image = row.background;
    item->itemImage = row.icon;
    item->itemName = row.name;
    item->timeTransform = row.time;
    item->productTime = row.timeText;
    // Sits under the name, which takes 6 to 46 from the top; the number follows at x = 120, 6
    // units after the icon.
    item->abilityIcon = Fill(Box("Ability", row.root, {88, 46}, {26, 26}), Color::white());
    item->abilityIcon->raycastTarget = false;
    Ref<RectTransform> abilityRect = Box("AbilityNum", row.root, {120, 44}, {100, 30});
    item->abilityNum = abilityRect->gameObject()->AddComponent<Text>();
    item->abilityNum->fontSize = 20;
    item->abilityNum->alignment = TextAnchor::MiddleLeft;
    item->abilityNum->raycastTarget = false;
    item->sourceIcon = Fill(Box("Source", row.root, {420, 6}, {30, 30}), Color::white());
    item->sourceIcon->raycastTarget = false;
    item->abilityIcons = {Heart(Color(0.9f, 0.2f, 0.25f, 1)), Disc(Color(0.9f, 0.55f, 0.2f, 1)),
                          Shield(Color(0.55f, 0.65f, 0.8f, 1)), Blade(Color(0.9f, 0.9f, 0.95f, 1))};
    item->sourceIcons = {Workbench(), Furnace()};
    Ref<CCraftingItemComponent> self = item;
    Clickable(row.root,
              [self]
              {
                  if (self) self->Select();
              });
    row.root->gameObject()->SetActive(false);
    pCrafting->craftItemTemplate = row.root->gameObject();
}

// Fills three regions of the page: tabs and list in the left 60 percent, the melting panel on the
// right, and the queue along the whole bottom quarter. The list part follows BuildCraftingList,
// with its own tabs and row component.
void BuildFurnacePage(const Ref<RectTransform>& pPage, const Ref<CMeltingManager>& pMelting)
{
    Fill(pPage, C_PANEL);
    const std::shared_ptr<Sprite> frame = Solid(Color(0.3f, 0.32f, 0.36f, 1));
    const std::shared_ptr<Sprite> selected = Solid(Color(0.75f, 0.6f, 0.2f, 1));
    pMelting->tabsFrame = {frame, selected};
    Tabs(gamemenu::Area("MeltingTabs", pPage, {0, 0.92f}, {0.6f, 1}), {"矿石", "燃料"}, frame, selected,
         pMelting->tabs,
         [pMelting](int pTab)
         {
             if (pMelting) pMelting->MeltingMenuClick(pTab);
         });
    Ref<RectTransform> area = gamemenu::Area("MeltingList", pPage, {0, 0.3f}, {0.6f, 0.91f});
    pMelting->meltingTableTransform = ScrolledArea(area, pMelting->scrollbar);
    pMelting->itemActive = Solid(Color(0.24f, 0.3f, 0.26f, 1));
    pMelting->itemInActive = Solid(Color(0.2f, 0.2f, 0.22f, 1));

    SRow row = RowTemplate("MeltingItem");
    Ref<CMeltingItemComponent> item = row.root->gameObject()->AddComponent<CMeltingItemComponent>();
    item->image = row.background;
    item->itemImage = row.icon;
    item->itemName = row.name;
    item->timeObject = row.time->gameObject();
    item->timeText = row.timeText;
    // The picture is fixed, so the Image is not handed to the item; only the amount beside it is.
    Fill(Box("EnergyIcon", row.root, {88, 46}, {26, 26}), Color::white())->sprite =
        Disc(Color(1.0f, 0.5f, 0.1f, 1));
    Ref<RectTransform> energyRect = Box("Energy", row.root, {120, 44}, {100, 30});
    item->energyAmountText = energyRect->gameObject()->AddComponent<Text>();
    item->energyAmountText->fontSize = 20;
    item->energyAmountText->alignment = TextAnchor::MiddleLeft;
    item->energyAmountText->raycastTarget = false;
    Ref<CMeltingItemComponent> self = item;
    Clickable(row.root,
              [self]
              {
                  if (self) self->Select();
              });
    row.root->gameObject()->SetActive(false);
    pMelting->meltingItemTemplate = row.root->gameObject();

    Ref<RectTransform> panel = gamemenu::Area("MeltingPanel", pPage, {0.62f, 0.3f}, {1, 1});
    Label("OreLabel", gamemenu::Area("OreTitle", panel, {0, 0.9f}, {0.33f, 1}), 18, "矿石");
    Label("FuelLabel", gamemenu::Area("FuelTitle", panel, {0.33f, 0.9f}, {0.66f, 1}), 18, "燃料");
    Label("ProductLabel", gamemenu::Area("ProductTitle", panel, {0.66f, 0.9f}, {1, 1}), 18, "产品");
    // The three slots stand under the three titles, each 0.29 of the panel wide. They show an icon
    // and an amount and get no click listener.
    pMelting->sourceObject = SourceSlot("Ore", panel, {0.02f, 0.62f}, {0.31f, 0.9f});
    pMelting->energyObject = SourceSlot("Fuel", panel, {0.35f, 0.62f}, {0.64f, 0.9f});
    pMelting->productObject = SourceSlot("Product", panel, {0.68f, 0.62f}, {0.97f, 0.9f});
    Ref<RectTransform> energy = gamemenu::Area("EnergyNeeded", panel, {0, 0.45f}, {1, 0.6f});
    pMelting->energyNeededText = Label("Text", energy, 24, "0/0");
    Ref<RectTransform> melt = gamemenu::Area("MeltButton", panel, {0.25f, 0.1f}, {0.75f, 0.3f});
    Fill(melt, C_BUTTON);
    pMelting->meltingButton = Clickable(melt,
                                        [pMelting]
                                        {
                                            if (pMelting) pMelting->MeltingButtonClick();
                                        });
    Label("Label", melt, 24, "熔炼");

    // NUM_WAITLIST decides how many slots are made. A slot's click passes its index to
    // MeltingItemWaitClick, and the same index finds it in productList.
    QueueSlots<CMeltingItemWaiting>(gamemenu::Area("MeltingQueue", pPage, {0, 0}, {1, 0.25f}),
                                    CMeltingManager::NUM_WAITLIST, pMelting->productList,
                                    [pMelting](int pSlot)
                                    {
                                        if (pMelting) pMelting->MeltingItemWaitClick(pSlot);
                                    });
}

// Puts the worn pieces in a column on the left and the table of armour items on the right. Both
// use CArmorItemComponent, and IsEquiped tells the two kinds apart.
void BuildArmorPage(const Ref<RectTransform>& pPage, const Ref<CArmorManager>& pArmor)
{
    Fill(pPage, C_PANEL);
    const std::shared_ptr<Sprite> frame = Solid(Color(0.3f, 0.32f, 0.36f, 1));
    pArmor->defaultFrame = frame;
    pArmor->selectedFrame = Solid(Color(0.75f, 0.6f, 0.2f, 1));
    Ref<RectTransform> total = gamemenu::Area("ArmorTotal", pPage, {0, 0.88f}, {0.35f, 1});
    pArmor->armorText = Label("Text", total, 26, "");
    const char* parts[] = {"头盔", "胸甲", "护腿", "靴子"};
    const std::shared_ptr<Sprite> empty = Shield(Color(0.4f, 0.42f, 0.46f, 1));
    // Runs over playerArmor's own size, so parts needs a name for each entry; four names are
    // given, from head to feet.
    for (std::size_t i = 0; i < pArmor->playerArmor.size(); ++i)
    {
        // Each slot is 0.18 high on a step of 0.2: the first spans 0.86 down to 0.68, the fourth
        // 0.26 down to 0.08.
        const float top = 0.86f - 0.2f * static_cast<float>(i);
        Ref<RectTransform> rect =
            gamemenu::Area(std::string("Slot") + parts[i], pPage, {0.05f, top - 0.18f}, {0.17f, top});
        Ref<CArmorItemComponent> slot = rect->gameObject()->AddComponent<CArmorItemComponent>();
        slot->frameImage = Fill(rect, Color::white());
        slot->frameImage->sprite = frame;
        slot->itemImage = Fill(gamemenu::Area("Icon", rect, {0.12f, 0.12f}, {0.88f, 0.88f}), Color::white());
        slot->itemImage->sprite = empty;
        slot->itemImage->raycastTarget = false;
        // The grey shield is also kept as the default icon, so the slot can go back to it when
        // nothing is worn.
        slot->defaultIcon = empty;
        slot->itemAmountText = Label("Amount", rect, 18, "", TextAnchor::LowerRight);
        slot->IsEquiped = true;
        slot->armorManager = pArmor;
        Label("Part", gamemenu::Area("PartLabel", pPage, {0.18f, top - 0.18f}, {0.3f, top}), 20, parts[i],
              TextAnchor::MiddleLeft);
        Ref<CArmorItemComponent> self = slot;
        Clickable(rect,
                  [self]
                  {
                      if (self) self->Select();
                  });
        pArmor->playerArmor[i] = slot;
    }
    Ref<RectTransform> table = gamemenu::Area("ArmorItems", pPage, {0.35f, 0.05f}, {0.98f, 0.95f});
    Ref<RectTransform> content = gamemenu::Area("Table", table, {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    pArmor->itemsTableTransform = content;
    Ref<CArmorItemComponent> cell = CellTemplate<CArmorItemComponent>("ArmorItem", frame);
    cell->IsEquiped = false;
    Ref<CArmorItemComponent> self = cell;
    Clickable(cell->gameObject()->GetComponent<RectTransform>(),
              [self]
              {
                  if (self) self->Select();
              });
    pArmor->armorItemTemplate = cell->gameObject();
}

void BuildInventoryPage(const Ref<RectTransform>& pPage, const Ref<CInventoryMenuScript>& pGrid)
{
    Fill(pPage, C_PANEL);
    const std::shared_ptr<Sprite> frame = Solid(Color(0.3f, 0.32f, 0.36f, 1));
    pGrid->defaultFrame = frame;
    pGrid->selectedFrame = Solid(Color(0.75f, 0.6f, 0.2f, 1));
    Ref<Scrollbar> scrollbar;
    Ref<RectTransform> table = ScrolledArea(gamemenu::Area("Items", pPage, {0.02f, 0.04f}, {0.98f, 0.96f}), scrollbar);
    // Cells are placed from the table's top-left corner.
    table->SetPivot({0, 1});
    pGrid->itemsTableTransform = table;
    pGrid->startPos = {10, -10};
    // The 70 units of a CellTemplate cell plus 8 of gap.
    pGrid->inventoryItemSpace = 78;
    pGrid->endPosX = 10;
    Ref<CInventoryItemComponent> cell = CellTemplate<CInventoryItemComponent>("InventoryItem", frame);
    // The scrolled list fades cells that leave its viewport.
    cell->gameObject()->AddComponent<CanvasGroup>();
    Ref<CInventoryItemComponent> self = cell;
    Clickable(cell->gameObject()->GetComponent<RectTransform>(),
              [self]
              {
                  if (self) self->Select();
              });
    pGrid->inventoryItemTemplate = cell->gameObject();
}

// Lays two item lists side by side over a dimmed screen, the chest's on the left and the player's
// on the right, each with its own cell template, and a button under them that closes the chest.
void BuildChestMenu(const Ref<RectTransform>& pScreen, const Ref<CChestMenuManager>& pChest)
{
    Fill(pScreen, Color(0, 0, 0, 0.55f));
    const std::shared_ptr<Sprite> frame = Solid(Color(0.3f, 0.32f, 0.36f, 1));
    const std::shared_ptr<Sprite> selected = Solid(Color(0.75f, 0.6f, 0.2f, 1));
    // A generic lambda, so one body serves both lists through the field names they share. It
    // captures by reference as it only runs inside this function; the click listener made in it
    // outlives the call and so copies its Ref.
    const auto side = [&](auto pList, const char* pName, const char* pTitle, Vector2 pMin, Vector2 pMax)
    {
        Ref<RectTransform> rect = gamemenu::Area(pName, pScreen, pMin, pMax);
        Fill(rect, C_PANEL);
        Label("Title", gamemenu::Area("Title", rect, {0, 0.9f}, {1, 1}), 26, pTitle);
        Ref<RectTransform> table =
            gamemenu::Area("Table", gamemenu::Area("Items", rect, {0.03f, 0.03f}, {0.97f, 0.88f}), {0, 1}, {1, 1});
        // Cells are placed from the table's top-left corner.
        table->SetPivot({0, 1});
        table->SetSizeDelta({0, 0});
        pList->itemsTableTransform = table;
        pList->startPos = {8, -8};
        pList->defaultFrame = frame;
        pList->selectedFrame = selected;
        Ref<CInventoryItemComponent> cell = CellTemplate<CInventoryItemComponent>("Item", frame);
        Ref<CInventoryItemComponent> self = cell;
        Clickable(cell->gameObject()->GetComponent<RectTransform>(),
                  [self]
                  {
                      if (self) self->Select();
                  });
        pList->inventoryItemTemplate = cell->gameObject();
    };
    side(pChest->chestChestMenuScript, "ChestSide", "箱子", {0.04f, 0.12f}, {0.48f, 0.92f});
    side(pChest->inventoryChestMenuScript, "InventorySide", "背包", {0.52f, 0.12f}, {0.96f, 0.92f});
    Ref<RectTransform> back = gamemenu::Area("BackButton", pScreen, {0.4f, 0.02f}, {0.6f, 0.1f});
    Fill(back, C_BUTTON);
    Clickable(back,
              [pChest]
              {
                  if (pChest) pChest->Close();
              });
    Label("Label", back, 24, "返回");
}

// Puts a finished page in the place of the one BuildCrossMenuFrame listed for that tab. It sets
// the anchors but not the parent, so pPage must already hang in the cross menu's rectangle. With
// an empty argument or a tab beyond the list it returns without changing anything.
void PlaceCrossMenuPage(const Ref<CCrossMenuManager>& pCrossMenu, ECrossmenuTab pTab, const Ref<RectTransform>& pPage)
{
    if (!pCrossMenu || !pCrossMenu->tabsManager || !pPage) return;
    // Taken by reference, so the write below reaches the tab manager's own list.
    std::vector<Ref<GameObject>>& pages = pCrossMenu->tabsManager->bookmarkObjects;
    const auto index = static_cast<std::size_t>(pTab);
    // A negative tab turns into a huge index through the unsigned cast, so this one test stops
    // both ends.
    if (index >= pages.size()) return;
    // The page fills the card under the tab bar, as the frame's own pages do.
    pPage->SetAnchors({0.03f, 0.03f}, {0.97f, 0.86f});
    pPage->SetOffsetMin({0, 0});
    pPage->SetOffsetMax({0, 0});
    // The old page is destroyed before its entry is overwritten. The comparison lets the same page
    // be placed twice without destroying it.
    if (pages[index] && pages[index] != pPage->gameObject()) Object::DestroyImmediate(pages[index]);
    pages[index] = pPage->gameObject();
    // Copies the list over again, as the cross menu's second list would otherwise still hold the
    // destroyed page.
    pCrossMenu->tabsObject = pages;
}
