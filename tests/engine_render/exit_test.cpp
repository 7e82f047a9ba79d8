// Objects still in the scene when the program exits are destroyed with the scene runtime, after
// other statics; they unlist themselves from registries that must still be there. The sanitizer build
// turns a touch of a freed registry into a failed exit.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace
{
TEST(RenderExit, ObjectsAliveAtExitLeaveTheirRegistriesSafely)
{
    EXPECT_EXIT(
        {
            Ref<GameObject> camera = GameObject::Create("Main Camera");
            camera->AddComponent<Camera>();
            camera->AddComponent<Light>();
            Ref<GameObject> box = GameObject::Create("Box");
            box->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>());
            box->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Unlit/Texture"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
