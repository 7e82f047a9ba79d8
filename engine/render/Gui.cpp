#include "engine/render/Gui.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine
{
namespace
{
struct State
{
    std::vector<IGuiPass*> passes;
    std::vector<GuiTextureCommand> commands;
    Color color{1, 1, 1, 1};
    int depth = 0;
};

State& S()
{
    static State state;
    return state;
}
} // namespace

Color GUI::color()
{
    return S().color;
}
void GUI::SetColor(Color pColor)
{
    S().color = pColor;
}
int GUI::depth()
{
    return S().depth;
}
void GUI::SetDepth(int pDepth)
{
    S().depth = pDepth;
}

void GUI::DrawTexture(Rect pPosition, std::shared_ptr<const Texture2D> pTexture)
{
    if (!pTexture) return;
    S().commands.push_back({pPosition, std::move(pTexture), S().color, S().depth});
}

void GUI::AddPass(IGuiPass* pPass)
{
    // Passes run in the render step, which may not run yet in a scene without cameras.
    RenderSystem::EnsureRegistered();
    auto& passes = S().passes;
    if (pPass && std::find(passes.begin(), passes.end(), pPass) == passes.end()) passes.push_back(pPass);
}

void GUI::RemovePass(IGuiPass* pPass)
{
    auto& passes = S().passes;
    passes.erase(std::remove(passes.begin(), passes.end(), pPass), passes.end());
}

void GUI::RunPasses()
{
    State& s = S();
    s.commands.clear();
    // A pass may add or remove passes while it draws; the ones present at the start run.
    const std::vector<IGuiPass*> passes = s.passes;
    for (IGuiPass* pass : passes)
    {
        if (std::find(s.passes.begin(), s.passes.end(), pass) == s.passes.end()) continue;
        s.color = Color(1, 1, 1, 1);
        s.depth = 0;
        pass->OnGUI();
    }
    s.color = Color(1, 1, 1, 1);
    s.depth = 0;
    std::stable_sort(s.commands.begin(), s.commands.end(),
                     [](const GuiTextureCommand& a, const GuiTextureCommand& b)
                     { return a.depth > b.depth; });
}

const std::vector<GuiTextureCommand>& GUI::commands()
{
    return S().commands;
}

void GUI::Reset()
{
    S() = State{};
}
} // namespace engine
