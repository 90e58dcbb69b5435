/*
 * Checks that regrouping a draw list joins quads of one state without changing what ends up on
 * top. Each quad carries its number in its colour, so after regrouping the new order can be read
 * back from the batches as a short string. A second test counts batches for quads with a depth
 * test and with a clip.
 */
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace draw_list_test
{
using engine::DrawList;
using engine::DrawState;
using engine::DrawVertex;
using engine::Vec2;

const engine::BitmapTexture first(1, 1), second(1, 1);

struct Piece
{
    const engine::Texture* Picture;
    Vec2 Min;
    Vec2 Max;
};

/// Adds each shape as a quad of its own, with the shape's number in its colour, and regroups the list.
DrawList Regrouped(const std::vector<Piece>& shapes)
{
    DrawList list;
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        const Piece& shape = shapes[i];
        list.SetState(DrawState{.Picture = shape.Picture});
        list.Break();
        const engine::PackedColor tag{static_cast<uint8_t>(i), 0, 0, 255};
        list.AddQuad(DrawVertex{{shape.Min.x, shape.Min.y, 0.0f}, {}, tag},
                     DrawVertex{{shape.Max.x, shape.Min.y, 0.0f}, {}, tag},
                     DrawVertex{{shape.Max.x, shape.Max.y, 0.0f}, {}, tag},
                     DrawVertex{{shape.Min.x, shape.Max.y, 0.0f}, {}, tag});
    }
    list.Regroup();
    return list;
}

/// The shapes' numbers in the order in which they are now painted, each batch in brackets.
std::string PaintingOrder(const DrawList& list)
{
    std::string order;
    for (const DrawList::Batch& batch : list.Batches())
    {
        order += '[';
        // Six indices make one quad, so each step lands on the first index of the next quad. The
        // numbers are joined without a separator, so a case has to stay within ten shapes for its
        // string to be clear.
        for (uint32_t i = batch.FirstIndex; i < batch.FirstIndex + batch.IndexCount; i += 6)
            order += std::to_string(list.Vertices()[list.Indices()[i]].Tint[0]);
        order += ']';
    }
    return order;
}

TEST(DrawListTest, JoinsShapesOfOneStateUnlessAnotherIsPaintedBetweenThemOverTheSamePlace)
{
    const Vec2 a{0, 0}, b{10, 10}, c{20, 20}, d{30, 30};
    struct Case
    {
        const char* What;
        std::vector<Piece> Shapes;
        const char* Order;
    };
    // In the first case shape 2 lies at 20 to 30, clear of shape 1 at 0 to 10, and can join shape
    // 0. In the third, shape 1 spans 10 to 30 and overlaps shape 2 at 10 to 20, so shape 2 must
    // stay after it.
    const std::vector<Case> cases{
        {"cards side by side, each a frame under a picture",
         {{&first, a, b}, {&second, a, b}, {&first, c, d}, {&second, c, d}},
         "[02][13]"},
        {"a mark over the picture of each card",
         {{&first, a, b}, {&second, a, b}, {&first, a, b}, {&first, c, d}, {&second, c, d}, {&first, c, d}},
         "[03][14][25]"},
        {"a shape over another that covers the first", {{&first, a, c}, {&second, b, d}, {&first, b, c}}, "[0][1][2]"},
        {"shapes that only touch at an edge",
         {{&first, a, b}, {&second, b, c}, {&first, {10, 0}, {20, 10}}},
         "[02][1]"},
        {"one state throughout", {{&first, a, d}, {&first, a, b}, {&first, c, d}}, "[012]"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(PaintingOrder(Regrouped(test.Shapes)), test.Order) << test.What;
}

TEST(DrawListTest, KeepsTheOrderOfWhatItCannotPlaceAndWhatIsClippedApart)
{
    // A shape with depth may land anywhere, so nothing is moved past it.
    DrawList list;
    const auto add = [&list](const DrawState& state, float z) {
        list.SetState(state);
        list.Break();
        list.AddQuad(DrawVertex{{0, 0, z}}, DrawVertex{{10, 0, z}}, DrawVertex{{10, 10, z}}, DrawVertex{{0, 10, z}});
    };
    add({.Picture = &first}, 0);
    add({.Picture = &second, .DepthTest = true}, 0);
    add({.Picture = &first}, 0);
    list.Regroup();
    EXPECT_EQ(list.Batches().size(), 3u);

    // Shapes overlap only where both clips let them paint.
    list.Clear();
    add({.Picture = &first}, 0);
    // The clip starts at 20 and the quad ends at 10, so this quad paints nowhere over the others.
    // The third can then join the first: 2 quads of 6 indices give the 12 expected below.
    add({.Picture = &second, .Clip = engine::Rect{20, 20, 10, 10}}, 0);
    add({.Picture = &first}, 0);
    list.Regroup();
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[0].IndexCount, 12u);
}
} // namespace draw_list_test
