#include "app/SceneNames.h"
#include "core/Defines.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/event/defence_raid/DefenceRaidWidgets.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/HomeViewDefenceRaidManager.h"
#include "ui/home/view/HomeViewHomeManager.h"
#include "ui/home/view/HomeViewPartyManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "ui/home/view/set/HomeStageOm.h"
#include "userdata/boxes/UserDataDefenceRaid.h"

#include <gtest/gtest.h>

#include <set>

namespace home_stage_test
{
using namespace engine;

class HomeStageTest : public support::GameTest
{
};

/// How far an offset that wraps at 1 has gone, the short way round.
float Travelled(Vec2 from, Vec2 to)
{
    const auto along = [](float a, float b) {
        const float gone = std::fmod(std::abs(b - a), 1.0f);
        return std::min(gone, 1.0f - gone);
    };
    return std::max(along(from.x, to.x), along(from.y, to.y));
}

/// The largest difference of a colour channel between two pixels of a row.
int SpreadAlongRows(const Bitmap& shot)
{
    int spread = 0;
    for (int y = 0; y < shot.Height; ++y)
    {
        for (int channel = 0; channel < 3; ++channel)
        {
            int low = 255;
            int high = 0;
            for (int x = 0; x < shot.Width; ++x)
            {
                low = std::min<int>(low, shot.At(x, y)[channel]);
                high = std::max<int>(high, shot.At(x, y)[channel]);
            }
            spread = std::max(spread, high - low);
        }
    }
    return spread;
}

/// The largest difference of a colour channel between the same pixel of two pictures.
int Change(const Bitmap& before, const Bitmap& after)
{
    int change = 0;
    for (size_t i = 0; i < before.Pixels.size(); ++i)
        change = std::max(change, std::abs(before.Pixels[i] - after.Pixels[i]));
    return change;
}

/// How many pixels of a picture differ plainly from those of another: the size of what was added to it.
int Covered(const Bitmap& before, const Bitmap& after)
{
    int covered = 0;
    for (size_t i = 0; i + 3 < before.Pixels.size(); i += 4)
    {
        int change = 0;
        for (size_t channel = 0; channel < 3; ++channel)
            change = std::max(change, std::abs(before.Pixels[i + channel] - after.Pixels[i + channel]));
        covered += change > 24 ? 1 : 0;
    }
    return covered;
}

// The ground and the sky behind the party keep sliding their pictures while home stands idle: a camera close to
// each sees a picture with features across it, and sees them move.
TEST_F(HomeStageTest, TheGroundScrollsAndTheSkyDrifts)
{
    Scenes::Load(scene_names::HomeInitialize);
    ASSERT_TRUE(Await([] { return Scenes::FindNode("Stage") != nullptr; }));
    const Ref<Node> stage = Scenes::FindNode("Stage");
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;

    struct Look
    {
        const char* Part;
        Vec3 From;
        Vec3 Angles;
    };
    // Each camera reaches only a unit deep, so that it sees that part alone: a stretch of the field well aside of
    // the plaza from just above, and the sky from just in front of it.
    for (const Look& look : {Look{"Ground", {-20, 0.6f, -20}, {90, 0, 0}}, Look{"Sky", {0, 9, 45.2f}, {0, 0, 0}}})
    {
        SCOPED_TRACE(look.Part);
        const Ref<Node> node = stage->FindChild(look.Part);
        ASSERT_TRUE(node);
        const Ref<Camera> camera = support::Spawn<Camera>();
        camera->Orthographic = true;
        camera->OrthographicSize = 10;
        camera->FarClip = 1.3f;
        camera->IsOverInterface = true;
        camera->CullingMask = Layers::Mask(Layers::FromName("HomeStage"));
        camera->GetNode()->SetPosition(look.From);
        camera->GetNode()->SetEulerAngles(look.Angles);

        const Shared<Material> material = node->GetComponent<Renderer>()->GetMaterial();
        const Bitmap before = window->Capture(0.25f);
        const Vec2 offset = material->GetTextureOffset();
        EXPECT_GT(SpreadAlongRows(before), 24) << "no picture shows across the surface";

        // A tenth of the picture's width.
        EXPECT_TRUE(Await([&] { return Travelled(offset, material->GetTextureOffset()) > 0.1f; }));
        EXPECT_GT(Change(before, window->Capture(0.25f)), 24) << "the picture stands still on the screen";
        for (const float value : {material->GetTextureOffset().x, material->GetTextureOffset().y})
        {
            EXPECT_GE(value, -1.0f);
            EXPECT_LE(value, 1.0f);
        }
        camera->GetNode()->Destroy();
    }
}

// On the party tab the member in front stands before the one at the back of the turntable, whose hat or helmet must
// not show over the front member's head: with the turntable at rest, a member at the back leaves the picture as it was,
// and so does the screen that hides it, which leaves the members beside it whole.
TEST_F(HomeStageTest, TheMemberAtTheBackOfThePartyTurntableIsHidden)
{
    Scenes::Load(scene_names::HomeInitialize);
    ASSERT_TRUE(Await([] { return Scenes::FindNode("HomeViews") != nullptr; }));
    const Ref<HomeViewRootManager> views = Scenes::FindNode("HomeViews")->GetComponent<HomeViewRootManager>();
    ASSERT_TRUE(views);
    const Ref<HomeViewPartyManager> party = views->GetView<HomeViewPartyManager>(HomeViewRootManager::ViewType::PARTY);
    ASSERT_TRUE(party);
    ASSERT_TRUE(Await([&] { return views->CurrentView() != nullptr; }));
    views->SetView(HomeViewRootManager::ViewType::PARTY);
    ASSERT_TRUE(Await([&] { return views->CurrentView() == party && party->IsMoved; }));
    // The menus and the windows that greet the player would cover the turntable in the picture.
    for (const char* covering : {"HomeRoot", "HudRoot", "DemoRoot", "CommonHudManager"})
        Scenes::FindNode(covering)->SetActive(false);
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({.Offscreen = true}, error);
    ASSERT_TRUE(window) << error;

    // Shows a model alone at a position, or nobody, and waits until the picture has settled.
    const auto shownAlone = [&](const std::string& model, int position) {
        for (int other = 1; other <= 4; ++other)
            party->ClearCharacter(other);
        // As the party tab stands a member: in its own way of idling, and moving.
        const auto isModel = [&](const auto& row) { return row->model_id == model; };
        const auto& rows = MasterDataSystem::Instance()->Character();
        if (const auto row = std::ranges::find_if(rows, isModel); row != rows.end())
        {
            party->SetCharacter(model, position, (*row)->gender() + (*row)->personality(), (*row)->party_personality(),
                                0, (*row)->is_big());
            party->SetCharacterMotion(position);
        }
        EXPECT_TRUE(Await([&] {
            for (int place = 1; place <= 4; ++place)
                if (party->IsCharacterExist(place) != (place == position && !model.empty()))
                    return false;
            return true;
        }));
        support::RunFrames(30);
        return window->Capture(0.25f);
    };

    const Bitmap empty = shownAlone("", 1);
    // The screen that hides the back stands out nowhere: the stage, and a member beside it, look the same without it.
    const Ref<Node> screen = party->GetNode()->FindDescendant("BackScreen");
    ASSERT_TRUE(screen);
    const auto withoutScreen = [&](const std::string& model, int position) {
        screen->SetActive(false);
        const Bitmap shot = shownAlone(model, position);
        screen->SetActive(true);
        return shot;
    };
    EXPECT_LE(Change(withoutScreen("", 1), empty), 4) << "the screen behind the members shows";
    // The member on the face opposite the one in front.
    const int back = 3;
    // The knight's plume points back from his helmet, towards the middle of the turntable.
    for (const char* model : {"pl0007", "pl0003"})
    {
        SCOPED_TRACE(model);
        EXPECT_GT(Change(empty, shownAlone(model, 1)), 24) << "a member in front is not drawn";
        EXPECT_LE(Change(empty, shownAlone(model, back)), 4) << "the member at the back shows";
        // Nor when it moves: its greeting on the tab, and its idling after.
        party->Anchors.at(back - 1)->PlayTopMotion();
        for (int look = 0; look < 12; ++look)
        {
            support::RunFrames(15);
            EXPECT_LE(Change(empty, window->Capture(0.25f)), 4) << "the member at the back shows as it moves";
        }
        // A member beside moves as it stands, so it is measured by the room that it takes.
        for (const int beside : {2, 4})
        {
            const int whole = Covered(empty, withoutScreen(model, beside));
            EXPECT_GE(Covered(empty, shownAlone(model, beside)), whole * 97 / 100) << "a member beside is cut";
        }
    }
}

/// The home's party view with nothing over it, as a finger on the screen meets it.
class HomeViewFocusTest : public HomeStageTest
{
protected:
    void Open()
    {
        Scenes::Load(scene_names::HomeInitialize);
        ASSERT_TRUE(Await([] { return Scenes::FindNode("HomeViews") && Scenes::FindNode("HomeRoot"); }));
        const Ref<HomeViewRootManager> views = Scenes::FindNode("HomeViews")->GetComponent<HomeViewRootManager>();
        View = views->GetView<HomeViewHomeManager>(HomeViewRootManager::ViewType::HOME);
        ASSERT_TRUE(View);
        ASSERT_TRUE(Await([&] { return views->CurrentView() == View && View->IsRunning(); }));
        // The home's flow would fill the view again, and its menus would take the finger.
        for (const char* covering : {"HomeRoot", "HudRoot", "DemoRoot", "CommonHudManager"})
            Scenes::FindNode(covering)->SetActive(false);
        View->clear_NowIndex();
    }

