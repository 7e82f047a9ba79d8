#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

// SDL's dummy driver stands in for a sound card, so the queue arithmetic runs without hardware.
TEST(SdlAudioDevice, KeepsAShortLeadOfQueuedSound)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudioDevice::Open();
    if (!device)
        GTEST_SKIP() << "SDL has no audio driver here";
    EXPECT_GT(device->sampleRate(), 0);
    const int wanted = device->FramesWanted(0.0);
    EXPECT_GT(wanted, 0);
    EXPECT_LE(wanted, device->sampleRate() / 10) << "a lead of well under a tenth of a second";
    std::vector<float> frames(static_cast<std::size_t>(wanted) * 2, 0.0f);
    device->Write(frames);
    EXPECT_LT(device->FramesWanted(0.0), wanted) << "what was queued is not asked for again";
}
