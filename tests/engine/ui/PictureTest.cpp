#include "engine/ui/Picture.h"

namespace picture_test
{
using engine::PictureLayer;

TEST(PictureTest, LayersCoverAndEraseWithSmoothEdges)
{
    engine::Picture picture;
    picture.Width = picture.Height = 64;
    picture.Layers = {{.Shape = PictureLayer::ShapeType::Ellipse, .Size = {59, 59}},
                      {.Size = {10, 10}, .Blend = PictureLayer::BlendType::Erase}};
    const engine::Bitmap bitmap = picture.Paint();
    const auto alphaAt = [&](int x, int y) { return bitmap.At(x, y)[3]; };

    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(16, 32), 255);
    EXPECT_EQ(alphaAt(32, 32), 0);
    EXPECT_NEAR(alphaAt(2, 32), 128, 40);
}
} // namespace picture_test