    /// One touch that moves `step` reference units to the right in each of `frames` frames; 0 holds it still.
    static void Swipe(float step, int frames)
    {
        const float pixels = step * static_cast<float>(engine::Screen::Width) / 1080.0f;
        Vec2 at{engine::Screen::Width * 0.5f, engine::Screen::Height * 0.5f};
        // The pointer rests where the finger comes down, so that the touch does not begin with a jump.
        Input::MovePointer(at);
        support::RunFrames(1);
        Input::PressPointer(at);
        support::RunFrames(1);
        for (int frame = 0; frame < frames; ++frame)
        {
            at.x += pixels;
            Input::MovePointer(at);
            support::RunFrames(1);
        }
        Input::ReleasePointer(at);
        support::RunFrames(1);
    }

    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const auto& anchor : View->Anchors)
            shown.push_back(anchor->GetNode()->IsActiveSelf());
        return shown;
    }

    Ref<HomeViewHomeManager> View;
};

// A swipe moves the focus one step however long it lasts, a slow one not at all, and the focus goes round: to the
// right from the whole party to the first member, to the left from the whole party to the last. The members that would
// stand before the camera are hidden while another is in focus.
TEST_F(HomeViewFocusTest, EachSwipeMovesTheFocusOneStepRound)
{
    Open();
    if (HasFatalFailure())
        return;
    struct Swiped
    {
        float Step;
        int Frames;
        int Focus;
        std::vector<bool> Shown;
    };
    const Swiped swipes[] = {
        {10, 30, 0, {true, true, true, true}},  {40, 6, 1, {true, true, true, true}},
        {40, 6, 2, {false, true, false, true}}, {-40, 6, 1, {true, true, true, true}},
        {-40, 6, 0, {true, true, true, true}},  {-40, 6, 4, {false, false, false, true}},
        {40, 6, 0, {true, true, true, true}},
    };
    for (const Swiped& swipe : swipes)
    {
        SCOPED_TRACE(testing::Message() << swipe.Step << " a frame for " << swipe.Frames << " frames");
        Swipe(swipe.Step, swipe.Frames);
        EXPECT_EQ(View->NowIndex(), swipe.Focus);
        EXPECT_EQ(Shown(), swipe.Shown);
    }
}

