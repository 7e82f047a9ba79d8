/*
 * Turns tables of sound names into the asset lists that the sound manager plays from. Assets looks
 * up its two mixer groups once, then walks one table per sound family and hands each row to Add,
 * which builds the asset and has Takes load its clips. Music fills its own list without Add, since
 * its assets carry only a music id and clips here. No state is kept between calls, so a second
 * call builds a second set of asset objects.
 */
#include "scenes/game/CGameSounds.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Resources.h"
#include "game_flow/CAudioClip.h"

namespace
{
using TolvarEngine::RangedFloat;

// One row of a sound table. The name doubles as the stem of the resource path, so renaming a row
// means renaming its files too.
struct SSound
{
    const char* name;
    int takes;
    RangedFloat volume;
    RangedFloat pitch;
};

// Takes are written by the sound tool as <name>_1 .. <name>_n.
std::vector<std::shared_ptr<engine::AudioClip>> Takes(const std::string& pFolder, const SSound& pSound)
{
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Takes count from 1, as in the file names. A take that fails to load is skipped rather than
    // stored as null: with takes = 3 and only _2 absent, the list holds two clips, and with none
    // found it is empty.
    for (int take = 1; take <= pSound.takes; ++take)
        if (auto clip = engine::Resources::Load<engine::AudioClip>(pFolder + pSound.name + "_" + std::to_string(take)))
            clips.push_back(std::move(clip));
    return clips;
}

std::shared_ptr<engine::AudioMixerGroup> Group(const engine::AudioMixer* pMixer, const char* pName)
{
    // Without a mixer the group is simply null, and the assets are still built.
    if (!pMixer) return {};
    const auto groups = pMixer->FindMatchingGroups(pName);
    // The first match wins. The empty check has to come first, because front() on an empty vector
    // is undefined.
    return groups.empty() ? nullptr : groups.front();
}

// TClip must derive from CAudioClipBase and have a soundType that accepts TSound. The id is set on
// the concrete type before the pointer is stored as its base.
template <class TClip, class TSound>
void Add(std::vector<std::shared_ptr<TolvarEngine::Audio::CAudioClipBase>>& pOut, const std::string& pFolder,
         TSound pId, const SSound& pSound, const std::shared_ptr<engine::AudioMixerGroup>& pGroup,
         ECustomCurveId pCurve)
{
    auto asset = std::make_shared<TClip>();
    asset->soundType = pId;
    // For the folder "Sounds/Player/" and the name "BuildBlock" with 3 takes this loads
    // "Sounds/Player/BuildBlock_1" to "_3".
    asset->clips = Takes(pFolder, pSound);
    asset->volume = pSound.volume;
    asset->pitch = pSound.pitch;
    asset->group = pGroup;
    asset->id = pCurve;
    pOut.push_back(std::move(asset));
}
} // namespace

