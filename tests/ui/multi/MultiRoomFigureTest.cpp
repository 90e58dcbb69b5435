#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "ui/home/view/HomeMultiViewManager.h"
#include "ui/multi/MultiRectPlayer.h"

namespace multi_room_figure_test
{
using Textures = HomeMultiViewManager::TextureList;

class MultiRoomFigureTest : public support::GameTest
{
protected:
    // A home scene's room view, which brings its own textures for the figures on its first frame.
    static Textures LoadHomeView()
    {
        const Ref<HomeMultiViewManager> view = support::Spawn<HomeMultiViewManager>();
        for (int slot = 0; slot < 4; ++slot)
            view->MultiRenderTextureOrigins.push_back(New<engine::RenderTexture>(8, 8));
        support::RunFrames();
        return view->MultiRenderTextureOrigins;
    }
};

// A room's panel shows the figures that the home scene now draws, also when it first looked before a home scene that
// was loaded again had given its own.
TEST_F(MultiRoomFigureTest, APanelShowsTheFiguresOfTheHomeSceneLoadedLast)
{
    const Textures first = LoadHomeView();
    const Ref<engine::RawImage> image = support::Spawn<engine::RawImage>();
    const Ref<MultiRawImageConnector> connector = image->GetNode()->AddComponent<MultiRawImageConnector>();
    connector->Index = 2;
    support::RunFrames();
    ASSERT_EQ(image->Texture, first[2]);

    const Textures again = LoadHomeView();
    support::RunFrames();
    EXPECT_EQ(image->Texture, again[2]);
    EXPECT_TRUE(connector->IsConnected());
}
} // namespace multi_room_figure_test
