// Writes every sound clip of both games as WAV files below <asset dir>/Resources: the voxel game's sounds by
// category and id (several takes where the game picks one at random), footstep sets, music loops per music
// id, and the sandbox's effect table.
#include "engine/audio/WavCodec.h"
#include "tools/sounds/Synth.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sounds;

namespace
{
// A recipe gets the take number (1..) and a noise source seeded for that clip.
using Recipe = std::function<Buffer(int pTake, Noise& pNoise)>;

// One row of the clip table. AllClips fills the rows and renders nothing; main calls the recipe
// once per take, so a recipe runs long after the code that created it has returned.
struct Clip
{
    std::string path; // below Resources, without extension
    // With 3 the files end in _1, _2 and _3; 0 means a single file under the bare path.
    int takes;
    Recipe recipe;
};

// A factor around 1 that makes takes differ: 900 Hz times Vary(n, 0.1) lands between 810 and 990
// Hz.
float Vary(Noise& pNoise, float pAmount) { return 1.0f + pNoise.Range(-pAmount, pAmount); }

// --- Effects --------------------------------------------------------------------------------------------

Buffer Thud(Noise& pNoise, float pSeconds, float pCutoff, float pBodyHz)
{
    // The body tone falls to 60 % of its pitch, 140 to 84 Hz for a placed block. It is mixed in
    // before Envelope so that noise and body die away as one sound.
    Buffer b = WhiteNoise(pSeconds, pNoise);
    LowPass(b, pCutoff, 2);
    Buffer body = Tone(Wave::Sine, pSeconds, pBodyHz, pBodyHz * 0.6f);
    MixAt(b, body, 0.0f, 0.6f);
    Envelope(b, 0.002f, 9.0f);
    return b;
}

Buffer Crack(Noise& pNoise, float pSeconds, float pCutoff, float pGrit)
{
    Buffer b = WhiteNoise(pSeconds, pNoise);
    LowPass(b, pCutoff);
    HighPass(b, 300.0f);
    // Five chips of 30 ms start at random within the first 60 % of the clip. They end inside it as
    // long as pSeconds is at least 0.075; the shortest caller passes 0.08, where the last chip can
    // end at 0.078.
    for (int i = 0; i < 5; ++i)
    {
        Buffer chip = WhiteNoise(0.03f, pNoise);
        HighPass(chip, 1500.0f);
        Envelope(chip, 0.001f, 8.0f);
        MixAt(b, chip, pNoise.Range(0.0f, pSeconds * 0.6f), 0.5f);
    }
    Drive(b, pGrit);
    // Comes last so that one decay shapes the noise, the chips and the drive together.
    Envelope(b, 0.002f, 5.0f);
    return b;
}

// Notes start pStep apart and each rings for pNote, so they overlap whenever pNote is the larger.
// Three notes with 0.09 and 0.4 take 2 * 0.09 + 0.4 = 0.58 s.
Buffer Chime(const std::vector<float>& pNotes, float pStep, float pNote, Wave pWave = Wave::Sine)
{
    Buffer out;
    for (std::size_t i = 0; i < pNotes.size(); ++i)
    {
        Buffer n = Tone(pWave, pNote, pNotes[i], pNotes[i]);
        // A quiet sine one octave up is added whatever pWave is, before Envelope, so it fades with
        // its note.
        Buffer over = Tone(Wave::Sine, pNote, pNotes[i] * 2.0f, pNotes[i] * 2.0f);
        MixAt(n, over, 0.0f, 0.3f);
        Envelope(n, 0.005f, 5.0f);
        MixAt(out, n, pStep * static_cast<float>(i));
    }
    return out;
}

// A tone gliding from pStartHz to pEndHz, with optional breath noise under it. The Adsr times are
// shares of the length (10 % and 35 %), so a call of any duration keeps its outline.
Buffer Call(Wave pWave, float pSeconds, float pStartHz, float pEndHz, float pVibHz, float pVibDepth, float pCutoff,
            float pBreath, Noise& pNoise)
{
    Buffer b = Tone(pWave, pSeconds, pStartHz, pEndHz, pVibHz, pVibDepth);
    LowPass(b, pCutoff, 2);
    // A breath of 0 also leaves pNoise untouched, which changes what later draws from the same
    // source return.
    if (pBreath > 0.0f)
    {
        Buffer air = WhiteNoise(pSeconds, pNoise);
        LowPass(air, pCutoff * 1.5f);
        MixAt(b, air, 0.0f, pBreath);
    }
    Adsr(b, pSeconds * 0.1f, pSeconds * 0.35f);
    return b;
}

// Filtered noise with two optional layers. The layers go in after the main Envelope and carry
// their own, so they are not damped by the decay of the step itself.
Buffer Step(Noise& pNoise, float pCutoff, float pLength, float pWetness, float pCrunch)
{
    Buffer b = WhiteNoise(pLength, pNoise);
    // The 15 % variation sets the takes apart in tone: 1100 Hz becomes 935 to 1265 Hz.
    LowPass(b, pCutoff * Vary(pNoise, 0.15f), 2);
    Envelope(b, 0.004f, 7.0f);
    if (pCrunch > 0.0f)
        for (int i = 0; i < 6; ++i)
        {
            // Grains of 12 ms start within the first 70 % of the step, so they fit inside it from
            // a pLength of 0.04 s upwards.
            Buffer grain = WhiteNoise(0.012f, pNoise);
            HighPass(grain, 2500.0f);
            Envelope(grain, 0.001f, 6.0f);
            MixAt(b, grain, pNoise.Range(0.0f, pLength * 0.7f), pCrunch);
        }
    if (pWetness > 0.0f)
    {
        // The splash covers 0.01 to 0.09 s, so a wet step should be longer than that; the wet
        // footstep lasts 0.18 s.
        Buffer splash = Tone(Wave::Sine, 0.08f, 900.0f * Vary(pNoise, 0.2f), 300.0f);
        Envelope(splash, 0.003f, 5.0f);
        MixAt(b, splash, 0.01f, pWetness);
    }
    return b;
}

// --- Music ----------------------------------------------------------------------------------------------

struct Mood
{
    float rootHz;
    // Must not be empty, since Note divides by its size. Its entries cover one octave; Note adds
    // 12 for each further one.
    std::vector<int> scale;    // semitones above the root
    // Must not be empty either: Music takes the bar number modulo its size. Degrees may lie beyond
    // the scale, as Note wraps them.
    std::vector<int> chords;   // scale degrees of the chord roots, one per bar
    float beatSeconds;
    Wave lead;
    float leadCutoff;
    // Tested once per half beat, so 0.6 gives 4.8 notes in an average bar of eight slots.
    float density;             // chance of a melody note per beat
    float rain;                // level of a rain bed
};

// Turns a scale degree into a frequency, carrying degrees outside the scale into neighbouring
// octaves. In kForest with its five notes, degree 7 at octave 0 is index 2 one octave up: 4 + 12 =
// 16 semitones above 196 Hz, about 494 Hz.
float Note(const Mood& pMood, int pDegree, int pOctave)
{
    const int n = static_cast<int>(pMood.scale.size());
    // Integer division truncates towards zero, so negative degrees need their own branch to round
    // down: with n = 5, degree -1 gives (-1 - 5 + 1) / 5 = -1, the octave below.
    int octave = pOctave + (pDegree >= 0 ? pDegree / n : (pDegree - n + 1) / n);
    // The remainder of a negative number is negative in C++; adding n and reducing again brings -1
    // to index 4.
    const int idx = ((pDegree % n) + n) % n;
    return pMood.rootHz * std::pow(2.0f, static_cast<float>(pMood.scale[static_cast<std::size_t>(idx)] + 12 * octave) / 12.0f);
}

// Layers pad, bass and melody bar by bar, then an optional rain bed over the whole length. All
// randomness comes from pNoise in a fixed sequence, so an added or removed draw changes every
// melody note after it.
Buffer Music(const Mood& pMood, float pSeconds, Noise& pNoise)
{
    Buffer out = Silence(pSeconds);
    const float bar = pMood.beatSeconds * 4.0f;
    // A partial bar is dropped: kNight has bars of 3 s, so 16 s holds five of them and no note
    // starts in the last second.
    const int bars = static_cast<int>(pSeconds / bar);
    for (int b = 0; b < bars; ++b)
    {
        const int chord = pMood.chords[static_cast<std::size_t>(b) % pMood.chords.size()];
        const float at = static_cast<float>(b) * bar;
        // Every other scale degree above the chord root: chord 3 in kForest uses degrees 3, 5 and
        // 7, which are 7, 12 and 16 semitones.
        for (int voice : {0, 2, 4})
        {
            Buffer pad = Tone(Wave::Triangle, bar, Note(pMood, chord + voice, 0), Note(pMood, chord + voice, 0), 4.0f,
                              0.002f);
            LowPass(pad, 900.0f);
            Adsr(pad, bar * 0.25f, bar * 0.3f);
            MixAt(out, pad, at, 0.12f);
        }
        // Bass on beats 0 and 2, an octave below the pad. At 1.8 beats each note stops shortly
        // before the next one starts.
        for (int beat = 0; beat < 4; beat += 2)
        {
            Buffer bass = Tone(Wave::Sine, pMood.beatSeconds * 1.8f, Note(pMood, chord, -1), Note(pMood, chord, -1));
            Envelope(bass, 0.01f, 3.0f);
            MixAt(out, bass, at + static_cast<float>(beat) * pMood.beatSeconds, 0.3f);
        }
        // The melody restarts from the chord's fifth degree in each bar, so its walk follows the
        // harmony.
        int degree = chord + 4;
        // Eight slots of half a beat. A skipped slot leaves the degree where it was.
        for (int beat = 0; beat < 8; ++beat)
        {
            if (pNoise.Range(0.0f, 1.0f) > pMood.density)
                continue;
            // The draw rounds to a step of -2 to 2 degrees; the clamp below keeps the walk between
            // the chord root and nine degrees above it.
            degree += static_cast<int>(std::lround(pNoise.Range(-2.4f, 2.4f)));
            degree = std::max(chord, std::min(chord + 9, degree));
            // Three notes in ten last a full beat, the others half. The tone is rendered 1.4 times
            // as long so that it rings into the following slot.
            const float len = pMood.beatSeconds * 0.5f * (pNoise.Range(0.0f, 1.0f) < 0.3f ? 2.0f : 1.0f);
            Buffer lead = Tone(pMood.lead, len * 1.4f, Note(pMood, degree, 1), Note(pMood, degree, 1), 5.0f, 0.004f);
            LowPass(lead, pMood.leadCutoff);
            Envelope(lead, 0.01f, 3.5f);
            MixAt(out, lead, at + static_cast<float>(beat) * pMood.beatSeconds * 0.5f, 0.22f);
        }
    }
    // Drawn after the loop, so changing the rain level leaves the melody as it was.
    if (pMood.rain > 0.0f)
    {
        Buffer rain = WhiteNoise(pSeconds, pNoise);
        LowPass(rain, 2500.0f);
        HighPass(rain, 400.0f);
        Tremolo(rain, 0.15f, 0.3f);
        MixAt(out, rain, 0.0f, pMood.rain);
    }
    // Cuts off tails that ring past the end and fixes the loop at exactly pSeconds of samples.
    out.resize(static_cast<std::size_t>(pSeconds * kRate));
    return out;
}

// Fields are positional, in the order of Mood. The bar here is 4 * 0.5 = 2 s, so loops of 12, 16
// and 20 s all hold whole bars.
const Mood kForest{196.0f, {0, 2, 4, 7, 9}, {0, 3, 4, 2}, 0.5f, Wave::Triangle, 2400.0f, 0.6f, 0.0f};
const Mood kRain{174.6f, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 3, 4}, 0.6f, Wave::Sine, 1800.0f, 0.4f, 0.08f};
const Mood kDesert{146.8f, {0, 1, 4, 5, 7, 8, 10}, {0, 0, 6, 5}, 0.45f, Wave::Saw, 1500.0f, 0.55f, 0.0f};
const Mood kNight{130.8f, {0, 2, 3, 7, 8}, {0, 3, 1, 4}, 0.75f, Wave::Sine, 1200.0f, 0.3f, 0.0f};