// A finger held still on the screen keeps sending the camera to the focus, and hides again a member in the way that
// something else showed; a big member in focus is seen from its own, farther place.
TEST_F(HomeViewFocusTest, AFingerHeldStillKeepsTheCameraOnTheFocus)
{
    Open();
    if (HasFatalFailure())
        return;
    View->SetCharacter("pl0007", 3, 0, 0, true);
    Swipe(40, 3);
    Swipe(40, 3);
    Swipe(40, 3);
    ASSERT_EQ(View->NowIndex(), 3);
    support::RunFrames(90);
    const Ref<Node> camera = View->Camera->GetNode();
    EXPECT_LT(Distance(camera->LocalPosition(), View->PositionForBig3), 0.01f);
    EXPECT_GT(Distance(View->PositionFor3, View->PositionForBig3), 1.0f);

    camera->SetLocalPosition(View->PositionForAll);
    View->Anchors.at(0)->GetNode()->SetActive(true);
    Swipe(0, 90);
    EXPECT_EQ(View->NowIndex(), 3);
    EXPECT_FALSE(View->Anchors.at(0)->GetNode()->IsActiveSelf());
    support::RunFrames(90);
    EXPECT_LT(Distance(camera->LocalPosition(), View->PositionForBig3), 0.01f);
}

