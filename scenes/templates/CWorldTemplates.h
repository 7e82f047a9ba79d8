#pragma once

/// The world's templates: the chunk ("World/Chunk": opaque and transparent renderers with the
/// shared chunk materials, one mesh collider, the main 10 x 10 x 10 box, layer "Chunk") and the
/// torch light ("World/TorchLight": pooled by the block type Torch, a point light of intensity 2 and range 15, a
/// trigger on layer "Light").
class CWorldTemplates
{
public:
    static constexpr const char* C_CHUNK = "World/Chunk";
    static constexpr const char* C_TORCH_LIGHT = "World/TorchLight";
    /// Torch lights made when the pool is created.
    static constexpr int C_TORCH_POOL_SIZE = 16;

    /// Registers both templates with the engine (again after a test cleared them).
    static void Register();
};
