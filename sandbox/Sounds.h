/*
 * Pairs each sound key with the resource path of its clip. SoundMgr walks the table to load the
 * clips and afterwards finds them by key, so callers can name a sound without knowing its path.
 */
#pragma once
// The keys of the sandbox's sounds and the packaged clip of each, in loading order.
#include <array>

struct Sounds
{
    static constexpr const char* Bgm = "Bgm";
    static constexpr const char* Click = "Click";
    static constexpr const char* Step = "Step";
    static constexpr const char* SwitchWeapon = "SwitchWeapon";
    static constexpr const char* WeaponHammer = "WeaponHammer";
    static constexpr const char* WeaponAk = "WeaponAk";
    static constexpr const char* WeaponStinger = "WeaponStinger";
    static constexpr const char* WeaponLaser = "WeaponLaser";
    static constexpr const char* WeaponBlock = "WeaponBlock";
    static constexpr const char* ItemAttack = "ItemAttack";
    static constexpr const char* Explosion = "Explosion";
    static constexpr const char* PlaceItem = "PlaceItem";

    struct Entry
    {
        const char* key;
        const char* clip;
    };
    // The count is part of the type: a new sound needs a key, a row and a higher count. Too many
    // rows fail to build, while missing ones would leave null pointers. The digits in the paths
    // follow no row order.
    static constexpr std::array<Entry, 12> table{{
        {Bgm, "Sounds/1背景音乐"},
        {Click, "Sounds/2点击音效"},
        {Step, "Sounds/3角色脚步声"},
        {SwitchWeapon, "Sounds/4切换武器"},
        {WeaponHammer, "Sounds/5锤子攻击"},
        {WeaponAk, "Sounds/6步枪射击"},
        {WeaponStinger, "Sounds/7火箭筒发射"},
        {WeaponLaser, "Sounds/13激光射击"},
        {WeaponBlock, "Sounds/14方块放置"},
        {ItemAttack, "Sounds/8统一攻击"},
        {Explosion, "Sounds/9爆炸"},
        {PlaceItem, "Sounds/10放置单位"},
    }};
};