// The lobby's camera sways slowly round its place and keeps the lobby's model in the middle of the picture while it
// does.
TEST_F(HomeStageTest, TheLobbysCameraSwaysWithItsEyeOnTheModel)
{
    Scenes::Load(scene_names::HomeInitialize);
    ASSERT_TRUE(Await([] { return Scenes::FindNode("HomeViews") != nullptr; }));
    const Ref<HomeViewRootManager> views = Scenes::FindNode("HomeViews")->GetComponent<HomeViewRootManager>();
    ASSERT_TRUE(Await([&] { return views->CurrentView() != nullptr; }));
    const auto lobby = views->GetView<HomeViewManagerBase>(HomeViewRootManager::ViewType::MULTIQUEST_TOP);
    ASSERT_TRUE(lobby);
    views->SetView(HomeViewRootManager::ViewType::MULTIQUEST_TOP);
    ASSERT_TRUE(Await([&] { return views->CurrentView() == lobby && lobby->IsRunning(); }));
    const Ref<Camera> lens = lobby->FadeCamera;
    ASSERT_TRUE(lens);
    // The middle of the model's place, a little above its feet.
    const Vec3 looked = lobby->GetNode()->TransformPoint({0, 0.45f, 0});
    std::vector<Vec3> places;
    for (int look = 0; look < 8; ++look)
    {
        support::RunFrames(30);
        places.push_back(lens->GetNode()->Position());
        const Vec3 seen = lens->WorldToScreenPoint(looked);
        EXPECT_NEAR(seen.x / Ui::Width, 0.5f, 0.03f);
        EXPECT_NEAR(seen.y / Ui::Height, 0.5f, 0.03f);
    }
    float farthest = 0.0f;
    for (const Vec3& place : places)
        farthest = std::max(farthest, Distance(place, places.front()));
    EXPECT_GT(farthest, 0.1f) << "the camera stands still";
    EXPECT_LT(farthest, 1.0f) << "the camera swings wide";
}

// The passers-by cross the home stage one after another, never the same one twice running: the next sets out only
// when the stage is empty or when the one crossing has come nearly across, so that at most two are ever on the way.
TEST_F(HomeStageTest, PassersByCrossTheStageOneAfterAnother)
{
    Scenes::Load(scene_names::HomeInitialize);
    ASSERT_TRUE(Await([] { return Scenes::FindNode("Traffic") != nullptr; }));
    const Ref<HomeStageOm> traffic = Scenes::FindNode("Traffic")->GetComponent<HomeStageOm>();
    ASSERT_TRUE(traffic);
    ASSERT_GE(traffic->GroundOms.size(), 2u);
    const auto onStage = [&] {
        std::vector<size_t> active;
        for (size_t i = 0; i < traffic->GroundOms.size(); ++i)
            if (traffic->GroundOms[i]->GetNode()->IsActiveSelf())
                active.push_back(i);
        return active;
    };

    std::vector<size_t> started;
    std::vector<size_t> before = onStage();
    // Some ten crossings, in steps of a tenth of a second.
    for (int step = 0; step < 2400; ++step)
    {
        support::RunFrames(1, 0.1f);
        const std::vector<size_t> now = onStage();
        ASSERT_LE(now.size(), 2u);
        for (const size_t index : now)
        {
            if (std::ranges::count(before, index))
                continue;
            // Whoever was crossing alone had come nearly across.
            if (before.size() == 1)
                EXPECT_LT(traffic->GroundOms[before.front()]->GetNode()->LocalPosition().z, -54.0f);
            EXPECT_TRUE(before.size() < 2) << "a third set out";
            started.push_back(index);
        }
        before = now;
    }
    ASSERT_GE(started.size(), 5u);
    for (size_t i = 1; i < started.size(); ++i)
        EXPECT_NE(started[i], started[i - 1]) << "the same one crossed twice running";
}

/// A box on the screen, in canvas units from the lower left.
struct Area
{
    Vec2 Min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 Max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return Min.x > Max.x || Min.y > Max.y; }
    void Add(Vec2 min, Vec2 max)
    {
        Min = {std::min(Min.x, min.x), std::min(Min.y, min.y)};
        Max = {std::max(Max.x, max.x), std::max(Max.y, max.y)};
    }
    bool Overlaps(const Area& other) const
    {
        return Min.x < other.Max.x && other.Min.x < Max.x && Min.y < other.Max.y && other.Min.y < Max.y;
    }
    /// How far apart two boxes are: 0 when they touch or overlap.
    float Gap(const Area& other) const
    {
        const float across = std::max({0.0f, other.Min.x - Max.x, Min.x - other.Max.x});
        const float up = std::max({0.0f, other.Min.y - Max.y, Min.y - other.Max.y});
        return std::hypot(across, up);
    }
};

std::ostream& operator<<(std::ostream& out, const Area& area)
{
    return out << "(" << area.Min.x << ", " << area.Min.y << ")-(" << area.Max.x << ", " << area.Max.y << ")";
}

