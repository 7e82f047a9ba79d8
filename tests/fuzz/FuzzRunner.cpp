// Runs a fuzz target without libFuzzer: every seed of its corpus, then mutations of the seeds
// (byte flips, inserts, deletes, cuts, splices and repeats) from a fixed random seed, for a bounded
// number of inputs. Each allocation made inside the target is checked against a limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <vector>

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize);

namespace
{
// 8 MiB for one request, not for the sum of all requests of an input.
constexpr std::size_t kAllocationLimit = 8u * 1024u * 1024u;
#ifdef VM_FUZZ_MUTATIONS
constexpr int kMutations = VM_FUZZ_MUTATIONS;
#else
constexpr int kMutations = 20000;
#endif

// Per thread, so only allocations on the thread that calls the target count. Both variables have
// constant initial values, because operator new may read them before main starts.
thread_local bool tInsideTarget = false;
thread_local std::size_t tLargest = 0;

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> Seeds()
{
    std::vector<Bytes> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(VM_FUZZ_CORPUS))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Returns the largest single request made during the call. The flag is up only around the target,
// so building inputs and test messages isn't measured.
std::size_t RunTarget(const Bytes& pInput)
{
    tLargest = 0;
    tInsideTarget = true;
    LLVMFuzzerTestOneInput(pInput.data(), pInput.size());
    tInsideTarget = false;
    return tLargest;
}

Bytes Mutate(const std::vector<Bytes>& pSeeds, std::mt19937& pRandom)
{
    // Draws from 0 to pBound - 1. Zero is handled apart because pBound - 1 would wrap to the
    // largest size. Calls with size + 1 may also choose the end position.
    auto pick = [&](std::size_t pBound) { return pBound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, pBound - 1)(pRandom); };
    Bytes data = pSeeds[pick(pSeeds.size())];
    const int steps = 1 + static_cast<int>(pick(4));
    for (int s = 0; s < steps; ++s)
    {
        switch (pick(7))
        {
        case 0: // flip a bit
            if (!data.empty()) data[pick(data.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1: // set a byte to an edge value
            if (!data.empty())
            {
                static const std::uint8_t edges[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, '{', '"', ',', '[', ']'};
                data[pick(data.size())] = edges[pick(std::size(edges))];
            }
            break;
        case 2: // insert random bytes
            // Inserts one random value one to eight times, possibly at the very end.
            data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)), pick(8) + 1,
                        static_cast<std::uint8_t>(pick(256)));
            break;
        case 3: // delete a run
            if (!data.empty())
            {
                const std::size_t at = pick(data.size());
                // The run is 1 to 16 bytes, clipped at the end: with 10 bytes, a start of 8 and a
                // length of 6, two bytes go.
                data.erase(data.begin() + static_cast<long>(at),
                           data.begin() + static_cast<long>(std::min(data.size(), at + pick(16) + 1)));
            }
            break;
        case 4: // cut the end
            data.resize(pick(data.size() + 1));
            break;
        case 5: // splice with another seed
        {
            // Joins a random head of the data to a random tail of the other seed; either part may
            // be empty.
            const Bytes& other = pSeeds[pick(pSeeds.size())];
            const std::size_t at = pick(other.size() + 1);
            data.resize(pick(data.size() + 1));
            data.insert(data.end(), other.begin() + static_cast<long>(at), other.end());
            break;
        }
        default: // repeat a run
            // The size check stops growth by repeats, each of which adds at most 20 x 32 = 640
            // bytes.
            if (!data.empty() && data.size() < 100000)
            {
                const std::size_t at = pick(data.size());
                const std::size_t length = std::min(data.size() - at, pick(32) + 1);
                // Copied out first, since a vector can't insert a range of its own elements.
                const Bytes run(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + length));
                for (std::size_t i = pick(20) + 1; i > 0; --i)
                    data.insert(data.begin() + static_cast<long>(at), run.begin(), run.end());
            }
            break;
        }
    }
    return data;
}

TEST(Fuzz, SeedsAndMutationsNeitherCrashNorAllocateWithoutBound)
{
    engine::log::ScopedCapture quiet;
    const std::vector<Bytes> seeds = Seeds();
    ASSERT_FALSE(seeds.empty()) << VM_FUZZ_CORPUS;
    for (const Bytes& seed : seeds)
        EXPECT_LE(RunTarget(seed), kAllocationLimit);
    // Every input uses up draws from this one generator, so input i is reached again only by
    // running from input 0.
    std::mt19937 random(20261226);
    for (int i = 0; i < kMutations; ++i)
    {
        const Bytes input = Mutate(seeds, random);
        const std::size_t largest = RunTarget(input);
        // Stops at the first failure, whereas the seed loop above goes on and reports each seed.
        ASSERT_LE(largest, kAllocationLimit) << "input " << i << " of " << input.size() << " bytes";
        // Drops the log lines captured for this input, so they don't pile up over the run.
        quiet.Clear();
    }
}
} // namespace

// Counts the largest single allocation made inside the target.
void* operator new(std::size_t pSize)
{
    // Noted before malloc runs, so a request that fails counts too.
    if (tInsideTarget && pSize > tLargest) tLargest = pSize;
    // malloc(0) may return null, but operator new must return a real pointer even for size zero.
    if (void* p = std::malloc(pSize ? pSize : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both delete forms have to hand it to
// free.
void operator delete(void* pPointer) noexcept
{
    std::free(pPointer);
}
void operator delete(void* pPointer, std::size_t) noexcept
{
    std::free(pPointer);
}
