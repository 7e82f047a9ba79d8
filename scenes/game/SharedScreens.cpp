/*
 * Builds three menu screens and a countdown overlay out of nested rectangles with components on
 * them. The menu screens follow one path: Screen returns a card, the menu component goes on the
 * card's parent, the widgets are built into the card and linked to the component's fields, and at
 * the end the parent is switched off and the component joins the manager's list. Listeners are
 * lambdas that hold the component they call. The load-game list also relies on ScrolledList, which
 * works on rows that carry a canvas group.
 */
#include "scenes/game/SharedScreens.h"

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/menus/CMenuManager.h"
#include "game_flow/CMenuBaseVN.h"
#include "game_flow/CQualityButton.h"
#include "game_flow/CScrollbarButton.h"
#include "game_flow/CUICommercialBreak.h"
#include "game_flow/CUILoadGame.h"
#include "game_flow/CUILoadGameButton.h"
#include "game_flow/CUILoadingBlockMenu.h"
#include "game_flow/CUIOptionsMenu.h"
#include "scenes/game/GameMenuKit.h"
#include "scenes/game/ScrolledList.h"

using namespace engine;
using namespace gamemenu;

namespace
{
const Color kTrack(0.2f, 0.23f, 0.3f, 1.0f);
const Color kFill(0.32f, 0.62f, 0.42f, 1.0f);
const Color kKnob(0.95f, 0.95f, 0.92f, 1.0f);
// The options card is wider than a button column: a label on the left, its control on the right.
constexpr float kOptionsWidth = 640.0f;
constexpr float kOptionRow = 62.0f;

/// One row of the options card: its name on the left third.
Ref<RectTransform> OptionRow(const std::string& pName, const Ref<RectTransform>& pCard, float pY,
                             const std::string& pLabel, const std::string& pKey)
{
    // This gives 580 by 54 on a card 640 wide, with 8 units free between neighbouring rows. The
    // name ends at 0.34 of the width, and the slider and quality arrows start from 0.36, so the
    // two limits have to move together.
    Ref<RectTransform> row = Box(pName, pCard, {0.5f, 0.5f}, {0, pY}, {kOptionsWidth - 60, kOptionRow - 8});
    Label(Area("Name", row, {0, 0}, {0.34f, 1}), pLabel, 26, pKey, TextAnchor::MiddleLeft);
    return row;
}

// Builds a slider on the right 64% of the row. The track carries both the background image and the
// Slider component, which gets the fill and the handle by reference.
Ref<Slider> MakeSlider(const Ref<RectTransform>& pRow, float pMin, float pMax, bool pWhole,
                       std::function<void(float)> pMove)
{
    Ref<RectTransform> track = Area("Slider", pRow, {0.36f, 0.3f}, {1, 0.7f});
    track->gameObject()->AddComponent<Image>()->color = kTrack;
    Ref<RectTransform> fillArea = Area("Fill Area", track, {0, 0}, {1, 1});
    Ref<RectTransform> fill = Area("Fill", fillArea, {0, 0}, {0, 1});
    Ref<Image> fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->color = kFill;
    fillImage->raycastTarget = false;
    Ref<RectTransform> handleArea = Area("Handle Slide Area", track, {0, 0}, {1, 1});
    Ref<RectTransform> handle = Area("Handle", handleArea, {0, 0}, {0, 1});
    // The handle's anchors give it no width, so these offsets are its whole width of 28;
    // vertically they let it stand out 10 units above and below the track.
    handle->SetOffsetMin({-14, -10});
    handle->SetOffsetMax({14, 10});
    handle->gameObject()->AddComponent<Image>()->color = kKnob;
    Ref<Slider> slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetRange(pMin, pMax);
    slider->SetWholeNumbers(pWhole);
    // Added last, so a value change caused by setting the range or the rounding does not reach
    // pMove while the menu is still being built.
    slider->onValueChanged.AddListener(std::move(pMove));
    return slider;
}

// Builds an on/off box at the row's right end. The new state is dropped in the listener: pChanged
// takes no argument, so whatever it calls has to read the state from elsewhere, such as the
// returned toggle.
Ref<Toggle> MakeSwitch(const Ref<RectTransform>& pRow, std::function<void()> pChanged)
{
    Ref<RectTransform> box = Box("Toggle", pRow, {1, 0.5f}, {-40, 0}, {72, 40});
    Ref<Image> background = box->gameObject()->AddComponent<Image>();
    background->color = kTrack;
    Ref<RectTransform> mark = Box("Checkmark", box, {0.5f, 0.5f}, {0, 0}, {60, 28});
    Ref<Image> check = mark->gameObject()->AddComponent<Image>();
    check->color = kFill;
    check->raycastTarget = false;
    Ref<Toggle> toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = check;
    toggle->onValueChanged.AddListener([changed = std::move(pChanged)](bool) { changed(); });
    return toggle;
}

Ref<Button> SmallButton(const std::string& pName, const Ref<RectTransform>& pParent, Vector2 pAnchor,
                        Vector2 pOffset, Vector2 pSize, Color pColour, const std::string& pText,
                        std::function<void()> pClick)
{
    Ref<RectTransform> rect = Box(pName, pParent, pAnchor, pOffset, pSize);
    rect->gameObject()->AddComponent<Image>()->color = pColour;
    Ref<Button> button = rect->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(pClick));
    Label(Area("Label", rect, {0, 0}, {1, 1}), pText, 26);
    return button;
}
} // namespace