/// Where on the screen the posed models under `root` are drawn.
Area OnScreen(const Camera& lens, const Ref<Node>& root)
{
    Area area;
    std::vector<Mat4> joints;
    for (const Ref<MeshRendererBase>& renderer : root->GetComponentsInChildren<MeshRendererBase>())
    {
        if (!renderer->Mesh)
            continue;
        renderer->GetJointMatrices(joints);
        for (const MeshVertex& vertex : renderer->Mesh->Geometry(40).Vertices)
        {
            const Vec3 seen = lens.WorldToScreenPoint(joints.at(vertex.Joint).TransformPoint(vertex.Position));
            area.Add({seen.x, seen.y}, {seen.x, seen.y});
        }
    }
    return area;
}

/// How far across the screen, from 0 at its left edge to 1 at its right, the posed models under `root` are drawn.
std::pair<float, float> Across(const Camera& lens, const Ref<Node>& root)
{
    const Area area = OnScreen(lens, root);
    return {area.Min.x / Ui::Width, area.Max.x / Ui::Width};
}

// Each model of the defence raid's map, the bosses with their wings too, stands whole on the screen at its place.
TEST_F(HomeStageTest, TheDefenceRaidsEnemiesStandWholeOnItsMap)
{
    Scenes::Load(scene_names::HomeInitialize);
    ASSERT_TRUE(Await([] { return Scenes::FindNode("HomeViews") != nullptr; }));
    const Ref<HomeViewRootManager> views = Scenes::FindNode("HomeViews")->GetComponent<HomeViewRootManager>();
    const Ref<HomeViewDefenceRaidManager> map =
        views->GetView<HomeViewDefenceRaidManager>(HomeViewRootManager::ViewType::DEFENCE_RAID);
    ASSERT_TRUE(map);
    ASSERT_TRUE(Await([&] { return views->CurrentView() != nullptr; }));
    views->SetView(HomeViewRootManager::ViewType::DEFENCE_RAID);
    ASSERT_TRUE(Await([&] { return views->CurrentView() == map; }));
    const Ref<Camera> lens = map->GetNode()->GetComponentInChildren<Camera>();
    ASSERT_TRUE(lens);

    constexpr float Rate = DefenceRaidQuestMenu::MODEL_VIEW_DATA_RATE;
    int looked = 0;
    for (const auto& quest : MasterDataSystem::Instance()->DefenceRaidQuest())
    {
        map->ClearAllEnemy();
        map->SetEnemy(quest->model_id, quest->location, quest->model_scale / Rate,
                      {quest->model_offset_x / Rate, quest->model_offset_y / Rate, quest->model_offset_z / Rate});
        const Ref<Node> root = map->EnemyAnchors.at(quest->location - 1)->EnemyRoot;
        ASSERT_TRUE(Await([&] { return root->GetComponentInChildren<MeshRendererBase>() != nullptr; }))
            << quest->model_id;
        support::RunFrames(10);
        const auto [left, right] = Across(*lens, root);
        EXPECT_GE(left, 0.0f) << quest->name << " (" << quest->model_id << ") runs past the screen's left edge";
        EXPECT_LE(right, 1.0f) << quest->name << " (" << quest->model_id << ") runs past the screen's right edge";
        ++looked;
    }
    EXPECT_GT(looked, 0);
}

// The members on the turntable's two sides stand whole inside the screen with some room to spare, each as it greets
// the player and idles after: a hat brim or a shoulder that touched the frame's edge would look cut.
TEST_F(HomeStageTest, TheMembersBesideTheOneInFrontStandClearOfTheScreensSides)
{
    Scenes::Load(scene_names::HomeInitialize);
    ASSERT_TRUE(Await([] { return Scenes::FindNode("HomeViews") != nullptr; }));
    const Ref<HomeViewRootManager> views = Scenes::FindNode("HomeViews")->GetComponent<HomeViewRootManager>();
    const Ref<HomeViewPartyManager> party = views->GetView<HomeViewPartyManager>(HomeViewRootManager::ViewType::PARTY);
    ASSERT_TRUE(party);
    ASSERT_TRUE(Await([&] { return views->CurrentView() != nullptr; }));
    views->SetView(HomeViewRootManager::ViewType::PARTY);
    ASSERT_TRUE(Await([&] { return views->CurrentView() == party && party->IsMoved; }));
    const Ref<Camera> lens = party->GetNode()->GetComponentInChildren<Camera>();
    ASSERT_TRUE(lens);
    // The camera slides in for the view's entrance.
    support::RunFrames(120);

    // Some twenty units of the 1080 width: a clear gap at every window size.
    constexpr float Room = 0.02f;
    std::set<std::string> looked;
    for (const auto& row : MasterDataSystem::Instance()->Character())
    {
        if (!looked.insert(row->model_id).second)
            continue;
        for (const int beside : {2, 4})
        {
            for (int place = 1; place <= 4; ++place)
                party->ClearCharacter(place);
            party->SetCharacter(row->model_id, beside, row->gender() + row->personality(), row->party_personality(), 0,
                                row->is_big());
            party->SetCharacterMotion(beside);
            const Ref<Node> root = party->Anchors.at(beside - 1)->GetNode();
            ASSERT_TRUE(Await([&] { return root->GetComponentInChildren<MeshRendererBase>() != nullptr; }))
                << row->model_id;
            float left = 1.0f;
            float right = 0.0f;
            for (int look = 0; look < 16; ++look)
            {
                support::RunFrames(6);
                const auto [from, to] = Across(*lens, root);
                left = std::min(left, from);
                right = std::max(right, to);
            }
            EXPECT_GE(left, Room) << row->model_id << " at place " << beside << " reaches the screen's left edge, at "
                                  << left;
            EXPECT_LE(right, 1.0f - Room)
                << row->model_id << " at place " << beside << " reaches the screen's right edge, at " << right;
        }
    }
    EXPECT_GT(looked.size(), 4u);
}

