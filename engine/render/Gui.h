#pragma once
// Immediate-mode drawing over the screen: passes queue textures each frame, drawn above everything else.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <memory>
#include <vector>

namespace engine
{
class Texture2D;

/// One texture stretched over a screen rectangle, queued by a pass.
struct GuiTextureCommand
{
    /// Screen pixels, origin bottom-left.
    Rect position;
    std::shared_ptr<const Texture2D> texture;
    /// Multiplied into the texture's colour and alpha.
    Color tint{1, 1, 1, 1};
    int depth = 0;
};

/// Code that draws over the screen once per frame, after every LateUpdate and before the frame is drawn.
class IGuiPass
{
public:
    virtual ~IGuiPass() = default;
    virtual void OnGUI() = 0;
};

/// The immediate-mode drawing state and this frame's queued textures. Main thread only.
class GUI
{
public:
    /// Tint of what is drawn next; white at the start of each pass.
    static Color color();
    static void SetColor(Color pColor);
    /// Draw order between passes: lower depth is drawn later, in front. 0 at the start of each pass.
    static int depth();
    static void SetDepth(int pDepth);
    /// Queues the texture stretched over the rectangle with the current tint and depth; a null texture
    /// queues nothing.
    static void DrawTexture(Rect pPosition, std::shared_ptr<const Texture2D> pTexture);

    /// A pass runs every frame from AddPass until RemovePass (adding twice runs it once).
    static void AddPass(IGuiPass* pPass);
    static void RemovePass(IGuiPass* pPass);
    /// Empties the queue and runs every pass, in the order they were added; the render system calls it.
    static void RunPasses();
    /// This frame's queue, back to front (higher depth first, queue order within one depth).
    static const std::vector<GuiTextureCommand>& commands();

    /// No passes, nothing queued.
    static void Reset();
};
} // namespace engine