// --- The clip table --------------------------------------------------------------------------------------

std::vector<Clip> AllClips()
{
    std::vector<Clip> c;
    auto add = [&](std::string pPath, int pTakes, Recipe pRecipe) { c.push_back({std::move(pPath), pTakes, std::move(pRecipe)}); };

    // Player sounds (category 1).
    add("Sounds/Player/BuildBlock", 3, [](int, Noise& n) { return Thud(n, 0.18f, 900.0f * Vary(n, 0.1f), 140.0f); });
    add("Sounds/Player/DestroyBlockSoft", 3, [](int, Noise& n) { return Step(n, 1400.0f, 0.25f, 0.0f, 0.35f); });
    add("Sounds/Player/DestroyBlockWood", 3, [](int, Noise& n) {
        Buffer b = Crack(n, 0.3f, 2200.0f, 1.5f);
        Buffer knock = Tone(Wave::Sine, 0.12f, 320.0f * Vary(n, 0.1f), 260.0f);
        Envelope(knock, 0.002f, 6.0f);
        MixAt(b, knock, 0.0f, 0.7f);
        return b;
    });
    add("Sounds/Player/DestroyBlockHard", 3, [](int, Noise& n) { return Crack(n, 0.35f, 5000.0f, 3.0f); });
    // The recipe draws no noise, so more takes would only write identical files.
    add("Sounds/Player/CraftingComplete", 1, [](int, Noise&) { return Chime({523.3f, 659.3f, 784.0f}, 0.09f, 0.4f); });
    add("Sounds/Player/NpcKilled", 2, [](int, Noise& n) { return Thud(n, 0.2f, 700.0f, 90.0f * Vary(n, 0.1f)); });
    add("Sounds/Player/PlayerDamaged", 2, [](int, Noise& n) {
        Buffer b = Call(Wave::Saw, 0.3f, 260.0f * Vary(n, 0.1f), 170.0f, 0.0f, 0.0f, 1200.0f, 0.2f, n);
        Drive(b, 2.0f);
        return b;
    });
    // Three bites of 0.09 s start 0.13 s apart, leaving 40 ms of silence between them. Each Step
    // draws fresh noise, so no two bites match.
    add("Sounds/Player/EatFood", 3, [](int, Noise& n) {
        Buffer out;
        for (int i = 0; i < 3; ++i)
            MixAt(out, Step(n, 3000.0f, 0.09f, 0.0f, 0.6f), 0.13f * static_cast<float>(i));
        return out;
    });
    add("Sounds/Player/MeltingComplete", 1, [](int, Noise&) { return Chime({392.0f, 523.3f, 659.3f, 784.0f}, 0.08f, 0.45f, Wave::Triangle); });
    add("Sounds/Player/Diving", 1, [](int, Noise& n) {
        Buffer b = WhiteNoise(3.0f, n);
        LowPass(b, 350.0f, 2);
        Tremolo(b, 0.7f, 0.5f);
        // Bubbles start by 2.9 s and last 0.06 s, so they end before the 3 s bed does.
        for (int i = 0; i < 8; ++i)
        {
            Buffer bubble = Tone(Wave::Sine, 0.06f, n.Range(400.0f, 900.0f), n.Range(900.0f, 1600.0f));
            Envelope(bubble, 0.005f, 4.0f);
            MixAt(b, bubble, n.Range(0.0f, 2.9f), 0.25f);
        }
        return b;
    });

    // Creature calls (category 2), one set per creature type.
    struct Voice
    {
        const char* name;
        Wave wave;
        // The table below fills these by position and they are all floats, so two swapped values
        // still compile.
        float seconds, startHz, endHz, vibHz, vibDepth, cutoff, breath, drive;
    };
    const Voice voices[] = {
        {"ZombieFatBoy", Wave::Saw, 1.1f, 95.0f, 70.0f, 3.0f, 0.08f, 700.0f, 0.3f, 2.5f},
        {"Sheep", Wave::Saw, 0.7f, 330.0f, 300.0f, 24.0f, 0.05f, 1800.0f, 0.05f, 1.0f},
        {"Horse", Wave::Saw, 0.9f, 600.0f, 280.0f, 11.0f, 0.06f, 2200.0f, 0.1f, 1.2f},
        {"Cow", Wave::Saw, 1.2f, 140.0f, 110.0f, 2.0f, 0.03f, 900.0f, 0.05f, 1.0f},
        {"Skeleton", Wave::Square, 0.5f, 900.0f, 700.0f, 30.0f, 0.2f, 3000.0f, 0.2f, 1.0f},
        {"ZombieBee", Wave::Square, 1.0f, 220.0f, 230.0f, 90.0f, 0.03f, 1600.0f, 0.1f, 1.5f},
        {"ZombieSpider", Wave::Saw, 0.6f, 1800.0f, 1200.0f, 40.0f, 0.1f, 4000.0f, 0.8f, 1.0f},
        {"FingerDog", Wave::Saw, 0.25f, 520.0f, 380.0f, 0.0f, 0.0f, 1800.0f, 0.3f, 2.0f},
        {"ZombieBasicPro", Wave::Saw, 1.0f, 120.0f, 85.0f, 4.0f, 0.07f, 800.0f, 0.35f, 2.5f},
        {"Chicken", Wave::Square, 0.3f, 900.0f, 1300.0f, 14.0f, 0.06f, 2800.0f, 0.05f, 1.0f},
        {"Zombie", Wave::Saw, 1.0f, 110.0f, 80.0f, 3.5f, 0.06f, 750.0f, 0.3f, 2.2f},
        {"Bear", Wave::Saw, 0.9f, 85.0f, 60.0f, 7.0f, 0.05f, 600.0f, 0.45f, 3.0f},
        {"Pig", Wave::Saw, 0.35f, 180.0f, 140.0f, 18.0f, 0.08f, 900.0f, 0.4f, 2.0f},
        {"Doe", Wave::Triangle, 0.4f, 700.0f, 550.0f, 8.0f, 0.03f, 2000.0f, 0.1f, 1.0f},
        {"Camel", Wave::Saw, 0.9f, 160.0f, 120.0f, 6.0f, 0.1f, 1000.0f, 0.4f, 1.8f},
    };
    // The recipe must capture v by value: voices is a local array that is gone by the time main
    // runs the recipe. The weapon loop copies its Swing for the same reason.
    for (const Voice& v : voices)
        add(std::string("Sounds/Npc/") + v.name, 2, [v](int, Noise& n) {
            // Start and end pitch vary separately, so the glide changes from take to take.
            // ZombieBee, at 220 to 230 Hz with 6 % either way, may rise or fall.
            Buffer b = Call(v.wave, v.seconds * Vary(n, 0.1f), v.startHz * Vary(n, 0.06f), v.endHz * Vary(n, 0.06f),
                            v.vibHz, v.vibDepth, v.cutoff, v.breath, n);
            Drive(b, v.drive);
            return b;
        });

    // Ambient (category 3).
    add("Sounds/Ambient/DayStart", 1, [](int, Noise&) { return Chime({392.0f, 493.9f, 587.3f, 784.0f}, 0.22f, 1.2f); });
    add("Sounds/Ambient/NightStart", 1, [](int, Noise&) { return Chime({440.0f, 349.2f, 293.7f, 220.0f}, 0.3f, 1.4f, Wave::Triangle); });

    // Weapons (category 5).
    struct Swing
    {
        const char* name;
        float seconds, fromHz, toHz, body;
    };
    for (const Swing s : {Swing{"Hand", 0.15f, 900, 400, 0.8f}, Swing{"Pickaxe", 0.22f, 2500, 900, 0.4f},
                          Swing{"Axe", 0.22f, 2000, 700, 0.5f}, Swing{"Shovel", 0.2f, 1600, 600, 0.5f},
                          Swing{"Hammer", 0.25f, 1200, 400, 0.9f}, Swing{"Knife", 0.12f, 4000, 2000, 0.1f},
                          Swing{"Bow", 0.3f, 300, 180, 0.2f}, Swing{"Spear", 0.2f, 3000, 1200, 0.2f},
                          Swing{"Sword", 0.25f, 3500, 1500, 0.2f}})
        add(std::string("Sounds/Weapon/") + s.name, 2, [s](int, Noise& n) {
            Buffer whoosh = WhiteNoise(s.seconds, n);
            // The two frequencies bound a fixed band and do not sweep: the Sword's 3500 and 1500
            // give a low-pass at 3500 Hz and a high-pass at 450 Hz.
            LowPass(whoosh, s.fromHz * Vary(n, 0.1f));
            HighPass(whoosh, s.toHz * 0.3f);
            Adsr(whoosh, s.seconds * 0.4f, s.seconds * 0.5f);
            // The impact comes at 70 % of the swing, after the whoosh has been shaped, so Adsr
            // does not fade it. For the Sword it runs from 0.175 to 0.275 s, past the whoosh's own
            // 0.25 s.
            MixAt(whoosh, Thud(n, 0.1f, 500.0f, 110.0f), s.seconds * 0.7f, s.body);
            return whoosh;
        });
    add("Sounds/Weapon/Arrow", 2, [](int, Noise& n) {
        Buffer twang = Tone(Wave::Triangle, 0.25f, 180.0f * Vary(n, 0.05f), 150.0f, 30.0f, 0.02f);
        Envelope(twang, 0.002f, 7.0f);
        Buffer fly = WhiteNoise(0.35f, n);
        LowPass(fly, 3500.0f);
        HighPass(fly, 1200.0f);
        Adsr(fly, 0.05f, 0.25f);
        MixAt(twang, fly, 0.03f, 0.4f);
        return twang;
    });

    // Others (category 6).
    add("Sounds/Others/Doors", 2, [](int, Noise& n) {
        Buffer creak = Call(Wave::Saw, 0.45f, 380.0f * Vary(n, 0.1f), 300.0f, 25.0f, 0.05f, 1600.0f, 0.1f, n);
        // The thud starts at 0.4 s, just before the 0.45 s creak ends, so the door sounds as if it
        // closes.
        MixAt(creak, Thud(n, 0.15f, 600.0f, 120.0f), 0.4f, 0.9f);
        return creak;
    });
    add("Sounds/Others/Spikes", 2, [](int, Noise& n) {
        Buffer b = Crack(n, 0.2f, 6000.0f, 2.0f);
        Buffer ring = Tone(Wave::Sine, 0.3f, 1900.0f, 1850.0f);
        Envelope(ring, 0.001f, 6.0f);
        MixAt(b, ring, 0.0f, 0.3f);
        return b;
    });
    add("Sounds/Others/Tooltip", 1, [](int, Noise&) { return Chime({880.0f, 1174.7f}, 0.07f, 0.25f); });
    add("Sounds/Others/ButtonClick", 1, [](int, Noise& n) {
        Buffer tick = Tone(Wave::Square, 0.03f, 2200.0f, 1400.0f);
        LowPass(tick, 5000.0f);
        Envelope(tick, 0.0005f, 9.0f);
        // With wetness and crunch at 0, Step adds only its short burst of filtered noise under the
        // tick.
        MixAt(tick, Step(n, 6000.0f, 0.02f, 0.0f, 0.0f), 0.0f, 0.3f);
        return tick;
    });
    add("Sounds/Others/ButtonError", 1, [](int, Noise&) {
        Buffer buzz = Tone(Wave::Square, 0.18f, 180.0f, 160.0f);
        LowPass(buzz, 1500.0f);
        Adsr(buzz, 0.005f, 0.05f);
        return buzz;
    });
    add("Sounds/Others/PointerEnter", 1, [](int, Noise&) {
        Buffer tick = Tone(Wave::Sine, 0.04f, 1500.0f, 1800.0f);
        Envelope(tick, 0.002f, 7.0f);
        return tick;
    });

    // Footstep sets of the first-person controller, with jump and landing.
    add("Sounds/Footsteps/Normal", 4, [](int, Noise& n) { return Step(n, 1100.0f, 0.16f, 0.0f, 0.15f); });
    // The one use of pWetness in the table; the other steps differ in cutoff, length and crunch.
    add("Sounds/Footsteps/Wet", 4, [](int, Noise& n) { return Step(n, 1300.0f, 0.18f, 0.5f, 0.0f); });
    add("Sounds/Footsteps/Sand", 4, [](int, Noise& n) { return Step(n, 2600.0f, 0.2f, 0.0f, 0.1f); });
    add("Sounds/Footsteps/Snow", 4, [](int, Noise& n) { return Step(n, 1800.0f, 0.22f, 0.0f, 0.55f); });
    add("Sounds/Footsteps/Jump", 1, [](int, Noise& n) { return Step(n, 1500.0f, 0.14f, 0.0f, 0.1f); });
    add("Sounds/Footsteps/Land", 1, [](int, Noise& n) { return Thud(n, 0.2f, 800.0f, 100.0f); });

    // Music: two loops of different length per music id, so the player alternates between them.
    for (const auto& [name, mood] : {std::pair{"Forest", &kForest}, std::pair{"Rain", &kRain},
                                     std::pair{"Desert", &kDesert}, std::pair{"Night", &kNight}})
    {
        // A plain copy for the lambda, because structured bindings cannot be captured before
        // C++20. The pointer stays valid since the moods live at namespace scope.
        const Mood* m = mood;
        add(std::string("Music/") + name, 2, [m](int pTake, Noise& n) { return Music(*m, pTake == 1 ? 12.0f : 16.0f, n); });
    }

    // The sandbox's effect table (names as the sandbox loads them).
    auto single = [&](const char* pPath, Recipe pRecipe) { add(pPath, 0, std::move(pRecipe)); };
    // Ten bars of kForest. The seed comes from the file name, so the melody differs from the
    // Music/Forest loops.
    single("Sounds/1背景音乐", [](int, Noise& n) { return Music(kForest, 20.0f, n); });
    single("Sounds/2点击音效", [](int, Noise&) {
        Buffer tick = Tone(Wave::Square, 0.035f, 2000.0f, 1300.0f);
        LowPass(tick, 5000.0f);
        Envelope(tick, 0.0005f, 9.0f);
        return tick;
    });
    single("Sounds/3角色脚步声", [](int, Noise& n) { return Step(n, 1100.0f, 0.16f, 0.0f, 0.15f); });
    single("Sounds/4切换武器", [](int, Noise& n) {
        Buffer b = Tone(Wave::Square, 0.05f, 1200.0f, 900.0f);
        LowPass(b, 3000.0f);
        Envelope(b, 0.001f, 6.0f);
        // The click ends at 0.05 s and the crack starts at 0.06 s, so the switch is heard as two
        // separate parts.
        MixAt(b, Crack(n, 0.08f, 6000.0f, 1.0f), 0.06f, 0.5f);
        return b;
    });
    single("Sounds/5锤子攻击", [](int, Noise& n) { return Thud(n, 0.3f, 700.0f, 80.0f); });
    single("Sounds/6步枪射击", [](int, Noise& n) {
        Buffer b = WhiteNoise(0.25f, n);
        LowPass(b, 4000.0f);
        Drive(b, 4.0f);
        Envelope(b, 0.001f, 10.0f);
        // Mixed in after Drive and Envelope, so the low thump stays undistorted and keeps its own
        // decay.
        MixAt(b, Thud(n, 0.2f, 400.0f, 70.0f), 0.0f, 0.8f);
        return b;
    });
    single("Sounds/7火箭筒发射", [](int, Noise& n) {
        Buffer b = WhiteNoise(0.9f, n);
        LowPass(b, 1500.0f, 2);
        Adsr(b, 0.05f, 0.6f);
        Buffer whistle = Tone(Wave::Sine, 0.9f, 600.0f, 1400.0f);
        Adsr(whistle, 0.1f, 0.5f);
        MixAt(b, whistle, 0.0f, 0.2f);
        return b;
    });
    single("Sounds/13激光射击", [](int, Noise&) {
        Buffer b = Tone(Wave::Square, 0.25f, 2400.0f, 300.0f);
        LowPass(b, 4000.0f);
        Envelope(b, 0.001f, 4.0f);
        return b;
    });
    single("Sounds/14方块放置", [](int, Noise& n) { return Thud(n, 0.18f, 900.0f, 140.0f); });
    single("Sounds/8统一攻击", [](int, Noise& n) { return Thud(n, 0.2f, 1200.0f, 120.0f); });
    single("Sounds/9爆炸", [](int, Noise& n) {
        Buffer b = WhiteNoise(1.6f, n);
        LowPass(b, 600.0f, 3);
        Drive(b, 3.0f);
        Envelope(b, 0.005f, 4.5f);
        MixAt(b, Tone(Wave::Sine, 0.8f, 70.0f, 35.0f), 0.0f, 0.7f);
        return b;
    });
    single("Sounds/10放置单位", [](int, Noise&) { return Chime({659.3f, 987.8f}, 0.06f, 0.3f); });
    single("Sounds/11汽车引擎", [](int, Noise& n) {
        // A two-second loop of the idle: a low saw and its octave and the firing pulses all in whole cycles,
        // so the loop closes without a jump in pitch or beat, over road rumble.
        Buffer b = Tone(Wave::Saw, 2.0f, 46.0f, 46.0f);
        LowPass(b, 420.0f, 2);
        Buffer growl = Tone(Wave::Square, 2.0f, 92.0f, 92.0f);
        LowPass(growl, 650.0f);
        MixAt(b, growl, 0.0f, 0.3f);
        Buffer rumble = WhiteNoise(2.0f, n);
        LowPass(rumble, 240.0f, 2);
        MixAt(b, rumble, 0.0f, 0.6f);
        // 23 Hz over 2 s is 46 pulses, one for every two cycles of the saw. Any new rate or length
        // must keep their product whole; 23.3 Hz would give 46.6 pulses and a stumble at the seam.
        Tremolo(b, 23.0f, 0.45f);
        Drive(b, 1.6f);
        return b;
    });
    return c;
}