/// The defence raid's menu, opened as the quest list opens it after a quest that called up the player's own boss.
class DefenceRaidMapTest : public HomeStageTest
{
protected:
    // The raid's quests call up bosses only while its week's fights are open.
    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameClock = support::MidWeek;
        HomeStageTest::SetUp();
    }

    void OpenTheMapWithABoss()
    {
        Event = MasterDataSystem::Instance()->DefenceRaidDefenceRaid().front();
        const auto start = PacketSystem::Instance()->CreatePacket<PacketObjectDefenceRaidQuestStart>();
        start->SendData->quest_id = MasterDataSystem::Instance()->DefenceRaidQuest().front()->id;
        start->SendData->party_number = 1;
        start->Send();
        ASSERT_TRUE(Await([&] { return start->IsDone(); }));
        ASSERT_TRUE(start->IsSuccess) << start->ErrorCode;
        const auto finish = PacketSystem::Instance()->CreatePacket<PacketObjectDefenceRaidQuestFinish>();
        finish->SendData->quest_id = start->SendData->quest_id;
        finish->Send();
        ASSERT_TRUE(Await([&] { return finish->IsDone(); }));
        ASSERT_TRUE(finish->ReceiveData->is_emergence) << "the first quest called up no boss";

        Scenes::Load(scene_names::HomeInitialize);
        ASSERT_TRUE(Await([] { return Scenes::FindNode("HomeViews") && Scenes::FindNode("HomeRoot"); }));
        Views = Scenes::FindNode("HomeViews")->GetComponent<HomeViewRootManager>();
        const Ref<HomeRootResources> resources = Scenes::FindNode("HomeRoot")->GetComponent<HomeRootResources>();
        ASSERT_TRUE(
            Await([&] { return Views->CurrentView() != nullptr && !AssetBundleSystem::Instance()->IsLoading(); }));
        Menu = resources->DefenceRaidQuestMenu();
        ASSERT_TRUE(Menu);
        Map = Views->GetView<HomeViewDefenceRaidManager>(HomeViewRootManager::ViewType::DEFENCE_RAID);
        Menu->RequestStart(Event->world_id, nullptr, resources, Views, false, DEFINES::UNINITIALIZE_BEFORE_RANK);
        ASSERT_TRUE(Await([&] { return Views->CurrentView() == Map; }));
        Boss = UserDataSystem::Instance()->GetMyDefenceRaidBoss(Event->id);
        ASSERT_TRUE(Boss) << "the menu shows no boss of the player's own";
        Lens = Map->GetNode()->GetComponentInChildren<Camera>();
        ASSERT_TRUE(Lens);
    }

    /// The model at a place of the map, once it has come.
    Ref<Node> FoeAt(int location)
    {
        const Ref<Node> root = Map->EnemyAnchors.at(location - 1)->EnemyRoot;
        return Await([&] { return root->GetComponentInChildren<MeshRendererBase>() != nullptr; }) ? root : nullptr;
    }

    Shared<MasterDataDefenceRaidDefenceRaidRow> Event;
    Ref<HomeViewRootManager> Views;
    Ref<DefenceRaidQuestMenu> Menu;
    Ref<HomeViewDefenceRaidManager> Map;
    Ref<Camera> Lens;
    Shared<UserDataDefenceRaidBoss> Boss;
};