// Fills the card from the top with three sliders, two switches, the quality row and the back
// button, and hands the controls to the menu component. The screen ends up hidden and listed in
// pMenus, and the caller also gets the component.
Ref<CUIOptionsMenu> BuildOptionsScreen(const Ref<RectTransform>& pMenusRect,
                                       TolvarEngine::CMenuManager& pMenus, EGameMenuId pOnClose,
                                       const Ref<CWeatherController>& pWeather)
{
    // The title takes 90, the seven rows 62 each and the bottom margin 30, which makes 554.
    // Another row needs the 7 raised, or it runs off the card.
    const float height = 90.0f + 7 * kOptionRow + 30.0f;
    Ref<RectTransform> card = Screen("OptionsMenu", pMenusRect, kDim, height, "设置", "OptionsMenu.Title");
    card->SetSizeDelta({kOptionsWidth, height});
    // The menu component sits on the card's parent, so switching that object off hides the whole
    // screen and not just the card.
    Ref<GameObject> screen = card->transform()->parent()->gameObject();
    Ref<CUIOptionsMenu> menu = screen->AddComponent<CUIOptionsMenu>();
    menu->menuOnClose = pOnClose;
    menu->weatherController = pWeather;
    // Gives a row's centre measured from the card's centre: y(0) is 277 - 90 - 31 = 156, and each
    // further row lies 62 lower, down to y(6) = -216 for the back button.
    const auto y = [height](int pRow)
    { return height * 0.5f - 90.0f - kOptionRow * 0.5f - static_cast<float>(pRow) * kOptionRow; };

    // Render distance in tens of blocks: 20 to 140.
    menu->renderDistanceSlider =
        MakeSlider(OptionRow("RenderDistance", card, y(0), "视距", "OptionsMenu.RenderDistance"), 2, 14, true,
                   [menu](float pValue)
                   {
                       if (menu) menu->SliderRenderDistanceMove(pValue);
                   });
    menu->sensitivitySlider =
        MakeSlider(OptionRow("Sensitivity", card, y(1), "灵敏度", "OptionsMenu.Sensitivity"), 5, 60, false,
                   [menu](float pValue)
                   {
                       if (menu) menu->SliderSensitivityMove(pValue);
                   });
    menu->soundVolumeSlider =
        MakeSlider(OptionRow("Volume", card, y(2), "音量", "OptionsMenu.Volume"), 0, 1, false,
                   [menu](float pValue)
                   {
                       if (menu) menu->SliderSoundVolumeMove(pValue);
                   });
    menu->bloodEnabled = MakeSwitch(OptionRow("Blood", card, y(3), "血液效果", "OptionsMenu.Blood"),
                                    [menu]
                                    {
                                        if (menu) menu->ToggleBloodEnabled();
                                    });
    menu->particlesEnabled =
        MakeSwitch(OptionRow("Particles", card, y(4), "粒子效果", "OptionsMenu.Particles"),
                   [menu]
                   {
                       if (menu) menu->ToggleParticlesEnabled();
                   });

    // The preset: the three steps between arrows, the applied quality (or "custom") beside them.
    Ref<RectTransform> qualityRow = OptionRow("Quality", card, y(5), "画质", {});
    Ref<CQualityButton> quality = qualityRow->gameObject()->AddComponent<CQualityButton>();
    quality->optionsMenu = menu;
    quality->componentTextKeys = {"OptionsMenu.Quality.Low", "OptionsMenu.Quality.Medium",
                                  "OptionsMenu.Quality.High"};
    // The handler is empty here and for the next button: both buttons are handed to CQualityButton
    // as references, and these listeners do nothing themselves.
    quality->previousButton = SmallButton("QualityPrevious", qualityRow, {0.36f, 0.5f}, {28, 0}, {56, 48},
                                          kButtonQuiet, "<", [] {});
    quality->nextButton =
        SmallButton("QualityNext", qualityRow, {0.72f, 0.5f}, {-28, 0}, {56, 48}, kButtonQuiet, ">", [] {});
    quality->currentComponentText =
        Label(Box("QualityStep", qualityRow, {0.54f, 0.5f}, {0, 0}, {120, 48}), "低", 26);
    menu->qualityText = Label(Box("QualityText", qualityRow, {0.86f, 0.5f}, {0, 0}, {140, 48}), "低", 26);
    menu->qualityText->color = Color(1.0f, 0.84f, 0.4f, 1.0f);
    menu->qualityButton = quality;

    MakeButton("Back", card, {0, y(6)}, kButtonQuiet, "返回", "MainMenu.Back",
               [menu]
               {
                   if (menu) menu->ButtonBack();
               });
    screen->SetActive(false);
    pMenus.menus.push_back(menu);
    return menu;
}

