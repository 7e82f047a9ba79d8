#pragma once
// The launcher's controller: starts the launcher's music and views, and starts the games.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class MainMgr : public engine::Behaviour
{
public:
    static engine::Ref<MainMgr> Instance;

    void Awake() override;
    /// Stops the voxel game's music, starts the launcher's, initialises the views and shows the home view.
    void Start() override;

    void Main_Home();
    void Main_Setting();
    void Main_Yinsi();
    void Main_Game1Mode();
    void Main_Game2Mode();
    /// A sandbox mode: 1 "City", 2 "Burst", behind an 8-second bar; other modes load nothing.
    void Main_Load(int pMode);
    /// The voxel game: "MainGame" behind a 3-second bar.
    void Main_Cubewold();
    void returnMain();
};
