/*
 * Moves a pickup from the world of the main camera into that of a separate collector camera, at
 * the same place on the screen, and flies it to the treasure counter. A request fixes the start,
 * end and duration and queues the flight. The frame update then advances the queued flights, and
 * each arrival plays its effect and sound, raises its count in the HUD's game context and removes
 * the node.
 */
#include "ui/battle/hud/BattleSubHudCollector.h"

#include "battle/framework/GameMain.h"
#include "battle/object/drop/Collectibles.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"

#include <algorithm>

REFLECT(BattleSubHudCollector, engine::Component, FIELDS(Root, CollectorCamera, CollectTime));
REFLECT(BattleSubHudManager, engine::Component, FIELDS(CollectorPrefab));

namespace battle_sub_hud_collector
{
/// An orb lands this far below the counter.
constexpr float OrbDrop = 180.0f;

/// The counts, in the order of COLLECT_TYPE from TREASURE_COPPER on.
constexpr int BattleHudGameContext::* Counts[] = {
    &BattleHudGameContext::EarnTreasureCopper,   &BattleHudGameContext::EarnTreasureSilver,
    &BattleHudGameContext::EarnTreasureGold,     &BattleHudGameContext::EarnTreasureRainbow,
    &BattleHudGameContext::EarnSecretNoteCopper, &BattleHudGameContext::EarnSecretNoteSilver,
    &BattleHudGameContext::EarnSecretNoteGold,   &BattleHudGameContext::EarnSecretNoteRainbow,
};

// Goes through the whole subtree, because setting a node's layer here does not by itself reach its
// children.
void SetLayer(const Ref<engine::Node>& node, int layer)
{
    node->Layer = layer;
    for (const Ref<engine::Node>& child : node->Children())
        SetLayer(child, layer);
}
} // namespace battle_sub_hud_collector

void BattleSubHudCollector::RequestCollect(Ref<engine::Node> collectGameObject, COLLECT_TYPE collectType)
{
    using namespace battle_sub_hud_collector;
    using engine::Ui;
    // Viewport points are the same for every camera, whatever resolution it draws at.
    const Ref<engine::Camera> mainCamera = engine::Camera::Main();
    const Ref<engine::Camera> seenBy = mainCamera ? mainCamera : CollectorCamera;
    // From the world to the viewport of the camera that sees the pickup, then back to the world
    // through the collector's camera. Without a main camera both are the same camera and the point
    // stays put.
    const Vec3 start =
        CollectorCamera->ViewportToWorldPoint(seenBy->WorldToViewportPoint(collectGameObject->Position()));

    // The icon's position counts from the middle of the top edge; the added vector makes it count
    // from the lower left, as the division into viewport shares below needs.
    Vec2 target = BattleHudManager::Instance()->TopMenu->GetTresureIconPos() + Vec2{Ui::Width / 2.0f, Ui::Height};
    if (collectGameObject->GetComponent<Om0300>())
        target.y -= OrbDrop;
    const Vec3 end = CollectorCamera->ViewportToWorldPoint({target.x / Ui::Width, target.y / Ui::Height, 0.0f});

    collectGameObject->SetParent(Root, true);
    SetLayer(collectGameObject, Root->Layer);
    // Keeps the apparent size across the change of camera: with orthographic sizes of 5 here and
    // 10 there, the pickup starts at scale 0.5.
    const Vec3 startSize = Vec3::One * (CollectorCamera->OrthographicSize / seenBy->OrthographicSize);
    _Collects.push_back(
        {collectGameObject, engine::Random::Range(CollectTime.x, CollectTime.y), start, startSize, end, collectType});
}

void BattleSubHudCollector::OnFrame()
{
    if (const Ref<engine::Camera> mainCamera = engine::Camera::Main())
    {
        CollectorCamera->GetNode()->SetRotation(mainCamera->GetNode()->Rotation());
        CollectorCamera->OrthographicSize = mainCamera->OrthographicSize;
    }
    // Runs backwards, so that erasing an entry shifts just those already handled.
    for (auto i = std::ssize(_Collects) - 1; i >= 0; --i)
    {
        _Collects[i].Move();
        if (!_Collects[i].IsEnd())
            continue;
        // A copy, since the erase would invalidate a reference; the effects and the count still
        // need the entry.
        const CollectObject arrived = _Collects[i];
        _Collects.erase(_Collects.begin() + i);

        const Ref<SubEffectSystem> effects = SubEffectSystem::Instance();
        if (effects && arrived.IsCoin())
            effects->CallCoinGetEffect();
        else if (effects && arrived.IsTreasure())
            effects->CallTreasureGetEffect();
        arrived.Destroy();
        hud::Play("bsystem_drop_banish");
    }
}

bool BattleSubHudCollector::CollectObject::IsCoin() const
{
    return CollectGameObject && CollectGameObject->GetComponent<Om0101>();
}

bool BattleSubHudCollector::CollectObject::IsTreasure() const
{
    return CollectGameObject &&
           (CollectGameObject->GetComponent<Om0201>() || CollectGameObject->GetComponent<Om0203>());
}

void BattleSubHudCollector::CollectObject::Move()
{
    // Runs on before the node is checked, so that a flight whose node is gone still ends and is
    // counted.
    Timer = std::min(CollectTime, Timer + engine::Time::Delta());
    if (!CollectGameObject)
        return;
    // The test for the end also avoids 0 / 0 for a flight of no length. Squaring makes the flight
    // speed up: at half the time a quarter of the way is done.
    const float rate = IsEnd() ? 1.0f : Timer / CollectTime;
    CollectGameObject->SetPosition(engine::Lerp(StartPosition, EndPosition, rate * rate));
    CollectGameObject->SetLocalScale(engine::Lerp(StartSize, EndSize, rate * rate));
}

void BattleSubHudCollector::CollectObject::Destroy() const
{
    // NONE has no count and would give index -1; TREASURE_COPPER, with the value 1, takes entry 0.
    if (CollectType != COLLECT_TYPE::NONE)
        ++((*GameMain::Instance()->BattleHudGameContext).*
           battle_sub_hud_collector::Counts[static_cast<int>(CollectType) - 1]);
    BattleHudManager::Instance()->TopMenu->StartEarnTreasureAnimation();
    if (CollectGameObject)
        CollectGameObject->Destroy();
}