// Builds a card with a scrolling list and one hidden entry as the template for its rows. Three
// components share the list: ScrolledList moves the content and hides rows, CScrollbarButton takes
// the clicks of the step buttons, and CUILoadingBlockMenu gets the container, the template and the
// empty notice. All three must refer to the same scroll bar.
Ref<CUILoadGame> BuildLoadGameScreen(const Ref<RectTransform>& pMenusRect, TolvarEngine::CMenuManager& pMenus)
{
    const float height = 560.0f;
    constexpr float kWidth = 560.0f;
    Ref<RectTransform> card =
        Screen("LoadGameMenu", pMenusRect, kDim, height, "读取存档", "LoadGameMenu.Title");
    card->SetSizeDelta({kWidth, height});
    Ref<GameObject> screen = card->transform()->parent()->gameObject();
    Ref<CUILoadGame> menu = screen->AddComponent<CUILoadGame>();

    // The list between the title and the back button; the step buttons sit at the bar's ends.
    Ref<RectTransform> area = Area("List", card, {0, 0}, {1, 1});
    // The offsets leave 512 by 364 for the list on a card of 560 by 560: 100 free at the bottom
    // for the back button, 96 at the top for the title.
    area->SetOffsetMin({24, 100});
    area->SetOffsetMax({-24, -96});
    Ref<RectTransform> viewport = Area("Viewport", area, {0, 0}, {0.9f, 1});
    Ref<RectTransform> content = Area("Content", viewport, {0, 1}, {1, 1});
    // With anchors and pivot both on the viewport's top edge, the content grows downward as rows
    // are added, and ScrolledList's offset counts from the top.
    content->SetPivot({0.5f, 1});
    Ref<VerticalLayoutGroup> column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 8.0f;
    // Rows keep their preferred height and the fitter makes the content as high as the column: six
    // rows of 64 with five gaps of 8 give 424, which is 60 more than the viewport shows.
    column->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Ref<RectTransform> barArea = Area("ScrollArea", area, {0.92f, 0}, {1, 1});
    Ref<RectTransform> bar = Area("Scrollbar", barArea, {0, 0}, {1, 1});
    // Keeps 44 units free at each end of the bar for the step buttons, which are 40 high.
    bar->SetOffsetMin({0, 44});
    bar->SetOffsetMax({0, -44});
    bar->gameObject()->AddComponent<Image>()->color = kTrack;
    Ref<RectTransform> handle = Area("Handle", bar, {0, 0}, {1, 1});
    handle->gameObject()->AddComponent<Image>()->color = Color(0.6f, 0.6f, 0.65f, 1);
    Ref<Scrollbar> scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    scrollbar->direction = Scrollbar::Direction::BottomToTop;
    scrollbar->handleRect = handle;
    // With the bottom-to-top direction 1 is the upper end, and ScrolledList shows the top of the
    // list for it.
    scrollbar->SetValue(1);
    Ref<ScrolledList> scrolled = area->gameObject()->AddComponent<ScrolledList>();
    scrolled->viewport = viewport;
    scrolled->content = content;
    scrolled->scrollbar = scrollbar;
    Ref<CScrollbarButton> step = barArea->gameObject()->AddComponent<CScrollbarButton>();
    step->scrollBar = scrollbar;
    SmallButton("ScrollUp", barArea, {0.5f, 1}, {0, -20}, {40, 40}, kButtonQuiet, "▲",
                [step]
                {
                    if (step) step->OnScrollButtonClick(false);
                });
    SmallButton("ScrollDown", barArea, {0.5f, 0}, {0, 20}, {40, 40}, kButtonQuiet, "▼",
                [step]
                {
                    if (step) step->OnScrollButtonClick(true);
                });

    Ref<CUILoadingBlockMenu> list = area->gameObject()->AddComponent<CUILoadingBlockMenu>();
    list->containerTransform = content;
    list->scrollBarSceneObject = scrollbar;
    list->loadGameController = menu;
    // The notice lies in the viewport beside the content, not inside it, so it is neither laid out
    // as a row nor moved by scrolling.
    Ref<RectTransform> empty = Area("EmptyInfo", viewport, {0, 0}, {1, 1});
    Label(empty, "还没有保存的世界", 26, "LoadGameMenu.Empty");
    list->emptyInfoBlock = empty->gameObject();

    // One entry: the world's name fills the row, the red cross at its end deletes.
    Ref<RectTransform> entry = Box("LoadWorldEntry", area, {0.5f, 1}, {0, -32}, {kWidth - 100, 64});
    entry->gameObject()->AddComponent<Image>()->color = kButtonQuiet;
    entry->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = 64.0f;
    // ScrolledList skips a row without a canvas group, and no mask is added to the viewport here,
    // so such a row would stay visible and clickable after scrolling out.
    entry->gameObject()->AddComponent<CanvasGroup>();
    Ref<CUILoadGameButton> button = entry->gameObject()->AddComponent<CUILoadGameButton>();
    Ref<RectTransform> nameRect = Area("WorldName", entry, {0, 0}, {0.8f, 1});
    nameRect->SetOffsetMin({20, 0});
    button->worldNameText = Label(nameRect, "", 28, {}, TextAnchor::MiddleLeft);
    // A copy's listeners call the copy's own entry: references into the template follow the copy.
    entry->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [button]
        {
            if (button) button->ButtonClick();
        });
    SmallButton("Delete", entry, {1, 0.5f}, {-36, 0}, {56, 48}, kButtonLeave, "✕",
                [button]
                {
                    if (button) button->ShowDialog();
                });
    entry->gameObject()->SetActive(false);
    list->loadButtonTemplate = entry->gameObject();

    MakeButton("Back", card, {0, -height * 0.5f + 54}, kButtonQuiet, "返回", "MainMenu.Back",
               [menu]
               {
                   if (menu) menu->button_Back();
               });
    screen->SetActive(false);
    pMenus.menus.push_back(menu);
    return menu;
}

