/*
 * Checks drawing from end to end: small scenes of cameras, squares, sprites and canvases are
 * spawned, an offscreen window captures them, and single pixels or the number of draw calls are
 * compared with what the scene should give. The helpers at the top fix the geometry on which the
 * sampled positions depend, so moving a camera or resizing a square there shifts the expected
 * values in many tests. Two tests need no window: one casts rays at colliders, the other measures
 * the volume of generated meshes.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "support/engine/EngineTest.h"

namespace drawing_test
{
using namespace engine;

Ref<Camera> SpawnCamera(bool orthographic)
{
    const Ref<Camera> camera = support::Spawn<Camera>();
    camera->Orthographic = orthographic;
    // The camera looks along positive z from here, so of two shapes the one with the smaller z is
    // nearer. The tests stack their squares at z -1, 0, 1 and 2 on that basis.
    camera->GetNode()->SetPosition({0, 0, -10});
    return camera;
}

// An orthographic camera that draws the default layer over blue.
Ref<Camera> SpawnBlueCamera()
{
    const Ref<Camera> camera = SpawnCamera(true);
    camera->BackgroundColor = Color::Blue;
    camera->CullingMask = Layers::Mask(Layers::Default);
    return camera;
}

Ref<MeshRenderer> SpawnSquare(Vec3 position, Color color)
{
    const Ref<MeshRenderer> square = MeshRenderer::CreateQuad("Square");
    square->GetNode()->SetPosition(position);
    square->GetNode()->SetLocalScale({2, 2, 2});
    square->GetMaterial()->SetColor("_Color", color);
    return square;
}

// The colour of the picture halfway across, at the given share of its height from the top.
// A camera looking straight down on the ground, with z going up the picture, whose ground queue is cut to the unit
// square about the middle.
Ref<Camera> SpawnGroundCamera(bool orthographic)
{
    const Ref<Camera> camera = SpawnCamera(orthographic);
    camera->GetNode()->SetPosition({0, 10, 0});
    camera->GetNode()->SetEulerAngles({90, 0, 0});
    camera->BackgroundColor = Color::Blue;
    camera->CullingMask = Layers::Mask(Layers::Default);
    camera->GroundBounds = Vec4{-1, -1, 1, 1};
    return camera;
}

// A white marker in the ground queue that reaches two units each way from the middle.
Ref<SpriteRenderer> SpawnGroundMarker()
{
    const Ref<SpriteRenderer> marker = support::Spawn<SpriteRenderer>();
    marker->Sprite = New<Sprite>();
    // At this size the marker spans four units, twice the width of the camera's ground bounds,
    // which leaves a rim on every side where cutting can be seen.
    marker->Sprite->Size = {400, 400};
    marker->FacesCamera = true;
    marker->GetMaterial()->Queue = RenderQueue::Ground;
    return marker;
}

// Samples the middle column. The orthographic view is ten units high, so a height y above the
// centre is found at 0.5 - y / 10: y 3 at 0.2 and y -3 at 0.8. The share has to stay below 1,
// since 1 would name the row after the last. The picture's alpha is not read.
std::string MiddleColorAt(const Bitmap& picture, float fromTop)
{
    const uint8_t* pixel = picture.At(picture.Width / 2, ToInt(fromTop * picture.Height));
    return Color::FromBytes(pixel[0], pixel[1], pixel[2]).ToHex();
}

TEST(CameraTest, ARayThroughAProjectedPointMeetsTheNearestColliderOnItsLayer)
{
    for (bool orthographic : {true, false})
    {
        Frame::Reset();
        const Ref<Camera> camera = SpawnCamera(orthographic);
        camera->GetNode()->SetEulerAngles({10, 5, 0});
        const Vec3 target{1, -2, 3};
        // The z of the screen point carries the depth, without which the way back to the world
        // could not find the same target.
        const Vec3 onScreen = camera->WorldToScreenPoint(target);
        EXPECT_TRUE(support::IsNear(camera->ScreenToWorldPoint(onScreen), target));

        const Ray ray = camera->ScreenPointToRay(onScreen.XY());
        const Ref<SphereCollider> ball = support::Spawn<SphereCollider>();
        ball->GetNode()->SetPosition(target);
        ball->GetNode()->SetLocalScale({2, 2, 2});
        ball->GetNode()->Layer = Layers::FromName("HomeStage");
        const Ref<BoxCollider> box = support::Spawn<BoxCollider>();
        // The box sits 3 along the ray and the ball more than 10, so the plain cast has to report
        // the box. With the mask of the ball's layer the box drops out and the ball is hit.
        box->GetNode()->SetPosition(ray.PointAt(3));

        EXPECT_EQ(Raycast(ray).value().Collider.Get(), box.Get());
        // Scaled by 2, the ball has a radius of 1, so the ray, which runs through its centre,
        // enters it one unit of direction before the target.
        EXPECT_TRUE(
            support::IsNear(Raycast(ray, Layers::Mask(ball->GetNode()->Layer)).value().Point, target - ray.Direction));
        EXPECT_FALSE(Raycast({ray.Origin, -ray.Direction}));
    }
}

TEST(MeshTest, EverySolidShapeIsClosedAndFacesOutwards)
{
    // The expected volumes follow from shapes one unit across. A ball of radius 0.5 holds Pi / 6,
    // and so does a box rounded by 0.5; a cylinder tapered to 0 is a cone of Pi / 12. The torus
    // has a ring radius of 1 and a tube radius of 0.5, hence 2 * Pi * Pi * 0.25. The slab's
    // outline is an L of area 3, mirrored by its negative size, and the tube is a cylinder of Pi /
    // 4 with half a ball at each end.
    const std::vector<std::pair<MeshPart, float>> volumes{
        {{.Shape = Shape::Ball}, Pi / 6},
        {{.Shape = Shape::Ball, .Arc = Vec2(0, 90)}, Pi / 12},
        {{.Shape = Shape::Box, .Size = {1, 2, 3}}, 6},
        {{.Shape = Shape::Box, .Round = 0.5f}, Pi / 6},
        {{.Shape = Shape::Cylinder, .Taper = 0}, Pi / 12},
        {{.Shape = Shape::Torus, .Size = {3, 1, 3}}, Pi * Pi / 2},
        {{.Shape = Shape::Slab, .Size = {-1, 1, 1}, .Points = {0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2}}, 3},
        {{.Shape = Shape::Tube, .Points = {0, 0, 0, 0.5f, 1, 0, 0, 0.5f}}, Pi / 4 + Pi / 6},
    };
    // Each pair is copied, because the part is moved and changed below while the table stays
    // constant.
    for (auto [part, expected] : volumes)
    {
        // Away from the origin, a hole in the surface changes the sum below; about the origin a
        // missing face could go unnoticed if its plane passed through it.
        part.Position = {3, 4, 5};
        part.Outline = false;
        Mesh mesh;
        mesh.Parts = {part};
        const MeshGeometry& geometry = mesh.Geometry(1000);
        const auto at = [&](size_t index) { return geometry.Vertices[geometry.Indices[index]].Position; };
        // Adds the signed volumes of the tetrahedra between the origin and each triangle. For a
        // closed surface the parts outside the solid cancel out, and the sign is positive only if
        // the triangles are wound outwards, so a shape turned inside out gives the negative
        // volume. The 3% of tolerance leaves room for flat facets in place of curves.
        float volume = 0;
        for (size_t i = 0; i < geometry.Indices.size(); i += 3)
            volume += Dot(at(i), Cross(at(i + 1), at(i + 2))) / 6;
        EXPECT_NEAR(volume, expected, 0.03f * expected) << EnumName(part.Shape);
    }
}

TEST(WindowTest, DrawsByDepthLayerAndImagePass)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    const Ref<Camera> camera = SpawnBlueCamera();
    SpawnSquare({0, 3, 0}, Color::Red);
    // The white square is spawned after the red one but stands behind it, so red at 0.2 shows that
    // depth decides and not the order of spawning.
    SpawnSquare({0, 3, 1}, Color::White);
    // This layer is not in the camera's culling mask, so the background has to show at 0.8.
    SpawnSquare({0, -3, 0}, Color::White)->GetNode()->Layer = Layers::FromName("3DTarget");

    // Captures afresh at each call, so the image pass added further down shows in the last check.
    const auto colorAt = [&](float fromTop) { return MiddleColorAt(window->Capture(0.1f), fromTop); };
    EXPECT_EQ(colorAt(0.2f), "FF0000FF");
    EXPECT_EQ(colorAt(0.8f), "0000FFFF");

    const Shared<Material> tint = New<Material>(Shader::ScreenTint);
    tint->SetColor("_Color", Color::Green);
    tint->SetFloat("_Rate", 1);
    // The pass adds its colour to the picture: red FF0000 and green 00FF00 give FFFF00. Had it
    // replaced the picture, plain green would be seen.
    camera->ImagePasses.push_back(tint);
    EXPECT_EQ(colorAt(0.2f), "FFFF00FF");
}
TEST(WindowTest, ASolidMarkedToShowThroughIsTintedWhereOthersHideItAndOnlyThere)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    SpawnBlueCamera();
    // Both marked squares are older than the one in front, so only the order of drawing lets them show through it.
    const Ref<MeshRenderer> hidden = SpawnSquare({0, 3, 1}, Color::White);
    hidden->GetMaterial()->HiddenTint = Color::Green;
    const Ref<MeshRenderer> free = SpawnSquare({0, -3, 1}, Color::White);
    // This square has the same tint but nothing in front of it, so it must keep its own white.
    free->GetMaterial()->HiddenTint = Color::Green;
    SpawnSquare({0, 3, 0}, Color::Red);

    const Bitmap picture = window->Capture(0.1f);
    const auto colorAt = [&](float fromTop) { return MiddleColorAt(picture, fromTop); };
    EXPECT_EQ(colorAt(0.2f), "00FF00FF");
    EXPECT_EQ(colorAt(0.8f), "FFFFFFFF");
}

// A see-through glass in front of a hidden solid does not wash out its tint, which is drawn after the glass; what is
// drawn over everything still covers it.
TEST(WindowTest, AShapeThatShowsThroughIsTintedOverTransparentThingsAndUnderOverlays)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    SpawnBlueCamera();
    // Both heights get the same pair, a marked white square behind a red one, so the two results
    // differ only by what is put in front of them.
    for (const float y : {3.0f, -3.0f})
    {
        SpawnSquare({0, y, 1}, Color::White)->GetMaterial()->HiddenTint = Color::Green;
        SpawnSquare({0, y, 0}, Color::Red);
    }
    // Blended over the finished tint, this half-clear white would turn 00FF00 into about 80FF80.
    // The pure green expected below therefore shows that the tint comes after the glass.
    const Ref<MeshRenderer> glass = SpawnSquare({0, 3, -1}, {1, 1, 1, 0.5f});
    glass->GetMaterial()->Queue = RenderQueue::Transparent;
    SpawnSquare({0, -3, -1}, Color::White)->GetMaterial()->Queue = RenderQueue::Overlay;

    const Bitmap picture = window->Capture(0.1f);
    EXPECT_EQ(MiddleColorAt(picture, 0.2f), "00FF00FF");
    EXPECT_EQ(MiddleColorAt(picture, 0.8f), "FFFFFFFF");
}

// Marked solids of one order are one figure, drawn in the order of their figures: a later figure shows through an
// earlier one, an earlier one behind a later one stays hidden, and a figure never shows through itself.
TEST(WindowTest, FiguresThatShowThroughAreSeenThroughWhatWasDrawnBeforeThemOnly)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    SpawnBlueCamera();
    const auto figure = [](float y, float z, int order, Color tint) {
        const Ref<MeshRenderer> square = SpawnSquare({0, y, z}, Color::White);
        square->GetMaterial()->HiddenTint = tint;
        square->SortingOrder = order;
    };
    // The two squares of a row share one place on the screen, the back one at z 2 and the front
    // one at z 1.
    struct Row
    {
        const char* What;
        float Y;
        int BackOrder;
        int FrontOrder;
        const char* Seen;
    };
    const Row rows[] = {{"a later figure behind an earlier one", 3, 2, 1, "FF0000FF"},
                        {"an earlier figure behind a later one", 0, 1, 2, "FFFFFFFF"},
                        {"a figure behind itself", -3, 1, 1, "FFFFFFFF"}};
    for (const Row& row : rows)
    {
        // The tint goes with the order, red for 2 and green for 1, so the colour seen names the
        // figure that shows through. White means that no tint was drawn: the front square is
        // simply in view.
        figure(row.Y, 2, row.BackOrder, row.BackOrder == 2 ? Color::Red : Color::Green);
        figure(row.Y, 1, row.FrontOrder, row.FrontOrder == 2 ? Color::Red : Color::Green);
    }

    const Bitmap picture = window->Capture(0.1f);
    for (const Row& row : rows)
        EXPECT_EQ(MiddleColorAt(picture, 0.5f - row.Y / 10.0f), row.Seen) << row.What;
}

TEST(WindowTest, TheGroundQueueIsCutToTheCamerasGroundBoundsUnlessItsMaterialIsUnbounded)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    SpawnGroundCamera(true);
    const Ref<SpriteRenderer> marker = SpawnGroundMarker();

    const auto colorAt = [&](float fromTop) { return MiddleColorAt(window->Capture(0.1f), fromTop); };
    // The marker reaches two units each way; the bounds one.
    EXPECT_EQ(colorAt(0.5f), "FFFFFFFF");
    // At 0.35 of a view ten units high the sample lies 1.5 units from the middle, within the
    // marker's reach of 2 but beyond the bounds at 1. The sample at 0.65 is its mirror image.
    EXPECT_EQ(colorAt(0.35f), "0000FFFF");
    EXPECT_EQ(colorAt(0.65f), "0000FFFF");

    marker->GetMaterial()->Unbounded = true;
    EXPECT_EQ(colorAt(0.35f), "FFFFFFFF");
}

TEST(WindowTest, TheGroundQueueOfARoundArenaIsCutToTheCircleInItsGroundBounds)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    // The marker is spawned once and serves both rounds; only the camera is replaced between them.
    SpawnGroundMarker();

    for (const bool orthographic : {true, false})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        // The marker reaches two units each way, the circle one.
        const Ref<Camera> camera = SpawnGroundCamera(orthographic);
        camera->GroundIsRound = true;

        const Bitmap picture = window->Capture(0.1f);
        const auto colorAt = [&](float x, float z) {
            // Going through the camera's own projection lets the same ground points serve both
            // kinds of view. Viewport y runs upwards and the rows of the picture run down, hence
            // the 1 - y.
            const Vec3 seen = camera->WorldToViewportPoint({x, 0, z});
            const uint8_t* pixel = picture.At(ToInt(seen.x * picture.Width), ToInt((1.0f - seen.y) * picture.Height));
            return Color::FromBytes(pixel[0], pixel[1], pixel[2]).ToHex();
        };
        // The points tell a circle from its box by their distance from the middle. (0.6, 0.6) is
        // 0.85 away and stays white; (0.85, 0.85) is 1.2 away and is cut, though it lies within
        // the square bounds. (1.5, 0) is outside both but still on the marker.
        struct Case
        {
            float X;
            float Z;
            const char* Color;
        };
        // The corners of the box lie outside the circle, its sides' middles just inside.
        for (const Case& point : {Case{0, 0, "FFFFFFFF"}, Case{0.6f, 0.6f, "FFFFFFFF"}, Case{0, -0.9f, "FFFFFFFF"},
                                  Case{0.85f, 0.85f, "0000FFFF"}, Case{-0.85f, 0.85f, "0000FFFF"},
                                  Case{-0.8f, -0.8f, "0000FFFF"}, Case{1.5f, 0, "0000FFFF"}})
            EXPECT_EQ(colorAt(point.X, point.Z), point.Color) << point.X << ", " << point.Z;
        // Left in place, this camera would go on drawing in the next round beside the new one.
        camera->GetNode()->Destroy();
    }
}

TEST(WindowTest, ShowsAFrameWithNothingDrawnOnItAsPlainBlack)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    struct Case
    {
        const char* What;
        std::function<void()> SetUp;
        bool IsDrawnOn;
        const char* Middle;
    };
    // Clears nothing but depth, and that only where it draws.
    const auto quietCamera = [] {
        const Ref<Camera> camera = SpawnCamera(true);
        camera->Clear = Camera::ClearMode::DepthOnly;
        return camera;
    };
    const auto tint = [](float rate) {
        const Shared<Material> pass = New<Material>(Shader::ScreenTint);
        pass->SetColor("_Color", Color::Green);
        pass->SetFloat("_Rate", rate);
        return pass;
    };
    const std::vector<Case> cases{
        {"nothing at all", [] {}, false, "000000FF"},
        {"a camera that sees nothing", [&] { quietCamera(); }, false, "000000FF"},
        {"a camera that clears to blue", [] { SpawnCamera(true)->BackgroundColor = Color::Blue; }, true, "0000FFFF"},
        {"a square in view",
         [&] {
             quietCamera();
             SpawnSquare({0, 0, 0}, Color::Red);
         },
         true, "FF0000FF"},
        {"a square drawn only into a texture",
         [&] {
             // The camera's drawing goes to the texture, so the window's frame counts as
             // untouched. This case follows one that left red in the middle, so black also shows
             // that the old picture is gone.
             quietCamera()->TargetTexture = New<RenderTexture>(8, 8);
             SpawnSquare({0, 0, 0}, Color::Red);
         },
         false, "000000FF"},
        {"a tint at rate 0", [&] { quietCamera()->ImagePasses.push_back(tint(0)); }, false, "000000FF"},
        {"a tint over the black", [&] { quietCamera()->ImagePasses.push_back(tint(1)); }, true, "00FF00FF"},
        {"an image on a canvas",
         [] {
             const Ref<Node> canvas = support::Spawn<UiRect>()->GetNode();
             canvas->AddComponent<Canvas>();
             const Ref<UiRect> area = support::Spawn<UiRect>(canvas);
             area->SizeDelta = {100, 100};
             area->GetNode()->AddComponent<Image>()->Sprite = New<Sprite>();
         },
         true, "FFFFFFFF"},
    };
    for (const Case& frame : cases)
    {
        // One window serves every case, while the scene is emptied before each, so a camera or a
        // square of an earlier case cannot count as drawing in a later one.
        Frame::Reset();
        frame.SetUp();
        support::RunFrames();
        // The result says whether anything was drawn on the frame itself. Clearing to a colour
        // counts even with no shape in view, while a tint at rate 0 does not.
        EXPECT_EQ(window->DrawFrame(), frame.IsDrawnOn) << frame.What;
        const Bitmap picture = window->Capture(0.1f);
        const uint8_t* pixel = picture.At(picture.Width / 2, picture.Height / 2);
        EXPECT_EQ(Color::FromBytes(pixel[0], pixel[1], pixel[2]).ToHex(), frame.Middle) << frame.What;
    }
}

/// Counts how often its pixels are asked for.
class CountedTexture : public Texture
{
public:
    Bitmap Paint() const override
    {
        ++Paints;
        return Bitmap(2, 2);
    }

    // Mutable because Paint is const and still has to count its calls.
    mutable int Paints = 0;
};

TEST(WindowTest, APicturePaintedAheadIsNotPaintedAgainWhenFirstShown)
{
    const Ref<Node> canvas = support::Spawn<UiRect>()->GetNode();
    canvas->AddComponent<Canvas>();
    const auto picture = New<CountedTexture>();
    const Ref<Image> image = support::Spawn<UiRect>(canvas)->GetNode()->AddComponent<Image>();
    image->Sprite = New<Sprite>();
    image->Sprite->Texture = picture;
    // Hidden from here on, the canvas can cause painting only through the explicit calls to
    // PaintAhead, until it is made active again.
    canvas->SetActive(false);

    Ui::PaintAhead(*canvas);
    EXPECT_EQ(picture->Paints, 0) << "without a window nothing is painted";

    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    // The second call must find the picture already painted. Neither call may add to the draw
    // calls, as no frame is being drawn.
    Ui::PaintAhead(*canvas);
    Ui::PaintAhead(*canvas);
    EXPECT_EQ(picture->Paints, 1) << "hidden, and asked for twice";
    EXPECT_EQ(window->DrawCallCount(), 0) << "it is no part of a frame";

    canvas->SetActive(true);
    support::RunFrames();
    window->Capture(0.1f);
    // The count is still 1 after the picture has been on show, so the frame used what was painted
    // ahead.
    EXPECT_EQ(picture->Paints, 1);
}

TEST(WindowTest, SendsOnlyTheMeshesThatReachIntoTheView)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    const Ref<Camera> camera = SpawnCamera(false);
    camera->BackgroundColor = Color::Blue;
    camera->CullingMask = Layers::Mask(Layers::Default);
    // The squares stand 10 in front of the camera, where the edge of the view is this far from the middle.
    const float edge = camera->HalfHeightAt(10) * Screen::Width / Screen::Height;

    struct Case
    {
        const char* Where;
        Vec3 At;
        bool IsDrawn;
    };
    // The camera stands at z -10, so z -20 is behind it, and a square at FarClip + 20 is FarClip +
    // 30 away. A square centred half a unit past the edge still reaches into the view, being two
    // units wide; three units past, it does not.
    const std::vector<Case> cases{
        {"ahead", {0, 0, 0}, true},
        {"across the edge", {edge + 0.5f, 0, 0}, true},
        {"beside the view", {edge + 3, 0, 0}, false},
        {"below the view", {0, -3 * edge, 0}, false},
        {"behind the camera", {0, 0, -20}, false},
        {"beyond the far plane", {0, 0, camera->FarClip + 20}, false},
    };
    for (const auto& [where, at, isDrawn] : cases)
    {
        const Ref<MeshRenderer> square = SpawnSquare(at, Color::Red);
        const Bitmap picture = window->Capture(0.1f);
        EXPECT_EQ(window->DrawCallCount(), isDrawn ? 1 : 0) << where;
        const uint8_t* rightEdge = picture.At(picture.Width - 1, picture.Height / 2);
        // The background is blue, so a red byte of 255 at the right border can come only from the
        // square across the edge. The one straight ahead is drawn too but ends well before the
        // border.
        EXPECT_EQ(rightEdge[0] == 255, isDrawn && at.x > 0) << where;
        // The square has to be gone before the next case, or it would add its own draw call.
        square->GetNode()->Destroy();
        support::RunFrames();
    }
}

TEST(WindowTest, JudgesAMeshByWhereEachOfItsJointsHasGoneAndHowLargeItIsDrawn)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    struct Case
    {
        const char* What;
        bool Orthographic;
        /// Of the body, whose own part is a unit box, and of the hand, another unit box on a joint below it.
        Vec3 BodyAt;
        Vec3 HandAt;
        // Times the half-width of the view, this is the side of the body's box. A body at 1.5 with
        // scale 2.5 starts at 1.5 - 1.25 = 0.25, inside the view that ends at 1; the flat camera's
        // body at 2.5 with scale 1 starts at 2 and stays out.
        float BodyScale;
        bool IsDrawn;
    };
    // In units of the distance from the middle of the view to its side, 10 in front of the camera.
    const std::vector<Case> cases{
        {"body and hand beside the view", false, {3, 0, 0}, {3, 0, 0}, 1, false},
        {"the hand swung into the view from a body beside it", false, {3, 0, 0}, {0, 0, 0}, 1, true},
        {"the hand flung away from a body in the view", false, {0, 0, 0}, {6, 0, 0}, 1, true},
        {"a body beside the view that is drawn large enough to reach into it",
         false,
         {1.5f, 0, 0},
         {1.5f, 0, 0},
         2.5f,
         true},
        {"the same seen by a flat camera", true, {1.5f, 0, 0}, {1.5f, 0, 0}, 2.5f, true},
        {"beside a flat camera's view", true, {2.5f, 0, 0}, {2.5f, 0, 0}, 1, false},
        {"above a flat camera's view", true, {0, 2.5f, 0}, {0, 2.5f, 0}, 1, false},
    };
    for (const Case& shown : cases)
    {
        const Ref<Camera> camera = SpawnCamera(shown.Orthographic);
        camera->CullingMask = Layers::Mask(Layers::Default);
        const float edge = camera->HalfHeightAt(10) * Screen::Width / Screen::Height;
        const float top = camera->HalfHeightAt(10);
        // Turns shares of the view into world units, x by its half-width and y by its half-height,
        // so the cases hold for any shape of screen.
        const auto place = [&](Vec3 at) { return Vec3{at.x * edge, at.y * top, at.z}; };

        const Ref<Node> body = Node::Create("Body");
        body->SetPosition(place(shown.BodyAt));
        body->SetLocalScale(Vec3::One * (shown.BodyScale * edge));
        // The name has to match the Joint of the mesh's second part, which is how that box follows
        // this node. As a child of the body, the hand also takes on its scale.
        const Ref<Node> hand = Node::Create("Hand", body);
        hand->SetPosition(place(shown.HandAt));
        const Ref<SkinnedMeshRenderer> skin = Node::Create("Skin", body)->AddComponent<SkinnedMeshRenderer>();
        const Shared<Mesh> mesh = New<Mesh>();
        // Both boxes belong to one mesh and go out in a single draw call, so one part in view is
        // enough for a count of 1, and 0 means that the whole mesh was left out.
        mesh->Parts = {{.Shape = Shape::Box, .Outline = false},
                       {.Shape = Shape::Box, .Joint = "Hand", .Outline = false}};
        skin->Mesh = mesh;
        skin->SetMaterial(New<Material>(Shader::Unlit));

        window->Capture(0.1f);
        EXPECT_EQ(window->DrawCallCount(), shown.IsDrawn ? 1 : 0) << shown.What;
        body->Destroy();
        camera->GetNode()->Destroy();
        support::RunFrames();
    }
}
} // namespace drawing_test

namespace drawing_test
{
/// A texture of one colour throughout.
class FlatTexture : public Texture
{
public:
    explicit FlatTexture(uint8_t alpha) : Alpha(alpha) {}

    Bitmap Paint() const override
    {
        Bitmap pixels(2, 2);
        // Four bytes make a pixel and the last of them is alpha, so bytes 3, 7, 11 and 15 take the
        // given value. The rest stay white, which lets the image's own colour through unchanged.
        for (size_t i = 0; i < pixels.Pixels.size(); ++i)
            pixels.Pixels[i] = i % 4 == 3 ? Alpha : 255;
        return pixels;
    }

    uint8_t Alpha;
};

TEST(WindowTest, AMenuOverTheWholeScreenHidesWhatTheCamerasAndTheInterfaceDrawUnderIt)
{
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    SpawnCamera(false)->CullingMask = Layers::Mask(Layers::Default);
    SpawnSquare({0, 0, 0}, Color::Red);
    const Ref<UiRect> screen = support::Spawn<UiRect>();
    screen->AnchorMin = {0, 0};
    screen->AnchorMax = {1, 1};
    // With anchors at opposite corners and no extra size, the rectangle fills the screen; the
    // anchors of the images under it are then shares of the whole screen.
    screen->SizeDelta = {};
    screen->GetNode()->AddComponent<Canvas>();
    const auto image = [&screen](const Shared<Texture>& texture, Vec2 anchorMin, Vec2 anchorMax, Color color) {
        const Ref<UiRect> rect = support::Spawn<UiRect>(screen->GetNode());
        rect->AnchorMin = anchorMin;
        rect->AnchorMax = anchorMax;
        rect->SizeDelta = {};
        const Ref<Image> picture = rect->GetNode()->AddComponent<Image>();
        picture->Sprite = New<Sprite>();
        picture->Sprite->Texture = texture;
        picture->Color = color;
        return picture;
    };
    // A bar along the left edge of the screen that the menu is opened from.
    image(New<FlatTexture>(255), {0.0f, 0.0f}, {0.05f, 1.0f}, Color::White);

    struct Case
    {
        const char* Menu;
        uint8_t TextureAlpha;
        Vec2 AnchorMin;
        float Alpha;
        bool IsCovering;
    };
    // Only the first menu meets all the conditions for covering: opaque colour, opaque texture and
    // full extent. Each of the others breaks exactly one of them. The last starts at 0.1, to the
    // right of the bar, which ends at 0.05.
    const std::vector<Case> cases{
        {"opaque over the whole screen", 255, {0, 0}, 1.0f, true},
        {"see-through", 255, {0, 0}, 0.5f, false},
        {"of a picture with clear pixels", 128, {0, 0}, 1.0f, false},
        {"over part of the screen", 255, {0.1f, 0}, 1.0f, false},
    };
    for (const Case& test : cases)
    {
        const Ref<Image> menu =
            image(New<FlatTexture>(test.TextureAlpha), test.AnchorMin, {1, 1}, {0, 1, 0, test.Alpha});
        support::RunFrames();
        const Bitmap picture = window->Capture(0.1f);
        // The square, the bar and the menu; or the menu alone.
        EXPECT_EQ(window->DrawCallCount(), test.IsCovering ? 1 : 3) << test.Menu;
        // This pixel lies within the white bar. The menu is green with no red in it, so a red byte
        // of 0 means that the menu hides the bar fully; at half alpha some of the white still
        // comes through.
        const uint8_t* bar = picture.At(2, picture.Height / 2);
        EXPECT_EQ(bar[0] == 0, test.IsCovering) << test.Menu << ": what is under it shows through";
        // The next menu must be judged alone, and an opaque one left behind would go on covering
        // the screen.
        menu->GetNode()->Destroy();
    }
}
} // namespace drawing_test
