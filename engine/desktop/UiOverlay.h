#pragma once
// Turns the overlay canvases into flat screen-space batches: images (with linear and radial
// fills) and text from the glyph atlas, canvases by sorting order, widgets in hierarchy order.
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/GlyphAtlas.h"

#include <vector>

namespace engine
{
class Image;
class Text;

class UiOverlay
{
public:
    /// Appends this frame's batches for a screen of pWidth x pHeight pixels.
    void Build(std::vector<FlatBatch>& pOut, int pWidth, int pHeight);
    GlyphAtlas& glyphs() { return m_glyphs; }

    /// Screen-pixel triangles of an image (exposed for tests): position and texture coordinate.
    static void ImageTriangles(const Image& pImage, std::vector<FlatBatch::Vertex>& pOut, Color pColor);

private:
    void AddText(const Text& pText, Color pColor, std::vector<FlatBatch::Vertex>& pOut);
    FlatBatch& BatchFor(std::vector<FlatBatch>& pOut, const Texture2D* pTexture, bool pAlpha);

    GlyphAtlas m_glyphs;
    int m_width = 1, m_height = 1;
};
} // namespace engine
