#include "app/SceneNames.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace home_stage_test
{
using namespace engine;

class HomeStageTest : public support::GameTest
{
};

// The ground and the sky behind the party keep sliding their textures while home stands idle.
TEST_F(HomeStageTest, TheGroundScrollsAndTheSkyDrifts)
{
    Scenes::Load(scene_names::HomeInitialize);
    ASSERT_TRUE(Await([] { return Scenes::FindNode("Stage") != nullptr; }));
    const Ref<Node> stage = Scenes::FindNode("Stage");
    for (const char* part : {"Ground", "Sky"})
    {
        SCOPED_TRACE(part);
        const Ref<Node> node = stage->FindChild(part);
        ASSERT_TRUE(node);
        const Ref<Renderer> renderer = node->GetComponent<Renderer>();
        const Vec2 before = renderer->GetMaterial()->GetTextureOffset();
        EXPECT_TRUE(Await([&] { return renderer->GetMaterial()->GetTextureOffset() != before; }));
        const Vec2 after = renderer->GetMaterial()->GetTextureOffset();
        for (const float value : {after.x, after.y})
        {
            EXPECT_GE(value, -1.0f);
            EXPECT_LE(value, 1.0f);
        }
    }
}
} // namespace home_stage_test
