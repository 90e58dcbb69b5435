/*
 * Runs the battle's frame loop and winds it down over several frames. While Rno is MOVE, each
 * frame goes to GameMain through Move and then MoveAfter. BattleEnd merely sets a flag; MoveAfter
 * sees it, stops everything, waits for the effects to finish, unloads them and loads the next
 * scene a frame later.
 */
#include "battle/stage/BattleRootManager.h"

#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/platform/Device.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"

REFLECT(BattleRootManager, engine::Component,
        FIELDS(IsTutorial, TutorialNo, NextScene, NextSceneSuddenMultiHost, NextSceneSuddenMultiGuest, StageCtrlFsm),
        OPTIONAL_FIELDS(TutorialController));

// Without a root the node is created with no parent.
Ref<engine::Node> BattleRootManager::CreateChild(const std::string& name)
{
    return engine::Node::Create(name, Instance() ? Instance()->GetNode() : nullptr);
}

void BattleRootManager::Init()
{
    constexpr int PlatformFrameRate = -1;
    // On a 60 Hz screen this gives 30 frames a second.
    constexpr int EverySecondBlank = 2;
    Rno = RNO::INIT;
    engine::Application::TargetFrameRate = PlatformFrameRate;
    engine::Application::VSyncCount = EverySecondBlank;
    GetNode()->AddComponent<GameMain>()->Init();
}

void BattleRootManager::Move()
{
    if (Rno == RNO::MOVE)
        GameMain::Instance()->Move();
}

void BattleRootManager::MoveAfter()
{
    switch (Rno)
    {
    // GameMain gets no Move call until this switch has been made.
    case RNO::INIT: Rno = RNO::MOVE; break;
    case RNO::MOVE:
        GameMain::Instance()->MoveAfter();
        // Tested after GameMain has finished its frame, so the last frame is complete.
        if (IsEnd)
            ShutDownBattle();
        break;
    case RNO::END1:
        // Effects may take some frames to go, and unloading waits until none is left.
        if (VfxSystem::Instance()->VfxCount() != 0)
            break;
        Rno = RNO::END2;
        VfxSystem::Instance()->UnloadVfxAll();
        break;
    case RNO::END2:
        // Set before loading so that later frames cannot request the scene again.
        Rno = RNO::END3;
        engine::Scenes::Load(ChooseNextScene());
        break;
    case RNO::END3: break;
    }
}

void BattleRootManager::ShutDownBattle()
{
    // Leaving MOVE keeps the next frame from calling GameMain after its Final.
    Rno = RNO::END1;
    GameMain::Instance()->Final();
    AudioSystem::Instance()->StopAll();
    VfxSystem::Instance()->StopForceAll();
}

const std::string& BattleRootManager::ChooseNextScene() const
{
    const Ref<BattleContext> context = BattleContext::Instance();
    if (!context || !context->IsSuddenMulti)
        return NextScene;
    return context->IsSuddenMultiHost ? NextSceneSuddenMultiHost : NextSceneSuddenMultiGuest;
}

void BattleRootManager::Final()
{
    // Each singleton is checked because it may already be gone when the scene is torn down.
    if (const Ref<CommonHudManager> common = CommonHudManager::Instance(); common && common->CharacterStatusMenu())
        common->CharacterStatusMenu()->RequestEnd();
    if (const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance())
        bundles->UnloadAll();
}

void BattleRootManager::OnDestroyed()
{
    Final();
    Singleton::OnDestroyed();
}
