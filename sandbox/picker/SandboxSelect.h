#pragma once
// One entry of the unit picker: a unit to place or a weapon to take, free, bought with the destruction
// score, or unlocked by a rewarded video.
#include "sandbox/SandboxItem.h"
#include "sandbox/weapons/Weapons.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

class SandboxSelect : public engine::Behaviour
{
public:
    /// Choosing needs a rewarded video.
    bool reward = false;
    bool unlocked = false;
    /// The video or price is due at every choice; clear, the first paid choice frees the entry.
    bool once = false;
    /// Choosing costs price destruction score.
    bool purchase = false;
    int price = 0;
    bool showName = false;
    std::shared_ptr<engine::Sprite> icon;
    std::string name = "City";
    engine::Ref<engine::GameObject> objectTemplate;
    /// The weapon of a weapon entry.
    Weapons weapon = Weapons::None;
    SandboxType type = SandboxType::Paper;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<engine::GameObject> video;
    engine::Ref<engine::GameObject> priceObj;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> img;

    /// The entry's button.
    void Selected();
    void Update_SelectState(const SandboxSelect* pSelected);
};
