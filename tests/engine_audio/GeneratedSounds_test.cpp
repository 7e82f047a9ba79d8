/*
 * Builds a list of resource paths by hand, then loads each one and checks that it gives a clip
 * with a real length and a peak that is audible yet within full scale. The names and take counts
 * are written out here, so a sound that is added elsewhere is covered only once it is listed here
 * too. A last step compares the lengths of two music takes.
 */
#include "engine/audio/AudioClip.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

using namespace engine;

// The build synthesises a clip for every sound the games ask for; each loads through Resources.
TEST(GeneratedSounds, EverySoundIdHasAPlayableClip)
{
    std::vector<std::string> paths;
    // Takes are numbered from 1, so "Sounds/Npc/" with "Sheep" and a count of 2 adds
    // Sounds/Npc/Sheep_1 and Sounds/Npc/Sheep_2.
    auto takes = [&](const std::string& pBase, const std::vector<const char*>& pNames, int pCount) {
        for (const char* name : pNames)
            for (int i = 1; i <= pCount; ++i)
                paths.push_back(pBase + name + "_" + std::to_string(i));
    };
    takes("Sounds/Player/",
          {"BuildBlock", "DestroyBlockSoft", "DestroyBlockWood", "DestroyBlockHard", "CraftingComplete", "NpcKilled",
           "PlayerDamaged", "EatFood", "MeltingComplete", "Diving"},
          1);
    takes("Sounds/Npc/",
          {"ZombieFatBoy", "Sheep", "Horse", "Cow", "Skeleton", "ZombieBee", "ZombieSpider", "FingerDog",
           "ZombieBasicPro", "Chicken", "Zombie", "Bear", "Pig", "Doe", "Camel"},
          2);
    takes("Sounds/Ambient/", {"DayStart", "NightStart"}, 1);
    takes("Sounds/Weapon/", {"Hand", "Pickaxe", "Axe", "Shovel", "Hammer", "Arrow", "Knife", "Bow", "Spear", "Sword"}, 2);
    takes("Sounds/Others/", {"Doors", "Spikes", "Tooltip", "ButtonClick"}, 1);
    takes("Sounds/Footsteps/", {"Normal", "Wet", "Sand", "Snow"}, 4);
    takes("Music/", {"Forest", "Rain", "Desert", "Night"}, 2);
    // These clips have a single take and no number suffix, so they are added without the helper.
    for (const char* name : {"1背景音乐", "2点击音效", "3角色脚步声", "4切换武器", "5锤子攻击", "6步枪射击", "7火箭筒发射",
                             "13激光射击", "14方块放置", "8统一攻击", "9爆炸", "10放置单位"})
        paths.push_back(std::string("Sounds/") + name);

    for (const std::string& path : paths)
    {
        const auto clip = Resources::Load<AudioClip>(path);
        // The clip is dereferenced below, so a failed load has to end the test here and not merely
        // be recorded.
        ASSERT_TRUE(clip) << path;
        EXPECT_GT(clip->length(), 0.01f) << path;
        float peak = 0.0f;
        for (float s : clip->data())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << path << " is audible";
        EXPECT_LE(peak, 1.0f) << path;
    }
    // Music loops are long enough to carry a scene and differ in length, so the player alternates visibly.
    EXPECT_GT(Resources::Load<AudioClip>("Music/Forest_1")->length(), 10.0f);
    EXPECT_NE(Resources::Load<AudioClip>("Music/Forest_1")->length(), Resources::Load<AudioClip>("Music/Forest_2")->length());
}