// FNV-1a hash of the file name, mixed with the take number. The same name and take give the same
// seed on every run, and renaming a clip changes how its noise falls.
std::uint32_t Seed(const std::string& pName, int pTake)
{
    std::uint32_t h = 2166136261u;
    // Read as unsigned char so that bytes above 127, as in the Chinese names, are not
    // sign-extended before the XOR.
    for (unsigned char ch : pName)
        h = (h ^ ch) * 16777619u;
    return h ^ static_cast<std::uint32_t>(pTake * 0x9E3779B9u);
}
} // namespace

// Exits with 2 on wrong usage, 1 on the first file that cannot be written (files already written
// stay) and 0 when all are done.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <asset build dir>\n", argv[0]);
        return 2;
    }
    const fs::path root = fs::path(argv[1]) / "Resources";
    int written = 0;
    for (const Clip& clip : AllClips())
    {
        // takes 0: one clip under the exact name; else name_1 .. name_n.
        const int takes = clip.takes == 0 ? 1 : clip.takes;
        for (int take = 1; take <= takes; ++take)
        {
            const std::string name = clip.takes == 0 ? clip.path : clip.path + "_" + std::to_string(take);
            // A new source for each take, so adding, removing or reordering clips leaves the
            // others unchanged.
            Noise noise(Seed(name, take));
            Buffer samples = clip.recipe(take, noise);
            // Position 0 limits rfind to a prefix test. Clips below Music/ are levelled lower, so
            // effects stand out over them.
            Normalize(samples, clip.path.rfind("Music/", 0) == 0 ? 0.6f : 0.85f);
            Declick(samples);
            const fs::path file = root / fs::path(name + ".wav");
            fs::create_directories(file.parent_path());
            if (!engine::wav::Write16(file, samples, 1, kRate))
            {
                std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("wrote %d sound clips below %s\n", written, root.string().c_str());
    return 0;
}