std::vector<std::shared_ptr<TolvarEngine::Audio::CAudioClipBase>> CGameSounds::Assets(const engine::AudioMixer* pMixer)
{
    std::vector<std::shared_ptr<TolvarEngine::Audio::CAudioClipBase>> out;
    const auto effects = Group(pMixer, "Effects");
    const auto interface = Group(pMixer, "Interface");
    // Pitch varies a little on repeated sounds (steps of breaking, calls) so they never sound stamped.
    const SSound player[] = {
        {"BuildBlock", 3, {0.8f, 0.9f}, {0.95f, 1.05f}},       {"DestroyBlockSoft", 3, {0.7f, 0.85f}, {0.92f, 1.08f}},
        {"DestroyBlockWood", 3, {0.75f, 0.9f}, {0.92f, 1.08f}}, {"DestroyBlockHard", 3, {0.75f, 0.9f}, {0.92f, 1.08f}},
        {"CraftingComplete", 1, {0.8f, 0.8f}, {1.0f, 1.0f}},    {"NpcKilled", 2, {0.85f, 0.95f}, {0.95f, 1.05f}},
        {"PlayerDamaged", 2, {0.9f, 1.0f}, {0.95f, 1.05f}},     {"EatFood", 3, {0.8f, 0.9f}, {0.95f, 1.1f}},
        {"MeltingComplete", 1, {0.8f, 0.8f}, {1.0f, 1.0f}},     {"Diving", 1, {0.6f, 0.6f}, {1.0f, 1.0f}},
    };
    // A row's position is its id: row i becomes EPlayerSound value i + 1, so BuildBlock is 1 and
    // Diving is 10. A row inserted in the middle shifts the ids of those after it, so table and
    // enum must change together.
    for (int i = 0; i < static_cast<int>(std::size(player)); ++i)
        Add<CPlayerSoundClip>(out, "Sounds/Player/", static_cast<EPlayerSound>(i + 1), player[i], effects,
                              ECustomCurveId::None);
    const char* const npcs[] = {"ZombieFatBoy", "Sheep", "Horse", "Cow", "Skeleton", "ZombieBee", "ZombieSpider",
                                "FingerDog", "ZombieBasicPro", "Chicken", "Zombie", "Bear", "Pig", "Doe", "Camel"};
    // The same rule by position holds here, from ZombieFatBoy as 1 to Camel as 15. The creatures
    // share two takes and one pair of ranges.
    for (int i = 0; i < static_cast<int>(std::size(npcs)); ++i)
        // Creature calls fade with distance, so a herd far off is heard faintly.
        Add<CNpcSoundClip>(out, "Sounds/Npc/", static_cast<ENpcType>(i + 1), {npcs[i], 2, {0.7f, 0.9f}, {0.9f, 1.1f}},
                           effects, ECustomCurveId::None);
    // Equal ends of a range, as in {0.7f, 0.7f}, leave no room for variation.
    Add<CAmbientSoundClip>(out, "Sounds/Ambient/", EAmbientSound::DayStart, {"DayStart", 1, {0.7f, 0.7f}, {1.0f, 1.0f}},
                           effects, ECustomCurveId::None);
    Add<CAmbientSoundClip>(out, "Sounds/Ambient/", EAmbientSound::NightStart,
                           {"NightStart", 1, {0.7f, 0.7f}, {1.0f, 1.0f}}, effects, ECustomCurveId::None);
    // Ids are written out beside the names, so these rows may be reordered freely.
    const std::pair<EWeaponType, const char*> weapons[] = {
        {EWeaponType::Hand, "Hand"},   {EWeaponType::Pickaxe, "Pickaxe"}, {EWeaponType::Axe, "Axe"},
        {EWeaponType::Shovel, "Shovel"}, {EWeaponType::Hammer, "Hammer"}, {EWeaponType::Arrow, "Arrow"},
        {EWeaponType::Knife, "Knife"}, {EWeaponType::Bow, "Bow"},         {EWeaponType::Spear, "Spear"},
        {EWeaponType::Sword, "Sword"}};
    for (const auto& [type, name] : weapons)
        Add<CWeaponSoundClip>(out, "Sounds/Weapon/", type, {name, 2, {0.7f, 0.85f}, {0.93f, 1.07f}}, effects,
                              ECustomCurveId::None);
    const std::pair<EOthersSound, SSound> others[] = {
        {EOthersSound::Doors, {"Doors", 2, {0.8f, 0.9f}, {0.95f, 1.05f}}},
        {EOthersSound::Spikes, {"Spikes", 2, {0.8f, 0.9f}, {0.95f, 1.05f}}},
        {EOthersSound::Tooltip, {"Tooltip", 1, {0.6f, 0.6f}, {1.0f, 1.0f}}},
        {EOthersSound::ButtonClick, {"ButtonClick", 1, {0.8f, 0.8f}, {1.0f, 1.0f}}}};
    // The two sounds of the user interface go to its own group, which lets the mixer treat them
    // apart from the sounds of the world.
    for (const auto& [type, sound] : others)
        Add<COthersSoundClip>(out, "Sounds/Others/", type, sound,
                              type == EOthersSound::ButtonClick || type == EOthersSound::Tooltip ? interface : effects,
                              ECustomCurveId::None);
    return out;
}

std::vector<std::shared_ptr<TolvarEngine::Audio::CAudioMusicClipBase>> CGameSounds::Music()
{
    std::vector<std::shared_ptr<TolvarEngine::Audio::CAudioMusicClipBase>> out;
    const std::pair<EMusic, const char*> loops[] = {
        {EMusic::Forest, "Forest"}, {EMusic::Rain, "Rain"}, {EMusic::Desert, "Desert"}, {EMusic::Night, "Night"}};
    for (const auto& [music, name] : loops)
    {
        auto asset = std::make_shared<CAudioMusicClip>();
        asset->music = music;
        // Two takes per piece, such as "Music/Rain_1" and "Music/Rain_2".
        for (int take = 1; take <= 2; ++take)
            if (auto clip = engine::Resources::Load<engine::AudioClip>(std::string("Music/") + name + "_" +
                                                                         std::to_string(take)))
                asset->clips.push_back(std::move(clip));
        // The asset is added even if neither take loaded, so the list has one entry per row,
        // possibly without clips.
        out.push_back(std::move(asset));
    }
    return out;
}