// The raid's own menu stands the boss that a quest has called up whole on its map, with the place and size that its
// quest gives it.
TEST_F(DefenceRaidMapTest, TheMenuStandsTheBossItCalledUpWholeOnTheMap)
{
    OpenTheMapWithABoss();
    if (HasFatalFailure())
        return;
    const auto quest = MasterDataSystem::Instance()->DefenceRaidQuestData().GetData(Boss->quest_id);
    const Ref<Node> root = FoeAt(quest->location);
    ASSERT_TRUE(root) << quest->model_id;
    support::RunFrames(10);
    const auto [left, right] = Across(*Lens, root);
    EXPECT_GE(left, 0.0f) << quest->name << " (" << quest->model_id << ") runs past the screen's left edge";
    EXPECT_LE(right, 1.0f) << quest->name << " (" << quest->model_id << ") runs past the screen's right edge";
}

// The fighters' page of the player's own boss opens from its panel. When the server refuses a later list (here it is
// asked of an event that the server does not hold), the page is not opened on the fighters of the boss seen before:
// the player is told.
TEST_F(DefenceRaidMapTest, ARefusedFighterListOpensNoPageOnTheBossSeenBefore)
{
    OpenTheMapWithABoss();
    if (HasFatalFailure())
        return;
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    const Ref<CanvasGroupManager> page = Menu->CanvasOf(DefenceRaidQuestMenu::CanvasType::BOSS_ENTRY);
    Menu->TopBossHpFrame->OnBossEntry();
    ASSERT_TRUE(Await([&] { return page->IsRunning(); }));
    Menu->OnBossEntryClose();
    ASSERT_TRUE(Await([&] { return !page->IsBusy(); }));

    const support::ExpectedLog refused("/api/defence_raid/boss_entry_list is failed");
    Menu->_DefenceRaidId = Event->id + 1;
    Menu->TopBossHpFrame->OnBossEntry();
    ASSERT_TRUE(Await([&] { return (dialog->IsBusy() && !dialog->IsTransition()) || page->IsStartingOrRunning(); }));
    EXPECT_FALSE(page->IsStartingOrRunning());
    ASSERT_TRUE(dialog->IsBusy());
    EXPECT_EQ(dialog->MessageText->GetText(), "参加者を取得できませんでした。");
    EXPECT_EQ(dialog->TitleText->GetText(), "参加者");
    dialog->OkButton->OnClick.Raise();
    ASSERT_TRUE(Await([&] { return !dialog->IsBusy(); }));
    EXPECT_FALSE(page->IsStartingOrRunning());
    EXPECT_EQ(refused.Count(), 1);
}

/// What the node and everything under it draw.
Area DrawnUnder(const Node& node)
{
    Area area;
    for (const Ref<UiRect>& part : node.GetComponentsInChildren<UiRect>())
    {
        const Ui::ShownBox box = Ui::VisibleBoxOf(*part->GetNode());
        if (box.Min.x < box.Max.x && box.Min.y < box.Max.y)
            area.Add(box.Min, box.Max);
    }
    return area;
}

/// What a quest button of the map draws: its face, and the badge, item or rescue-request button that it shows.
Area Drawn(const DefenceRaidQuestStatus& button)
{
    return DrawnUnder(*button.GetNode());
}

