/*
 * Paints small pictures from layers and reads the alpha of the resulting pixels to check shapes,
 * erasing, smooth edges and the placing of text. Layers are painted in list order and, with no
 * position given, lie centred in the picture.
 */
#include "engine/ui/Picture.h"

#include <algorithm>

namespace picture_test
{
using engine::PictureLayer;

TEST(PictureTest, LayersCoverAndEraseWithSmoothEdges)
{
    engine::Picture picture;
    picture.Width = picture.Height = 64;
    // The erasing square must follow the ellipse, as it can only clear what is already painted.
    picture.Layers = {{.Shape = PictureLayer::ShapeType::Ellipse, .Size = {59, 59}},
                      {.Size = {10, 10}, .Blend = PictureLayer::BlendType::Erase}};
    const engine::Bitmap bitmap = picture.Paint();
    const auto alphaAt = [&](int x, int y) { return bitmap.At(x, y)[3]; };

    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(16, 32), 255);
    EXPECT_EQ(alphaAt(32, 32), 0);
    // The ellipse's radius is 29.5 around 32, so its left edge is at 2.5 and cuts this pixel in
    // half: about 128 of 255.
    EXPECT_NEAR(alphaAt(2, 32), 128, 40);
}
// Short words stand in the middle of their width, or at its left end when flush left; long ones fill it either way.
TEST(PictureTest, FlushLeftTextStartsAtTheLeftEndOfItsWidth)
{
    const auto inkedColumns = [](const std::string& words, bool isFlushLeft) {
        engine::Picture picture;
        picture.Width = 200;
        picture.Height = 40;
        // A width of 180 centred in 200 runs from 10 to 190, which the limits of 20 and 170 below
        // allow for.
        picture.Layers = {
            {.Shape = PictureLayer::ShapeType::Text, .Size = {180, 30}, .Text = words, .FlushLeft = isFlushLeft}};
        const engine::Bitmap bitmap = picture.Paint();
        int first = bitmap.Width, last = -1;
        for (int x = 0; x < bitmap.Width; ++x)
            for (int y = 0; y < bitmap.Height; ++y)
                if (bitmap.At(x, y)[3] > 128)
                {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };

    const auto [centredFirst, centredLast] = inkedColumns("AB", false);
    EXPECT_GT(centredFirst, 50);
    EXPECT_LT(centredLast, 150);
    const auto [leftFirst, leftLast] = inkedColumns("AB", true);
    EXPECT_LT(leftFirst, 20);
    EXPECT_LT(leftLast, 100);
    const auto [longFirst, longLast] = inkedColumns("ABCDEFGHIJKLMNOP", true);
    EXPECT_LT(longFirst, 20);
    EXPECT_GT(longLast, 170);
}
} // namespace picture_test
