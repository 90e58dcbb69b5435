/*
 * Checks what a battle shows: the camera's framing and quakes, the cut of signs on the ground,
 * heroes drawn through a boss, flashes, slow motion, tints and effects. Most tests start a battle
 * through the fixture, act on its live singletons, run frames and read the state back. The
 * show-through tests compare pictures taken with and without the show-through and count the pixels
 * that changed. Two tests need no battle: one draws a plain figure in an offscreen window, the
 * other steps quakes by hand on the engine's clock. Many requests show their effect only after
 * frames have run, so the frames between a call and its check matter.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/boss/em004/Em004.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxCheck.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/BattleFixture.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Flasher.h"

#include <numbers>
#include <tuple>

namespace presentation_test
{
using support::RunFrames;
using Priority = CameraSequence::CAMERA_PRIORITY;

class PresentationTest : public support::BattleFixture
{
protected:
    static Ref<CameraCtrl> Camera() { return CameraCtrl::Instance(); }

    /// Requests a state, and answers the one that the camera is in a frame later.
    static std::string Request(const std::string& state, Priority priority = Priority::DEFAULT, float heldFrames = 0)
    {
        // A refused request can be told from the answer: it then names the state that the camera
        // was in before, not the one asked for.
        Camera()->SetCamera(New<CameraSequence>(CameraSequence{
                                .CameraFsmState = state, .Priority = priority, .PriorityFrame = heldFrames}),
                            Hero());
        RunFrames();
        return Camera()->Fsm->CurrentState().Name;
    }

    // Viewport coordinates run from 0 to 1 across the picture. Only the position of the unit's
    // node is tested, so a model that is partly cut off still counts as on screen while that point
    // is inside.
    static bool IsOnScreen(Ref<UnitBase> unit)
    {
        const Vec3 point = Camera()->CameraComponent->WorldToViewportPoint(unit->GetNode()->Position());
        return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
    }
};

TEST_F(PresentationTest, TheCameraFollowsAFlickAndNeverShowsTheSceneryEdge)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {-5, 6}}}}}}));
    Photo("aiming");
    EXPECT_TRUE(IsOnScreen(Enemy())) << "a player must see what to aim at";

    Flick({1, 0.6f});
    for (int frame = 0; frame < 90; ++frame)
    {
        RunFrames();
        ASSERT_TRUE(IsOnScreen(Hero())) << "in frame " << frame;
        // The scale is half the height of the view, and the aspect turns it into half the width:
        // at a scale of 8 and an aspect of 0.5 the view reaches 4 to either side and 8 up and
        // down.
        const Vec3 half = Vec3{Camera()->CameraComponent->Aspect(), 0, 1} * Camera()->CurrentScale;
        const Vec3 low = Camera()->CurrentPos - half;
        const Vec3 high = Camera()->CurrentPos + half;
        // The smaller of the two margins is enough to test, since the other can then be no worse.
        // The hundredth allows for rounding when the view rests exactly on the border.
        ASSERT_GE(std::min(low.x - Camera()->OuterBorderMin.x, low.z - Camera()->OuterBorderMin.z), -0.01f);
        ASSERT_LE(std::max(high.x - Camera()->OuterBorderMax.x, high.z - Camera()->OuterBorderMax.z), 0.01f);
    }
}

// Signs on the ground end where the walls stop units: just inside a wall is inside the cut, just beyond it outside,
// all round a round arena and on a square one's sides and corners.
class GroundCutTest : public PresentationTest, public testing::WithParamInterface<const char*>
{
};

// Compares two separate descriptions of one arena: the bounds by which the camera cuts signs on
// the ground, and the collision walls that stop units. If either is changed alone, the directions
// walked below no longer agree.
TEST_P(GroundCutTest, FollowsTheArenasWalls)
{
    const std::string background = GetParam();
    ASSERT_TRUE(Start({.Stages = {{.Background = background}}}));
    const engine::Camera& camera = *Camera()->CameraComponent;
    ASSERT_TRUE(camera.GroundBounds);
    // Two opposite corners of the ground: x and y hold one, z and w the other.
    const Vec4 box = *camera.GroundBounds;
    const bool isRound = camera.GroundIsRound;
    EXPECT_EQ(isRound, background == "bg001_02");
    const auto isCut = [&](Vec3 position) {
        const Vec3 shown = UnitUtil::ToDispPosition(position);
        const Vec2 centre{(box.x + box.z) / 2, (box.y + box.w) / 2};
        // The offset from the centre is scaled so that 1 is the edge on each axis. With corners at
        // (-6, -8) and (6, 8), the point (5.4, 7.2) becomes (0.9, 0.9): a round arena cuts it, as
        // its length is 1.27, while a square one keeps it, as its larger part is 0.9.
        const Vec2 offset{(shown.x - centre.x) / std::abs(box.z - box.x) * 2,
                          (shown.z - centre.y) / std::abs(box.w - box.y) * 2};
        return isRound ? offset.Length() > 1 : std::max(std::abs(offset.x), std::abs(offset.y)) > 1;
    };
    const BgCollision& walls = *BgCollision::Instance();
    // Sixteen steps of an eighth of Pi make one full circle. Steps 0, 4, 8 and 12 run along the
    // axes, and steps 2, 6, 10 and 14 along the diagonals.
    for (int step = 0; step < 16; ++step)
    {
        const float angle = static_cast<float>(step) * engine::Pi / 8;
        const Vec3 direction{std::cos(angle), 0, std::sin(angle)};
        // The farthest a unit may stand that way.
        float reach = 0;
        // Walks outwards from the origin in hundredths and stops at the last point that is not yet
        // outside. This relies on the origin being inside the walls and on a wall standing in each
        // direction.
        while (!walls.isOutsidePoint(direction * (reach + 0.01f), 0))
            reach += 0.01f;
        // The margin is five times the search step, so the step's coarseness cannot decide on
        // which side of the cut a point falls.
        EXPECT_FALSE(isCut(direction * (reach - 0.05f))) << "at " << angle;
        EXPECT_TRUE(isCut(direction * (reach + 0.05f))) << "at " << angle;
    }
}

// A square arena and a round one.
INSTANTIATE_TEST_SUITE_P(Shapes, GroundCutTest, testing::Values("bg001_01", "bg001_02"));

// The role of a hero is read from the tint of its first mesh, and its visibility from pictures
// taken with and without the show-through. The turn is then passed on to see the gold move to the
// other hero.
TEST_F(PresentationTest, EveryHeroShowsThroughABossInFrontOfItAndTheMoverInGoldUntilItsTurnEnds)
{
    // Both heroes stand right behind the dragon, as seen from the camera.
    ASSERT_TRUE(Start({.Party = {{.At = {-0.6f, 3.5f}}, {.At = {0.6f, 3.5f}}},
                       .Stages = {{.Enemies = {{.Model = "em004_02", .At = {0, 1.5f}, .IsBoss = true}}}}}));
    Photo("hero_behind_boss");
    const auto tintOf = [](Ref<UnitBase> unit) { return unit->Meshes.at(0)->CurrentMaterial().HiddenTint; };
    const Ref<PlayerBase> first = GameMain::Instance()->ActivePlayer();
    ASSERT_TRUE(first);
    // Which of the two heroes moves first is not assumed; the other one is derived from the active
    // one.
    const Ref<PlayerBase> other = first == Hero(0) ? Hero(1) : Hero(0);
    EXPECT_EQ(tintOf(first), PlayerBase::MoverTint);
    EXPECT_EQ(tintOf(other), PlayerBase::HeroTint) << "the other hero is seen too, but not as the mover";

    // Each hero's shape is seen over the boss: the picture changes where it is when its show-through is taken away.
    const auto seenOverTheBoss = [&](const Ref<PlayerBase>& hero) {
        // Tint and order are read before the show-through is cleared, because both are needed to
        // put it back afterwards.
        const engine::Color tint = tintOf(hero);
        const int order = hero->Meshes.at(0)->SortingOrder;
        const engine::Bitmap shown = Picture(0.25f);
        hero->SetShowThrough(engine::Color::Clear, 0);
        const engine::Bitmap hidden = Picture(0.25f);
        // The edge is not read back but chosen by the tint. Restoring all three matters, since the
        // second hero's pictures and the tint checks after the turn come later in the same battle.
        hero->SetShowThrough(tint, order, tint == PlayerBase::MoverTint ? PlayerBase::MoverEdge : PlayerBase::HeroEdge);
        int changed = 0;
        // A pixel takes four bytes, and here only red and blue are compared. Their differences are
        // added before the test: 25 in red and 20 in blue make 45 and count, while 40 in all does
        // not.
        for (size_t i = 0; i < shown.Pixels.size(); i += 4)
            changed +=
                std::abs(shown.Pixels[i] - hidden.Pixels[i]) + std::abs(shown.Pixels[i + 2] - hidden.Pixels[i + 2]) >
                40;
        return changed;
    };
    EXPECT_GT(seenOverTheBoss(first), 40) << "the mover's shape must be seen over the boss";
    EXPECT_GT(seenOverTheBoss(other), 40) << "the other hero's shape must be seen over the boss";

    // The active player may be read again only after all three steps: the turn is passed, the
    // change has come, and a player's turn has begun.
    ASSERT_TRUE(PassHeroTurn());
    ASSERT_TRUE(AwaitTurnChange());
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_NE(GameMain::Instance()->ActivePlayer(), first);
    EXPECT_EQ(tintOf(first), PlayerBase::HeroTint) << "once its turn is over it is drawn as everybody else";
    EXPECT_EQ(tintOf(GameMain::Instance()->ActivePlayer()), PlayerBase::MoverTint);
}

TEST_F(PresentationTest, TheMoverBehindABossShowsItsDarkRimInPlay)
{
    // The look of the rim is measured on a plain figure below; here the hero whose turn it is, behind the dragon in a
    // real battle, must be drawn with it: gold alone is a smudge on a light boss.
    ASSERT_TRUE(Start({.Party = {{.At = {0.0f, 3.5f}}},
                       .Stages = {{.Enemies = {{.Model = "em004_02", .At = {0, 1.5f}, .IsBoss = true}}}}}));
    const Ref<PlayerBase> mover = GameMain::Instance()->ActivePlayer();
    ASSERT_TRUE(mover);
    const engine::Bitmap shown = Picture(0.25f);
    // Only the mover's show-through is switched between the two pictures, so a difference between
    // them marks where it is drawn over the boss.
    mover->ShowAsMover(false);
    const engine::Bitmap hidden = Picture(0.25f);
    mover->ShowAsMover(true);
    // Pixels the see-through changed into something near the rim's dark brown, and into the gold fill.
    const auto near = [&](size_t i, const engine::Color& to) {
        // Colours run from 0 to 1 and pixels from 0 to 255, so the colour is scaled first. The
        // limit is on the sum of three channels: 25 off in each makes 75 and is near, 30 off in
        // each makes 90 and is not.
        const float r = to.r * 255.0f, g = to.g * 255.0f, b = to.b * 255.0f;
        return std::abs(shown.Pixels[i] - r) + std::abs(shown.Pixels[i + 1] - g) + std::abs(shown.Pixels[i + 2] - b) <
               90.0f;
    };
    // Only pixels that the show-through changed are counted, so a part of the boss that happens to
    // be brown or gold adds to neither number.
    int rim = 0;
    int fill = 0;
    for (size_t i = 0; i < shown.Pixels.size(); i += 4)
        if (std::abs(shown.Pixels[i] - hidden.Pixels[i]) + std::abs(shown.Pixels[i + 1] - hidden.Pixels[i + 1]) +
                std::abs(shown.Pixels[i + 2] - hidden.Pixels[i + 2]) >
            40)
        {
            rim += near(i, PlayerBase::MoverEdge);
            fill += near(i, PlayerBase::MoverTint);
        }
    // The floor also gives the rim's check below something to measure against: with a fill of 41,
    // halved as a whole number to 20, the rim needs at least 21 pixels.
    EXPECT_GT(fill, 40) << "the hero's shape shows through in gold";
    // A rim only a pixel wide is lost on a small screen: it must be a good part of what shows, not a thin line.
    EXPECT_GT(rim, fill / 2) << "with a wide dark rim round it (rim " << rim << ", fill " << fill << ")";
}

// Behind the ice dragon's armour every hero's shape keeps its rim: the crystals, drawn after the bodies, do not wash
// the pale shape of a hero who is not the mover into the ice, nor the mover's gold.
TEST_F(PresentationTest, AHeroBehindTheIceDragonsArmourKeepsItsRim)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-0.6f, 3.5f}}, {.At = {0.6f, 3.5f}}},
                       .Stages = {{.Enemies = {{.Model = "em004_02", .At = {0, 1.5f}, .IsBoss = true}}}}}));
    const Ref<Em004> dragon = GameMain::Instance()->Enemies().at(0).As<Em004>();
    ASSERT_TRUE(dragon);
    // The ice has to be playing before the pictures are taken, or no crystals would lie over the
    // heroes and the test would prove nothing about them. The frames that follow give it time to
    // show.
    ASSERT_TRUE(Await([&] { return dragon->IceManager_.IsAnyPlaying(); }));
    RunFrames(30);
    Photo("heroes_behind_ice");
    for (const Ref<PlayerBase>& hero : {Hero(0), Hero(1)})
    {
        const engine::Color tint = hero->Meshes.at(0)->CurrentMaterial().HiddenTint;
        // Either hero may have the turn, so the tint decides which edge colour to look for and to
        // restore.
        const bool isMover = tint == PlayerBase::MoverTint;
        const engine::Color edge = isMover ? PlayerBase::MoverEdge : PlayerBase::HeroEdge;
        const int order = hero->Meshes.at(0)->SortingOrder;
        const engine::Bitmap shown = Picture(0.25f);
        hero->SetShowThrough(engine::Color::Clear, 0);
        const engine::Bitmap hidden = Picture(0.25f);
        hero->SetShowThrough(tint, order, edge);
        // Pixels that the show-through changed into something near its rim's colour.
        int rim = 0;
        for (size_t i = 0; i < shown.Pixels.size(); i += 4)
        {
            // Both are sums over red, green and blue: how far the pixel moved between the
            // pictures, and how far the shown pixel is from the edge colour. A pixel that moved by
            // 20 in each channel and lies 25 off the edge in each has 60 and 75, and counts as
            // rim.
            int changed = 0;
            int fromRim = 0;
            for (size_t c = 0; c < 3; ++c)
            {
                changed += std::abs(shown.Pixels[i + c] - hidden.Pixels[i + c]);
                fromRim += std::abs(shown.Pixels[i + c] - static_cast<int>((&edge.r)[c] * 255.0f));
            }
            rim += changed > 40 && fromRim < 90;
        }
        // About 140 such pixels in this picture; drawn under the crystals, some 60 were left.
        EXPECT_GT(rim, 100) << (isMover ? "the mover" : "the other hero") << "'s rim is lost in the ice";
    }
}

// How far apart two colours are to the eye: the ratio of their lightness, the darker's over the lighter's inverse.
float ContrastOf(const uint8_t* a, const uint8_t* b)
{
    // This is the relative luminance of an sRGB colour, from 0 for black to 1 for white, plus a
    // small constant that keeps the division below away from zero.
    const auto lightness = [](const uint8_t* pixel) {
        float sum = 0;
        const float weights[] = {0.2126f, 0.7152f, 0.0722f};
        for (int i = 0; i < 3; ++i)
        {
            const float c = static_cast<float>(pixel[i]) / 255.0f;
            // Undoes the sRGB curve before weighting, with its straight piece near black and its
            // power piece above. Weighting the stored bytes directly would misjudge dark colours
            // most.
            sum += weights[i] * (c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f));
        }
        return sum + 0.05f;
    };
    const float la = lightness(a);
    const float lb = lightness(b);
    // The lighter colour is always on top, so the order of the arguments does not matter and the
    // result is at least 1. Black against white gives 1.05 / 0.05 = 21, and two equal colours give
    // 1.
    return std::max(la, lb) / std::min(la, lb);
}

// First finds the figure's pixels with the boss hidden, then for each boss colour takes one
// picture without the show-through and one with it. The figure's pixels are then judged for
// coverage, for contrast with the boss, and for contrast between rim and fill.
TEST(MoverShowThroughTest, TheMoversShapeReadsBehindALightAndADarkBoss)
{
    std::string error;
    // A null window means that opening it failed, and the reason is then in the error text. The
    // window must live until the last capture of the test.
    const std::unique_ptr<engine::Window> window = engine::Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    const Ref<engine::Camera> camera = support::Spawn<engine::Camera>();
    camera->Orthographic = true;
    // The camera stands at z -10, the boss stays at 0 and the mover goes to 1, so the boss lies
    // between the two.
    camera->GetNode()->SetPosition({0, 0, -10});
    camera->BackgroundColor = engine::Color::Black;
    camera->CullingMask = engine::Layers::Mask(engine::Layers::Default);

    // The mover, a round figure with its outline, wholly behind a wide boss.
    const Ref<engine::MeshRenderer> mover = engine::Node::Create("Mover")->AddComponent<engine::MeshRenderer>();
    mover->Mesh = New<engine::Mesh>();
    mover->Mesh->Parts = {{.Shape = engine::Shape::Ball, .Size = {2, 2, 2}, .Tint = 0x4060C0}};
    mover->SetMaterial(New<engine::Material>(engine::Shader::Toon));
    mover->GetNode()->SetPosition({0, 0, 1});
    const Ref<engine::MeshRenderer> boss = engine::MeshRenderer::CreateQuad("Boss");
    boss->GetNode()->SetLocalScale({6, 6, 6});

    const auto maskOf = [](const engine::Bitmap& with, const engine::Bitmap& without) {
        // One flag for each pixel, set when any single colour channel differs by more than 12. A
        // change of 13 in blue alone sets it, a change of 12 in all three does not.
        std::vector<bool> mask(with.Pixels.size() / 4);
        for (size_t i = 0; i < mask.size(); ++i)
            for (int c = 0; c < 3; ++c)
                mask[i] = mask[i] || std::abs(with.Pixels[i * 4 + c] - without.Pixels[i * 4 + c]) > 12;
        return mask;
    };
    // Where the figure stands, as drawn with nothing in front of it.
    boss->GetNode()->SetActive(false);
    // Two captures with the boss away, one with the mover and one without, leave only the figure's
    // own pixels in the mask. Both nodes must be active again before the boss colours are tried.
    const engine::Bitmap alone = window->Capture(0.25f);
    mover->GetNode()->SetActive(false);
    const std::vector<bool> figure = maskOf(alone, window->Capture(0.25f));
    mover->GetNode()->SetActive(true);
    boss->GetNode()->SetActive(true);

    struct Case
    {
        const char* What;
        engine::Color Boss;
    };
    for (const Case& shown : {Case{"light", {0.62f, 0.82f, 1.0f, 1.0f}}, Case{"dark", {0.14f, 0.1f, 0.2f, 1.0f}}})
    {
        boss->GetMaterial()->SetColor("_Color", shown.Boss);
        // The mover stays active behind the boss; only its hidden tint and edge are cleared. The
        // two pictures therefore differ by the show-through and not by the presence of the figure.
        mover->GetMaterial()->HiddenTint = engine::Color::Clear;
        mover->GetMaterial()->HiddenEdge = engine::Color::Clear;
        const engine::Bitmap bossOnly = window->Capture(0.25f);
        mover->GetMaterial()->HiddenTint = PlayerBase::MoverTint;
        mover->GetMaterial()->HiddenEdge = PlayerBase::MoverEdge;
        const engine::Bitmap seen = window->Capture(0.25f);
        const std::vector<bool> tinted = maskOf(seen, bossOnly);

        const int width = seen.Width;
        int inFigure = 0;
        int covered = 0;
        // Byte index of the picture's central pixel, which stands for the fill because the figure
        // is centred on the camera's axis. In a picture of 100 by 60 it is (30 * 100 + 50) * 4 =
        // 12200.
        const size_t middle = (seen.Height / 2 * width + width / 2) * 4;
        float rimContrast = 0;
        float edgeFromFill = 0;
        int rim = 0;
        for (size_t i = 0; i < figure.size(); ++i)
        {
            if (!figure[i])
                continue;
            ++inFigure;
            covered += tinted[i];
            // The figure's own edge: a pixel of it beside one that is not.
            const int x = static_cast<int>(i) % width;
            // The tests for the picture's border come before the look at the neighbours and end
            // the expression early, so no neighbour is read from another row or from beyond the
            // mask.
            const bool isRim = x == 0 || x == width - 1 || !figure[i - 1] || !figure[i + 1] ||
                               i < static_cast<size_t>(width) || i + width >= figure.size() || !figure[i - width] ||
                               !figure[i + width];
            if (isRim)
            {
                // Two sums over the rim: each pixel against the boss at the same place, and
                // against the fill in the middle. They become averages when divided by the number
                // of rim pixels.
                rimContrast += ContrastOf(&seen.Pixels[i * 4], &bossOnly.Pixels[i * 4]);
                edgeFromFill += ContrastOf(&seen.Pixels[i * 4], &seen.Pixels[middle]);
                ++rim;
            }
        }
        // These stop the test before the counts are used as divisors. The larger floor also makes
        // sure that the figure was really drawn and found.
        ASSERT_GT(inFigure, 200) << shown.What;
        ASSERT_GT(rim, 0) << shown.What;
        const float fillContrast = ContrastOf(&seen.Pixels[middle], &bossOnly.Pixels[middle]);
        EXPECT_GT(static_cast<float>(covered) / static_cast<float>(inFigure), 0.95f)
            << shown.What << ": the whole figure shows, not a part of it";
        // The figure's outline reads where it lies on the boss, by its edge or by its fill.
        EXPECT_GT(std::max(rimContrast / static_cast<float>(rim), fillContrast), 3.0f) << shown.What;
        // And the figure is more than a wash: its rim stands apart from its fill.
        EXPECT_GT(edgeFromFill / static_cast<float>(rim), 2.0f) << shown.What;
    }
}

TEST_F(PresentationTest, EveryFramingCopesWithAQuietArena)
{
    // These belong to the stage's demos, which prepare them.
    const std::set<std::string> staged{"Init", "EvZoomTarget", "EmDieDemo", "PlDieDemo", "PlDieDemoAll", "QuestClear"};
    ASSERT_TRUE(Start());
    std::set<std::string> framed;
    // The states come from the camera's own machine, so one that is added later is tried here as
    // well, unless it is named among the staged ones.
    for (const auto& state : Camera()->Fsm->Flow->States)
    {
        if (staged.contains(state.Name))
            continue;
        framed.insert(state.Name);
        SCOPED_TRACE(state.Name);
        // Asked for with the highest priority, so that the framing left by the round before does
        // not outrank it.
        Request(state.Name, Priority::MAX);
        RunFrames(20);
        // Loose bounds that catch a framing which runs away or collapses for lack of something to
        // look at. A position or scale that is not a number fails too, as it compares false.
        EXPECT_LT(Camera()->CurrentPos.Length(), 30);
        EXPECT_GT(Camera()->CurrentScale, 1);
    }
    // Guards the loop itself: with an empty list of states, or with these renamed or staged, it
    // would otherwise pass without having tried them.
    for (const char* common : {"FocusStage", "FocusUnit", "FocusAll"})
        EXPECT_TRUE(framed.contains(common)) << common << " was never tried";
}

TEST_F(PresentationTest, AHeldRequestRefusesWeakerOnesUntilItRunsOut)
{
    ASSERT_TRUE(Start());
    // Held for ten frames. The ordinary request that follows comes one frame later and is refused;
    // after ten more frames the hold is over and the same request is granted.
    EXPECT_EQ(Request("FocusStage", Priority::HIGH, 10), "FocusStage");
    EXPECT_EQ(Request("FocusUnit"), "FocusStage");
    RunFrames(10);
    EXPECT_EQ(Request("FocusUnit"), "FocusUnit");

    // With a hold of -1 the request still stands after a hundred frames. It refuses the lower
    // rank, while a request of its own rank replaces it.
    EXPECT_EQ(Request("FocusStage", Priority::HIGH, -1), "FocusStage");
    RunFrames(100);
    EXPECT_EQ(Request("FocusUnit", Priority::SMASH), "FocusStage");
    EXPECT_EQ(Request("FocusAll", Priority::HIGH), "FocusAll");
}

TEST_F(PresentationTest, ARequestForModelCentresCanBeUsedAgain)
{
    ASSERT_TRUE(Start());
    // The same row is handed over twice on purpose. If the camera changed the row while reading
    // its joint, the second round would no longer aim at the model's centre.
    const auto row = New<CameraSequence>(CameraSequence{.CameraFsmState = "FocusUnit", .TargetJoint = "ModelCenter"});
    for (int use = 0; use < 2; ++use)
    {
        Camera()->SetCamera(row, Hero());
        RunFrames();
        EXPECT_TRUE(Camera()->TargetModelCenter);
    }
}

TEST_F(PresentationTest, AQuakeShakesDiesDownAndIsNotCutShortByAWeakerOne)
{
    ASSERT_TRUE(Start());
    // The strong quake lasts half a second, thirty frames. Had the weak one of 0.05 seconds taken
    // its place, nothing would be left to measure after the ten frames below.
    Camera()->SetQuake(1, 1, 0.5f, 7);
    Camera()->SetQuake(0.01f, 0.01f, 0.05f, 7);
    RunFrames(10);
    float widest = 0;
    for (int frame = 0; frame < 10; ++frame, RunFrames())
    {
        // Measured on the node of the camera that draws, against the position before shaking, so a
        // quake that is computed but never applied does not pass.
        const Vec3 shown = Camera()->CameraObject->LocalPosition() - Camera()->CurrentPos;
        if (std::abs(shown.x) > widest)
            Photo("quake");
        widest = std::max(widest, std::abs(shown.x));
    }
    EXPECT_GT(widest, 0.1f) << "the camera that draws must be the one that shakes";
    // With the twenty frames already run this makes thirty-five, past the quake's thirty, so the
    // shift must be exactly zero again.
    RunFrames(15);
    EXPECT_EQ(Camera()->QuakeDiff, Vec3::Zero);
}

// Requests on one channel: (ordinary amplitude, zoom amplitude, channel) in order, and the amplitudes left running.
struct QuakeChannelCase
{
    const char* Name;
    std::vector<std::tuple<float, float, QuakeWork::QUAKE_CHANNEL>> Requests;
    std::vector<float> Running;
};

TEST_F(PresentationTest, QuakesOfAKindAndChannelKeepTheStrongestWhileTheAdderStacks)
{
    using enum QuakeWork::QUAKE_CHANNEL;
    const std::vector<QuakeChannelCase> cases{
        {"a stronger one replaces", {{0.2f, 0, DEFAULT}, {0.5f, 0, DEFAULT}}, {0.5f}},
        {"an equal one replaces", {{0.5f, 0, HIT}, {0.5f, 0, HIT}}, {0.5f}},
        {"a weaker one is refused", {{0.5f, 0, DEFAULT}, {0.2f, 0, DEFAULT}}, {0.5f}},
        {"the adder stacks", {{0.5f, 0, ADDER}, {0.2f, 0, ADDER}}, {0.5f, 0.2f}},
        {"other channels run beside", {{0.5f, 0, DEFAULT}, {0.2f, 0, SKILL}}, {0.5f, 0.2f}},
        {"the kinds run beside", {{0.5f, 0, DEFAULT}, {0, 0.05f, DEFAULT}}, {0.5f, 0.05f}},
        {"a stronger zoom replaces", {{0, 0.05f, ENEMY}, {0, 0.1f, ENEMY}}, {0.1f}},
    };
    ASSERT_TRUE(Start());
    for (const QuakeChannelCase& each : cases)
    {
        // Emptied for each case, since a strong quake left from the case before could refuse or
        // outweigh the next one. No frames run within a case, so nothing fades or ends meanwhile.
        Camera()->QuakeWorkList.clear();
        for (const auto& [ordinary, zoom, channel] : each.Requests)
        {
            // The zoom amplitude chooses the kind of quake, so a row gives one of its two
            // amplitudes and leaves the other at 0.
            if (zoom > 0)
                Camera()->SetLongitudeQuake(zoom, 1, 7, QuakeWork::QUKAE_DELTA_TYPE::REALTIME, channel);
            else
                Camera()->SetQuake(ordinary, 0, 1, 7, QuakeWork::EASE_TYPE::LINEAR,
                                   QuakeWork::QUKAE_DELTA_TYPE::REALTIME, channel);
        }
        std::vector<float> running;
        for (const Shared<QuakeWork>& work : Camera()->QuakeWorkList)
            running.push_back(work->Type == QuakeWork::TYPE::QUAKE ? work->eqOfs.x : work->qlOfs);
        EXPECT_EQ(running, each.Running) << each.Name;
    }
}

TEST_F(PresentationTest, AQuakeThatRanOutLeavesNothingOfItselfForTheNextOneFromThePool)
{
    ASSERT_TRUE(Start());
    Camera()->SetQuake(1, 1, 0.2f, 7);
    // The quake of 0.2 seconds is over after about twelve frames; the limit only keeps a quake
    // that never ends from stalling the test.
    ASSERT_TRUE(Await([] { return Camera()->QuakeWorkList.empty(); }, 60));

    // The zoom quakes take the ordinary one's work back: its amplitude must neither refuse the stronger zoom nor move
    // the camera.
    Camera()->SetLongitudeQuake(0.05f, 1, 7);
    // The stronger zoom replaces the weaker one on the same channel, which is why a single work
    // with an amplitude of 0.1 is expected.
    Camera()->SetLongitudeQuake(0.1f, 1, 7);
    ASSERT_EQ(Camera()->QuakeWorkList.size(), 1u);
    EXPECT_EQ(Camera()->QuakeWorkList.front()->qlOfs, 0.1f);
    for (int frame = 0; frame < 10; ++frame, RunFrames())
        ASSERT_EQ(Camera()->QuakeDiff, Vec3::Zero) << "in frame " << frame;
}

TEST_F(PresentationTest, AFlashWhitensTheWholeScreenForAMoment)
{
    ASSERT_TRUE(Start());
    const Ref<Flasher> flasher = CommonHudManager::Instance()->Flasher();
    const auto cover = flasher->GetNode()->GetComponentInChildren<engine::CanvasGroup>(true);
    const auto block = flasher->GetNode()->GetComponentInChildren<engine::Image>(true);
    ASSERT_TRUE(cover && block);
    // With channels that go up to 1, a sum of 3 means that red, green and blue are all full.
    EXPECT_EQ(block->Color.r + block->Color.g + block->Color.b, 3) << "a flash is white";
    EXPECT_GT(block->Color.a, 0.3f);

    Hero()->FlashSequenceCtrl->SetFlashSequence(New<FlashSequence>(FlashSequence{.StartFrame = 2}));
    float brightest = 0;
    for (int frame = 0; frame < 8; ++frame, RunFrames())
    {
        // The alpha counts only while the cover's node is active, since an inactive cover draws
        // nothing whatever its alpha says.
        const bool shows = cover->GetNode()->IsActive() && cover->Alpha > brightest;
        if (shows)
            Photo("flash");
        brightest = shows ? cover->Alpha : brightest;
    }
    EXPECT_GT(brightest, 0.8f);
    RunFrames(30);
    EXPECT_FALSE(flasher->IsBusy()) << "the flash must not stay";
}

TEST_F(PresentationTest, SlowMotionSlowsTheWorldForItsFramesOnly)
{
    constexpr float Speed = 0.25f;
    constexpr float Frames = 40;
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {-5, 6}}}}}}));
    Flick({1, 0.6f});
    RunFrames(4);
    // Gives the average distance per frame. It runs the frames itself, so every call moves the
    // battle on.
    const auto stepOver = [](int frames) {
        const Vec3 before = Hero()->Position;
        RunFrames(frames);
        return (Hero()->Position - before).Length() / static_cast<float>(frames);
    };
    // Has to be measured before the slow motion is requested, as it is the step that the slowed
    // one is compared with.
    const float normalStep = stepOver(2);
    Hero()->SlowSequenceCtrl->SetSlowSequence(New<SlowSequence>(SlowSequence{.Speed = Speed, .Frame = Frames}));
    RunFrames(2);
    EXPECT_FLOAT_EQ(MasterDeltaTime::Instance()->GetDeltaTimeRate(), Speed);
    EXPECT_FLOAT_EQ(Hero()->DeltaTime60(), Speed * GameMain::DeltaTime60());

    const float slowStep = stepOver(2);
    Photo("slow_motion");
    EXPECT_GT(slowStep, 0) << "slow motion is not a stop";
    // A quarter of the speed should give about a quarter of the step. The limit of one half leaves
    // room for a hero whose own speed changes between the two measurements.
    EXPECT_LT(slowStep, normalStep / 2);
    // 40 / 0.25 = 160 real frames, enough even when the length is counted in slowed time.
    RunFrames(static_cast<int>(Frames / Speed));
    EXPECT_FLOAT_EQ(MasterDeltaTime::Instance()->GetDeltaTimeRate(), 1);
}

TEST_F(PresentationTest, ATintWaitsForItsStartFrameAndEnds)
{
    ASSERT_TRUE(Start());
    const Ref<BgColorSequenceCtrl> tints = Hero()->BgColorSequenceCtrl;
    // Starts after three frames and keeps for four. The loop below calls Move itself and writes
    // one character per call, so the string is a timeline: "...####." would pass.
    tints->SetBgColorSequence(New<BgColorSequence>(BgColorSequence{.StartFrame = 3, .Keep = 4}));

    std::string tinted;
    // Ends when the controller has dropped its last tint. The limit of twenty calls stops a tint
    // that never ends, and the check of the string's end then fails.
    while (!tints->TintList.empty() && tinted.size() < 20)
    {
        Hero()->InstantBusy = true;
        // Emptied before each Move, so an entry found afterwards was added by that very call.
        StageCtrl::Instance()->BgColorList.clear();
        tints->Move();
        tinted += StageCtrl::Instance()->BgColorList.empty() ? '.' : '#';
    }
    EXPECT_TRUE(tinted.starts_with("...") && tinted.ends_with("###.")) << tinted;
}

TEST_F(PresentationTest, AStaleHandleCannotStopTheCopysNextPlaying)
{
    ASSERT_TRUE(Start());
    const Ref<VfxSystem> effects = VfxSystem::Instance();
    const std::string name = "efp_rush_dark";
    effects->LoadAndRegister(name);
    // The effect is played only once loading has finished, so that both playings below have
    // something to show.
    ASSERT_TRUE(Await([&] { return !effects->IsLoading(); }));

    const VfxHandle first = effects->Play(name);
    // Kept only to be compared with the second playing's object, never to be used through this
    // pointer.
    const VfxObject* copy = first.Get();
    RunFrames(3);
    first->StopForce();
    RunFrames(3);
    EXPECT_FALSE(first);

    const VfxHandle second = effects->Play(name);
    // The test means something only if the second playing reuses the first one's object. With a
    // different object the stale handle could not reach it in any case.
    ASSERT_EQ(second.Get(), copy);
    RunFrames(3);
    // Deliberately called through the handle of the first playing, which has ended. The second
    // playing must go on, although it uses the same object.
    first->StopForce();
    RunFrames(3);
    EXPECT_TRUE(second);
}

// An effect held at an offset from a scaled target keeps the offset's length; a target whose placement has broken down
// leaves the effect where it was.
TEST_F(PresentationTest, AnEffectFollowsItsTargetAtAnOffsetThatIgnoresTheTargetsScale)
{
    ASSERT_TRUE(Start());
    const Ref<VfxSystem> effects = VfxSystem::Instance();
    const std::string name = "efp_rush_dark";
    effects->LoadAndRegister(name);
    ASSERT_TRUE(Await([&] { return !effects->IsLoading(); }));

    const Ref<engine::Node> target = engine::Node::Create("EffectTarget");
    target->SetPosition({3, 0, 1});
    target->SetLocalScale({2, 2, 2});
    const VfxHandle effect = effects->Play(name);
    ASSERT_TRUE(effect);
    effect->SetConstraintTarget(target);
    effect->PositionOffset = {0, 1, 0};
    RunFrames(2);
    // Target (3, 0, 1) plus offset (0, 1, 0) gives (3, 1, 1). If the target's scale of 2 were
    // applied to the offset, the effect would stand at (3, 2, 1).
    EXPECT_NEAR(engine::Distance(effect->GetNode()->Position(), Vec3{3, 1, 1}), 0, 1e-4f);

    // The effect must stay at its last good place. Had it taken over the NaN, the distance would
    // be NaN as well and the check would fail.
    target->SetPosition({NAN, 0, 0});
    RunFrames(2);
    EXPECT_NEAR(engine::Distance(effect->GetNode()->Position(), Vec3{3, 1, 1}), 0, 1e-4f);
    target->Destroy();
}

// The effect check waits for the effects to load, then shows its sample, the fire wyrm's flame, on its parent.
TEST_F(PresentationTest, TheEffectCheckShowsItsSampleOnItsParent)
{
    ASSERT_TRUE(Start());
    const Ref<VfxSystem> effects = VfxSystem::Instance();
    // Created before the loading starts, so that messages logged while the effect loads count as
    // well.
    support::UnexpectedLog logged;
    effects->LoadAndRegister("efp_em016_03");
    ASSERT_TRUE(Await([&] { return !effects->IsLoading(); }));

    const Ref<engine::Node> parent = engine::Node::Create("EffectParent");
    parent->SetPosition({2, 0, 1});
    const Ref<VfxCheck> check = engine::Node::Create("EffectCheck")->AddComponent<VfxCheck>();
    // Set before the first frame runs, so that the check has its parent by the time it shows the
    // sample.
    check->parentObj = parent;
    RunFrames(3);
    ASSERT_TRUE(check->Shown());
    EXPECT_NEAR(engine::Distance(check->Shown()->GetNode()->Position(), parent->Position()), 0, 1e-4f);
    EXPECT_TRUE(logged.IsQuiet());
    check->GetNode()->Destroy();
    parent->Destroy();
}
// Halfway through, the fade is the easing applied three times; a slowed battle stretches a battle-time quake.
TEST(QuakeWorkTest, FadesByItsEasingAndRunsOnItsClock)
{
    using EASE = QuakeWork::EASE_TYPE;
    constexpr float Frame = 1.0f / 60;
    // Move reads the engine's global clock, so the clock is set to a single step of one frame
    // instead of running a battle.
    engine::Time::Reset();
    engine::Time::Advance(Frame);
    // IN follows 1 - cos(t * pi / 2): from 0.5 it gives 0.2929, then 0.1040, then 0.0133. OUT
    // mirrors it to 0.9867, while 0.5 stays where it is under the other two.
    const std::vector<std::pair<EASE, float>> halfway{
        {EASE::LINEAR, 0.5f}, {EASE::IN_OUT, 0.5f}, {EASE::IN, 0.0133f}, {EASE::OUT, 0.9867f}};
    for (const auto& [ease, fade] : halfway)
    {
        // The timer stands at half its length, and both angles are a quarter turn, where the sine
        // is 1. The shift is then the amplitude times the fade, which for LINEAR is 1 and 2.
        QuakeWork work{.eqOfs = {2, 4},
                       .eqNowAng = {std::numbers::pi_v<float> / 2, std::numbers::pi_v<float> / 2},
                       .eqTime = 1,
                       .eqTimer = 0.5f,
                       .eqEaseType = ease};
        work.SetQuake();
        work.Move();
        EXPECT_NEAR(work.eqTranslateOfs.x, 2 * fade, 0.001f) << static_cast<int>(ease);
        EXPECT_NEAR(work.eqTranslateOfs.y, 4 * fade, 0.001f) << static_cast<int>(ease);
    }

    // (clock, battle step, length) and the real frames it lasts.
    using CLOCK = QuakeWork::QUKAE_DELTA_TYPE;
    // One second at a sixtieth per frame lasts 60 frames. On the battle's clock, which here steps
    // half as far, the same second lasts 120. A length of 0 ends at once on either kind of quake.
    const std::vector<std::tuple<CLOCK, float, float, int>> lengths{
        {CLOCK::REALTIME, Frame / 2, 1, 60}, {CLOCK::DELTA_TIME, Frame / 2, 1, 120}, {CLOCK::DELTA_TIME, Frame, 0, 0}};
    for (const auto& [clock, step, length, frames] : lengths)
    {
        for (const QuakeWork::TYPE type : {QuakeWork::TYPE::QUAKE, QuakeWork::TYPE::LONGITUDE})
        {
            QuakeWork work{.Type = type, .DeltaType = clock, .DeltaTime = step};
            if (type == QuakeWork::TYPE::QUAKE)
            {
                work.eqOfs = work.eqFreq = {1, 1};
                // Total and remaining time start out equal, which makes this a quake at its very
                // beginning.
                work.eqTime = work.eqTimer = length;
            }
            else
            {
                work.qlOfs = 0.1f;
                work.qlFreq = 7;
                work.qlTime = work.qlTimer = length;
            }
            work.SetQuake();
            int ran = 0;
            float widestZoom = 0;
            // Move comes before the busy check, so the call that ends the quake is not counted,
            // and a length of 0 yields 0 frames. The limit stops a quake that never ends.
            for (work.Move(); work.IsBusy && ran < 1000; work.Move())
            {
                ++ran;
                widestZoom = std::max(widestZoom, std::abs(work.qlTranslateOfs));
            }
            // One frame of tolerance, as the sum of many small steps may pass the end a frame
            // early or late.
            EXPECT_NEAR(ran, frames, 1) << static_cast<int>(type) << " " << length;
            EXPECT_LE(widestZoom, 0.1f);
            // What ran out holds no amplitude that could outweigh the next quake to use the work.
            EXPECT_EQ(work.eqOfs.Length() + work.qlOfs + work.eqTimer + work.qlTimer, 0);
        }
    }
    // The clock is shared by the whole program, so it is put back for the tests that run
    // afterwards.
    engine::Time::Reset();
}

} // namespace presentation_test