// On the map each quest button stands clear of every foe, just above or below its own and nearer to it than to any
// other, so that a player sees which button belongs to which foe: with either boss, and with the boss's first-fight
// badge or its rescue-request button showing.
TEST_F(DefenceRaidMapTest, EachButtonStandsClearBesideItsOwnFoe)
{
    OpenTheMapWithABoss();
    if (HasFatalFailure())
        return;
    constexpr float Rate = DefenceRaidQuestMenu::MODEL_VIEW_DATA_RATE;
    // A button farther than this from its foe no longer reads as its own.
    constexpr float Near = 60;
    const auto& quests = MasterDataSystem::Instance()->DefenceRaidQuestData();
    const auto bossQuest = quests.GetData(Boss->quest_id);
    int looked = 0;
    for (const auto& other : MasterDataSystem::Instance()->DefenceRaidQuest())
    {
        if (!other->is_boss || other->location != bossQuest->location)
            continue;
        // The boss that comes later stands where the first one stood, as the menu stands it.
        Map->ClearEnemy(other->location);
        Map->SetEnemy(other->model_id, other->location, other->model_scale / Rate,
                      {other->model_offset_x / Rate, other->model_offset_y / Rate, other->model_offset_z / Rate});
        for (const bool fought : {false, true})
        {
            SCOPED_TRACE(other->name + (fought ? ", fought" : ", not fought yet"));
            Ref<DefenceRaidQuestStatus> bossButton;
            std::vector<std::pair<Ref<DefenceRaidQuestStatus>, int>> buttons;
            for (const auto& button : Menu->TopQuestButtonRoot->GetComponentsInChildren<DefenceRaidQuestStatus>())
            {
                if (button->_IsBoss())
                {
                    const Vec2 at = Menu->TopQuestButtonPositions.at(static_cast<size_t>(other->location));
                    button->SetBossStatus(other->id, Boss->id, fought, false, at.x, at.y, nullptr, nullptr);
                    bossButton = button;
                }
                buttons.emplace_back(button, quests.GetData(button->_QuestId)->location);
            }
            ASSERT_TRUE(bossButton);
            ASSERT_EQ(bossButton->BossFirstAttackFrame->IsActiveSelf(), !fought);
            ASSERT_EQ(bossButton->RescueRequest->IsActiveSelf(), fought);
            if (!fought)
            {
                // The badge sits on the button's frame, a few units into its face at most: any lower and it cuts off
                // the top of the difficulty number.
                const Ref<Node> face = bossButton->GetNode()->FindDescendant("DefenceQuest");
                ASSERT_TRUE(face);
                const float badge = Ui::VisibleBoxOf(*bossButton->BossFirstAttackFrame).Min.y;
                const float top = Ui::VisibleBoxOf(*face).Max.y;
                EXPECT_GE(badge, top - 10) << "the badge reaches " << top - badge << " units into the button";
            }

            // The foes idle, so each is measured over a few of its poses.
            std::map<int, Area> foes;
            for (int look = 0; look < 8; ++look)
            {
                support::RunFrames(12);
                for (const auto& [button, location] : buttons)
                {
                    const Ref<Node> root = FoeAt(location);
                    ASSERT_TRUE(root) << location;
                    const Area seen = OnScreen(*Lens, root);
                    foes[location].Add(seen.Min, seen.Max);
                }
            }
            for (const auto& [button, location] : buttons)
            {
                const Area drawn = Drawn(*button);
                ASSERT_FALSE(drawn.IsEmpty()) << "the button at place " << location << " is not drawn";
                for (const auto& [place, foe] : foes)
                {
                    EXPECT_FALSE(drawn.Overlaps(foe)) << "the button at place " << location << " " << drawn
                                                      << " lies over the foe at place " << place << " " << foe;
                    if (place != location)
                        EXPECT_LT(drawn.Gap(foes[location]), drawn.Gap(foe))
                            << "the button at place " << location << " lies nearer the foe at place " << place;
                }
                EXPECT_LE(drawn.Gap(foes[location]), Near) << "the button at place " << location << " " << drawn
                                                           << " stands away from its foe " << foes[location];
            }
        }
        ++looked;
    }
    EXPECT_GT(looked, 0);
}

// The item that a quest shows stands on its button's frame as the boss's badge does, a few units into the face at
// most, where it would cover the picture's art; and within the button's sides, beside which the next place's button
// stands.
TEST_F(DefenceRaidMapTest, AQuestsItemStandsOnItsButtonsFrame)
{
    OpenTheMapWithABoss();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Await(
        [&] { return Menu->CanvasOf(DefenceRaidQuestMenu::CanvasType::TOP)->IsRunning() && !Menu->IsTransition(); }));
    support::RunFrames(10);
    int shown = 0;
    for (const auto& button : Menu->TopQuestButtonRoot->GetComponentsInChildren<DefenceRaidQuestStatus>())
    {
        if (!button->ViewItem || !button->ViewItem->GetNode()->IsActiveSelf())
            continue;
        const auto quest = MasterDataSystem::Instance()->DefenceRaidQuestData().GetData(button->_QuestId);
        SCOPED_TRACE(quest->name);
        const Ref<Node> face = button->GetNode()->FindDescendant("DefenceQuest");
        ASSERT_TRUE(face);
        const Ui::ShownBox frame = Ui::VisibleBoxOf(*face);
        const Area item = DrawnUnder(*button->ViewItem->GetNode());
        ASSERT_FALSE(item.IsEmpty()) << "the item is not drawn";
        EXPECT_GE(item.Min.y, frame.Max.y - 10)
            << "the item reaches " << frame.Max.y - item.Min.y << " units into the button's face";
        EXPECT_GE(item.Min.x, frame.Min.x) << "the item reaches past the button's left side";
        EXPECT_LE(item.Max.x, frame.Max.x) << "the item reaches past the button's right side";
        ++shown;
    }
    EXPECT_GT(shown, 0) << "no quest of the map shows an item";
}
} // namespace home_stage_test
