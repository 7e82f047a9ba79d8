// The world's templates as the scenes use them: the torch light's pool identity and light.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "scenes/templates/CWorldTemplates.h"
#include "world/CObjectsPoolId.h"
#include "world/CTorchLight.h"
#include "world/CWorld.h"

namespace
{

TEST(WorldTemplates, TheTorchLightIsPooledByTheTorchBlockType)
{
    // Registration comes before Load, which is then asked for the torch by its template constant.
    CWorldTemplates::Register();
    const engine::Ref<engine::GameObject> torch = engine::Templates::Load(CWorldTemplates::C_TORCH_LIGHT);
    // ASSERT stops the test here on a null object, because the lines below go through the pointer.
    ASSERT_TRUE(torch);
    const engine::Ref<CObjectsPoolId> id = torch->GetComponent<CObjectsPoolId>();
    ASSERT_TRUE(id) << "the world objects' own pool identity";
    EXPECT_EQ(id->poolId, EBlockType::Torch);
    // Ties two spellings of one identity together: the id the component answers and the constant
    // the world holds must stay equal.
    EXPECT_EQ(id->GetId(), CWorld::C_TORCH_POOL_ID);
    EXPECT_EQ(id->poolSize, CWorldTemplates::C_TORCH_POOL_SIZE);
    EXPECT_TRUE(torch->GetComponent<CTorchLight>());
    EXPECT_TRUE(torch->GetComponent<engine::Light>());
}

} // namespace
