/*
 * Fills a ring of 55 numbers from a seed, then makes each new value from the difference of two
 * entries and writes it back into the ring.
 */
#include "world/generation/CSubtractiveRandom.h"

#include <climits>

CSubtractiveRandom::CSubtractiveRandom(int pSeed)
{
    // INT_MIN has no positive int counterpart, so MBIG stands in. Seeds 5 and -5 give the same
    // sequence.
    int subtraction = pSeed == INT_MIN ? MBIG : (pSeed < 0 ? -pSeed : pSeed);
    int mj = MSEED - subtraction;
    state[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i)
    {
        int k = (21 * i) % 55;
        state[k] = mk;
        mk = mj - mk;
        if (mk < 0) mk += MBIG;
        mj = state[k];
    }
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 1; i < 56; ++i)
        {
            state[i] -= state[1 + (i + 30) % 55];
            if (state[i] < 0) state[i] += MBIG;
        }
}

int CSubtractiveRandom::Next()
{
    if (++next >= 56) next = 1;
    if (++nextp >= 56) nextp = 1;
    int r = state[next] - state[nextp];
    if (r == MBIG) --r;
    if (r < 0) r += MBIG;
    state[next] = r;
    return r;
}
