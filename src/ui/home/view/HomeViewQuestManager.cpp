/*
 * Runs the quest map: the stage of a world, its points and lines, the character standing on a
 * point and the camera that goes there. Positions and icons come from master data rows, which are
 * reached through the player's own area records. Call SetStage before sending the camera anywhere,
 * since it loads the map's offset and limits. The reveal of a point and the drawing of a line run
 * over several frames, so nodes can disappear while they wait.
 */
#include "ui/home/view/HomeViewQuestManager.h"

#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/home/view/map/AreaMapController.h"
#include "ui/home/view/map/HomeDragCamera.h"
#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "userdata/boxes/UserDataWorldChunk.h"

REFLECT(HomeViewQuestManager, HomeViewManagerBase,
        FIELDS(Anchor, AreaMapController, PointManager, DragCamera, _ParticlePointOpen1, _ParticlePointOpen2,
               WhiteOutMaterial));

namespace home_view_quest_manager
{
Shared<UserDataArea> PlayersArea(int worldId, int areaId)
{
    return UserDataSystem::Instance()->GetStoryWorldChunkData()->GetArea(worldId, areaId);
}

Shared<MasterDataQuestAreaRow> AreaRow(int worldId, int areaId)
{
    // The row's key is the Id in the player's record, so this needs that record and not just the
    // master data.
    return MasterDataSystem::Instance()->QuestAreaData().GetData(PlayersArea(worldId, areaId)->Id);
}
} // namespace home_view_quest_manager

void HomeViewQuestManager::Initialize(Ref<HomePointHolder> pointHolder)
{
    ClearCharacter();
    PointManager->SetupAsQuest(pointHolder);
    PointManager->ClearPoint();
}

void HomeViewQuestManager::SetCharacter(const std::string& modelId, int personality)
{
    // The character walks, with no startup action, no home scale and the ordinary size.
    Anchor->SetCharacter(modelId, personality, true, 0, false, false);
}

void HomeViewQuestManager::ClearCharacter()
{
    Anchor->ClearCharacter();
}

void HomeViewQuestManager::SetStage(int worldId)
{
    // Stages count from 0: an `identity_id` of 3 selects stage 2.
    AreaMapController->SetStage(MasterDataSystem::Instance()->QuestWorldData().GetData(worldId)->identity_id - 1);
    // Read this only after the stage is set, or the camera would get the previous map's offset,
    // size and limits.
    const Ref<HomeViewMapSetting> map = AreaMapController->CurrentMapController();
    DefaultCameraOffset = map->DefaultCameraOffset;
    DragCamera->GetComponent<engine::Camera>()->OrthographicSize = map->CameraOrthSize;
    DragCamera->MoveRectMin = map->CameraMoveRectMin;
    DragCamera->MoveRectMax = map->CameraMoveRectMax;
}

Vec2 HomeViewQuestManager::GetPointPosition(int worldId, int areaId) const
{
    return home_view_quest_manager::AreaRow(worldId, areaId)->PointPosition();
}

Ref<HomePoint> HomeViewQuestManager::SetPoint(int worldId, int areaId)
{
    using namespace home_view_quest_manager;
    // A view that animates its own entrance holds back the area that is still to be won.
    const bool isHeldBack = !PlayersArea(worldId, areaId)->is_clear && GetComponent<engine::Animator>();
    const Shared<MasterDataQuestAreaRow> area = AreaRow(worldId, areaId);
    return PointManager->AddPoint(worldId, areaId, area->PointPosition(), area->icon_index, isHeldBack ? 1.0f : 0.0f,
                                  "");
}

Ref<engine::Node> HomeViewQuestManager::_PlayAt(const Shared<engine::Template>& effect, Ref<engine::Node> point)
{
    // The effect becomes a sibling of the point, so it plays while the point is hidden and doesn't
    // grow with it.
    const Ref<engine::Node> playing = engine::Instantiate(effect, point->Parent());
    playing->SetPosition(point->Position());
    return playing;
}

// Reveals a point in about three seconds. It stays hidden for 1.333 seconds under the first
// effect, then grows from a tenth of its size in 0.2 seconds as the second starts. A copy in
// WhiteOutMaterial lies over it and fades during the last 1.5 seconds.
engine::Task HomeViewQuestManager::SetPointAsync(int worldId, int areaId)
{
    constexpr float GatherSeconds = 1.333f;
    constexpr float EffectSeconds = 3.0f;
    constexpr float GrowSeconds = 0.2f;
    constexpr float FlashSeconds = 1.5f;
    constexpr float StartSize = 0.1f;

    AudioSystem::Instance()->Play("system_areaclear_new");
    const Ref<engine::Node> point = SetPoint(worldId, areaId)->GetNode();
    point->SetActive(false);

    const Ref<engine::Node> copy = engine::Instantiate(point, nullptr);
    // As a child, the copy appears and grows along with the point.
    copy->SetParent(point, false);
    copy->SetLocalPosition(Vec3::Zero);
    // The copy lies exactly over the point, whose own collider should be the one that is hit.
    copy->GetComponent<engine::Collider>()->SetEnabled(false);
    // Copied from a hidden node, it is hidden itself; once switched on, it still waits for its
    // parent to show.
    copy->SetActive(true);
    const Ref<engine::SpriteRenderer> flash = copy->GetComponentInChildren<engine::SpriteRenderer>(true);
    flash->SetMaterial(WhiteOutMaterial);

    // This effect lives 4.333 seconds and so overlaps the second. Its removal is arranged now,
    // which covers an early return below.
    _PlayAt(_ParticlePointOpen1, point)->DestroyAfter(GatherSeconds + EffectSeconds);
    co_await engine::Seconds(GatherSeconds);
    // The point may have been removed during the wait, and its copy with it.
    if (!point)
        co_return;
    _PlayAt(_ParticlePointOpen2, point)->DestroyAfter(EffectSeconds);

    point->SetActive(true);
    // The full size is read before the loop shrinks the point, so each step scales from the same
    // value.
    const Vec3 size = point->LocalScale();
    // The wait is the loop's last step, so the point is checked again after each frame before it
    // is touched.
    for (float timer = 0.0f; point && timer < GrowSeconds; co_await engine::NextFrame())
    {
        timer += engine::Time::Delta();
        point->SetLocalScale(engine::Lerp(size * StartSize, size, timer / GrowSeconds));
    }
    for (float timer = 0.0f; flash && timer < FlashSeconds; co_await engine::NextFrame())
    {
        timer += engine::Time::Delta();
        flash->Color = engine::Color::White.WithAlpha(1.0f - timer / FlashSeconds);
    }
    // The copy has faded out by now and would otherwise stay on the point.
    if (copy)
        copy->Destroy();
}

engine::Task HomeViewQuestManager::SetLineAsync(Vec2 pointPosition, Vec2 pointPositionPre)
{
    // This only gives the camera a goal, so it can travel while the line is being added.
    _SendCameraTo(pointPosition);
    co_await PointManager->AddLineAsync(pointPosition, pointPositionPre);
}

void HomeViewQuestManager::SetAnchor(int worldId, int areaId)
{
    const Vec2 point = GetPointPosition(worldId, areaId);
    Anchor->SetTransform(Vec3(point), Quat::Euler(0.0f, -180.0f, 0.0f));
    _SendCameraTo(point);
}

void HomeViewQuestManager::_SendCameraTo(Vec2 point)
{
    // The offset is the current map's, so the same point can be framed differently from map to
    // map.
    DragCamera->SetGoalPosition(DefaultCameraOffset + Vec3(point, DragCamera->GetNode()->LocalPosition().z));
}