// Builds a dialog with an empty question and two buttons whose listeners do nothing: the dialog
// component gets the text and both button objects. Nothing is returned, so callers reach the
// dialog through the manager's list.
void BuildConfirmDialog(const Ref<RectTransform>& pMenusRect, TolvarEngine::CMenuManager& pMenus)
{
    const float height = CardHeight(2) + 60.0f;
    Ref<RectTransform> card = Screen("ConfirmDialog", pMenusRect, kDim, height, "", {});
    Ref<GameObject> screen = card->transform()->parent()->gameObject();
    Ref<CMenuConfirmDialogVN> dialog = screen->AddComponent<CMenuConfirmDialogVN>();
    Ref<RectTransform> text = Area("Content", card, {0, 1}, {1, 1});
    // A strip 100 high that starts 20 below the card's top edge, where the other screens have
    // their title; this one passes an empty title.
    text->SetOffsetMin({24, -120});
    text->SetOffsetMax({-24, -20});
    dialog->content = Label(text, "", 28);
    dialog->content->horizontalOverflow = HorizontalWrapMode::Wrap;
    dialog->okButton =
        MakeButton("Ok", card, {0, Row(height, 1) + 10}, kButtonLeave, "是", "ConfirmDialog.Yes", [] {})
            ->gameObject();
    dialog->noButton =
        MakeButton("No", card, {0, Row(height, 2) + 10}, kButtonQuiet, "否", "ConfirmDialog.No", [] {})
            ->gameObject();
    screen->SetActive(false);
    pMenus.menus.push_back(dialog);
}

// The overlay does not join a manager's list, so the returned component is the caller's way to it.
// The 3 is just the starting text of numberText.
Ref<CUICommercialBreak> BuildCommercialBreak(const Ref<RectTransform>& pCanvasRect)
{
    Ref<RectTransform> overlay = Area("CommercialBreak", pCanvasRect, {0, 0}, {1, 1});
    overlay->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.7f);
    Ref<CUICommercialBreak> commercial = overlay->gameObject()->AddComponent<CUICommercialBreak>();
    Label(Box("Title", overlay, {0.5f, 0.5f}, {0, 80}, {600, 60}), "广告即将开始", 36);
    commercial->numberText = Label(Box("Number", overlay, {0.5f, 0.5f}, {0, -20}, {200, 120}), "3", 96);
    overlay->gameObject()->SetActive(false);
    return commercial;
}
