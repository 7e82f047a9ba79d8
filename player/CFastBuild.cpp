/*
 * Edits a row of blocks with a cursor cell that the keyboard and scroll wheel drive.
 * HandleFastBuild reads the keys once per call: switching on copies the aimed block's position and
 * type, and each wheel movement then shifts the cursor one cell and lets Apply build or remove
 * there. Axis and mode are kept when the tool is switched off and on again.
 */
#include "player/CFastBuild.h"

#include "blocks/COutlineCube.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "framework/ui/CTooltipController.h"
#include "gamecore/IGameController.h"
#include "player/CHandPicker.h"
#include "world/CBlock.h"
#include "world/CWorld.h"
#include "world/ESource.h"

using engine::Input;
using engine::KeyCode;

void CFastBuild::Awake()
{
    CSceneComponent::Awake();
    if (!world)
        if (const IGameController* game = IGameController::Current()) world = game->world();
}

void CFastBuild::Tooltip(const std::string& pText, float pSeconds)
{
    if (tooltips) tooltips->AddTooltip(pText, pSeconds);
}

// Placed blocks get the default direction, not that of the block that was aimed at.
void CFastBuild::Apply()
{
    if (!world) return;
    if (isDeleteMode)
        world->RemoveBlock(pos, ESource::PlayerOrNPC);
    else
        world->CreateBlock(blockType, pos, SDirectionInfo::defaultDirection, ESource::FastBuilder);
}

void CFastBuild::HandleFastBuild()
{
    if (Input::GetKeyDown(KeyCode::B))
    {
        isFastBuildEnabled = !isFastBuildEnabled;
        if (isFastBuildEnabled)
        {
            engine::log::Info("Jsem v modu B");
            pos = handPicker ? handPicker->AimedBlockPos() : CPosition3();
            const CBlock* aimed = handPicker ? handPicker->aimedBlock() : nullptr;
            if (!aimed)
            {
                // With no block in aim there is no type to build, so the tool switches itself off
                // again before any outline or tooltip appears.
                isFastBuildEnabled = false;
                return;
            }
            blockType = aimed->type;
            if (editorOutlineBox) editorOutlineBox->Show(pos.ToVector3());
            Tooltip("Press X to change Axis. Miniblock shows direction of wheel forward movement!", 8.0f);
            Tooltip("Press B to disable fast build function.", 4.0f);
            Tooltip("Press C to change mode (build vs remove).", 4.0f);
        }
        else
        {
            if (editorOutlineBox) editorOutlineBox->Hide();
            Tooltip("Press B to enable fast build function.", 4.0f);
        }
    }
    // From here on the keys count only while the tool is on, so X, C and the wheel do nothing
    // otherwise.
    if (!isFastBuildEnabled) return;

    if (Input::GetKeyDown(KeyCode::X))
    {
        isXAxis = !isXAxis;
        // The turn is relative: +90 degrees towards x and -90 back to z, so two presses restore
        // the outline. isXAxis must therefore change only together with this rotation.
        if (editorOutlineBox)
            editorOutlineBox->transform()->Rotate({0.0f, isXAxis ? 90.0f : -90.0f, 0.0f});
        Tooltip(std::string("Changed axis to ") + (isXAxis ? "X" : "Z"), 4.0f);
    }
    if (Input::GetKeyDown(KeyCode::C))
    {
        isDeleteMode = !isDeleteMode;
        if (world)
        {
            // Leaving delete mode puts back the block at the cursor; entering it takes it away.
            if (isDeleteMode)
                world->RemoveBlock(pos, ESource::PlayerOrNPC);
            else
                world->CreateBlock(blockType, pos, SDirectionInfo::defaultDirection, ESource::FastBuilder);
        }
        Tooltip(std::string("Changed mode to ") + (isDeleteMode ? "remove" : "build") + " mode!", 4.0f);
    }
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel == 0.0f) return;
    // Only the wheel's sign counts, so a fast spin still moves one cell per call. On the z axis, a
    // wheel value of -0.3 takes the cursor from (4, 10, 7) to (4, 10, 6).
    const int step = wheel > 0.0f ? 1 : -1;
    pos = pos + (isXAxis ? CPosition3(step, 0, 0) : CPosition3(0, 0, step));
    if (editorOutlineBox) editorOutlineBox->Show(pos.ToVector3());
    // Runs after the move, so the edit lands on the new cell and not on the one the cursor left.
    Apply();
}
