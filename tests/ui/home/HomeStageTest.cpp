#include "app/SceneNames.h"
#include "core/Defines.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scenes.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/HomeViewDefenceRaidManager.h"
#include "ui/home/view/HomeViewPartyManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "userdata/boxes/UserDataDefenceRaid.h"

#include <gtest/gtest.h>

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

/// How far across the screen, from 0 at its left edge to 1 at its right, the posed models under `root` are drawn.
std::pair<float, float> Across(const Camera& lens, const Ref<Node>& root)
{
    float left = 1, right = 0;
    std::vector<Mat4> joints;
    for (const Ref<MeshRendererBase>& renderer : root->GetComponentsInChildren<MeshRendererBase>())
    {
        if (!renderer->Mesh)
            continue;
        renderer->GetJointMatrices(joints);
        for (const MeshVertex& vertex : renderer->Mesh->Geometry(40).Vertices)
        {
            const float across = lens.WorldToViewportPoint(joints.at(vertex.Joint).TransformPoint(vertex.Position)).x;
            left = std::min(left, across);
            right = std::max(right, across);
        }
    }
    return {left, right};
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

// The raid's own menu, opened as the quest list opens it, stands the boss that a quest has called up whole on its map,
// with the place and size that its quest gives it.
TEST_F(HomeStageTest, TheDefenceRaidMenuStandsTheBossItCalledUpWholeOnTheMap)
{
    const auto world = MasterDataSystem::Instance()->DefenceRaidDefenceRaid().front();
    const auto start = PacketSystem::Instance()->CreatePacket<PacketObjectDefenceRaidQuestStart>();
    start->SendData->quest_id = MasterDataSystem::Instance()->DefenceRaidQuest().front()->id;
    start->SendData->party_number = 1;
    start->Send();
    ASSERT_TRUE(Await([&] { return start->IsDone(); }));
    // The last day of each week's raid is left for its rewards, and its quests do not start.
    if (start->ErrorCode == "EVT001")
        GTEST_SKIP() << "the raid's quests are closed today, while its rewards are handed out";
    ASSERT_TRUE(start->IsSuccess) << start->ErrorCode;
    const auto finish = PacketSystem::Instance()->CreatePacket<PacketObjectDefenceRaidQuestFinish>();
    finish->SendData->quest_id = start->SendData->quest_id;
    finish->Send();
    ASSERT_TRUE(Await([&] { return finish->IsDone(); }));
    ASSERT_TRUE(finish->ReceiveData->is_emergence) << "the first quest called up no boss";

    Scenes::Load(scene_names::HomeInitialize);
    ASSERT_TRUE(Await([] { return Scenes::FindNode("HomeViews") && Scenes::FindNode("HomeRoot"); }));
    const Ref<HomeViewRootManager> views = Scenes::FindNode("HomeViews")->GetComponent<HomeViewRootManager>();
    const Ref<HomeRootResources> resources = Scenes::FindNode("HomeRoot")->GetComponent<HomeRootResources>();
    ASSERT_TRUE(Await([&] { return views->CurrentView() != nullptr && !AssetBundleSystem::Instance()->IsLoading(); }));
    const Ref<DefenceRaidQuestMenu> menu = resources->DefenceRaidQuestMenu();
    ASSERT_TRUE(menu);
    const Ref<HomeViewDefenceRaidManager> map =
        views->GetView<HomeViewDefenceRaidManager>(HomeViewRootManager::ViewType::DEFENCE_RAID);
    menu->RequestStart(world->world_id, nullptr, resources, views, false, DEFINES::UNINITIALIZE_BEFORE_RANK);
    ASSERT_TRUE(Await([&] { return views->CurrentView() == map; }));

    const auto boss = UserDataSystem::Instance()->GetMyDefenceRaidBoss(world->id);
    ASSERT_TRUE(boss) << "the menu shows no boss of the player's own";
    const auto quest = MasterDataSystem::Instance()->DefenceRaidQuestData().GetData(boss->quest_id);
    const Ref<Node> root = map->EnemyAnchors.at(quest->location - 1)->EnemyRoot;
    ASSERT_TRUE(Await([&] { return root->GetComponentInChildren<MeshRendererBase>() != nullptr; })) << quest->model_id;
    support::RunFrames(10);
    const auto [left, right] = Across(*map->GetNode()->GetComponentInChildren<Camera>(), root);
    EXPECT_GE(left, 0.0f) << quest->name << " (" << quest->model_id << ") runs past the screen's left edge";
    EXPECT_LE(right, 1.0f) << quest->name << " (" << quest->model_id << ") runs past the screen's right edge";
}
} // namespace home_stage_test
