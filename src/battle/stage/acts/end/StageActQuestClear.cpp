/*
 * Runs two chains of steps side by side on each Move: DemoRno leads through the win poses or the
 * retreat, and Rno through the result menu, the fade and the exit. They meet in DemoEnd, which the
 * presentation sets and the results wait for. The first presentation step, CloseBattle, sends the
 * report, and whether a request came back helps decide if there are results to show. Tutorials and
 * sudden multi battles take a shorter path without results. Final puts the win camera away and
 * ends the battle as well.
 */
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "battle/stage/acts/end/BattleReport.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/drop/RewardLayer.h"
#include "core/audio/AudioSystem.h"
#include "core/touch/TouchSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Renderer.h"
#include "net/api/PacketObject.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/result/BattleResultMenu.h"
#include "ui/framework/overlays/NowLoading.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <algorithm>
#include <numeric>

/// Ends a quest: reports it, shows the win poses or the retreat, and leaves the battle.
class StageActQuestClear : public StageActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    enum class DEMO_RNO
    {
        INIT,
        INIT2,
        INIT3,
        QUEST_CLEAR_CHAR_DEMO,
        QUEST_CLEAR_UI_DEMO,
        QUEST_RETREAT_UI_DEMO,
        QUEST_CLEAR_UI_DEMO_END,
        END
    };
    enum class RNO
    {
        INIT,
        RESULT_MENU,
        END2,
        END3,
        TUTORIAL_INIT,
        TUTORIAL_MOVE
    };

    // In frames of the wall clock, whatever the battle's speed.
    static constexpr float CurtainFrames = 5;
    static constexpr float PoseFrames = 60;
    static constexpr float TitleFrames = 60;
    static constexpr float LingerFrames = 300;
    static constexpr float RetreatFrames = 120;

    static constexpr float PauseAfterResults = 20;
    static constexpr float PauseWithoutResults = 60;
    static constexpr float SecondsAwake = 20;

    // After a lost arena battle the opponents take the poses, the spots and the voice in place of
    // the party.
    static const PlayerList& Winners() { return IsArenaLost() ? Game().Npcs : Game().Players; }
    void AssignWinSpots();
    static void RemoveDisplays();
    static void NoteWhoStayed();

    void StepPresentation();
    void Enter(DEMO_RNO step, float frames);
    void CloseBattle();
    static void MoveToWinCamera(PlayerBase& winner);
    static void Set3DTargetToWeapon(Ref<engine::Node> node);
    void StartRetreat();
    void StartWinPoses();

    void StepResults();
    /// A battle that was started without the server has none.
    bool HasResults() const { return _Report || IsArenaLost(); }
    static void OpenResults();
    static bool AreRewardsFlying();
    void FadeOut();

    DEMO_RNO DemoRno = DEMO_RNO::INIT;
    RNO Rno = RNO::INIT;
    /// Whether the loading sign goes up once the fade has covered the screen: on the way home from the results.
    bool _IsSignAfterFade = false;
    bool DemoEnd = false; ///< The presentation may be left.
    float DemoTimer = 0;
    float SleepTimer = 0;
    std::vector<size_t> PosOrder; ///< The winners' slots, the front spot's first.
    Ref<PacketObject> _Report;
};

REFLECT(StageActQuestClear, StageActBase);

void StageActQuestClear::Init()
{
    StageActBase::Init();
    SleepTimer = 0;
    DemoTimer = 0;
    DemoEnd = false;
    DemoRno = DEMO_RNO::INIT;
    // Chosen once here; the tutorial steps never open the result menu and join the common path
    // only at END3.
    Rno = BattleRootManager::Instance()->IsTutorial || Context().IsSuddenMulti ? RNO::TUTORIAL_INIT : RNO::INIT;
    VfxSystem::Instance()->ClearPool();
    SetFlowFlag("ToQuestClear", false);
    Stage().CurrentStageIndex = Stage().StageCount();

    AssignWinSpots();
    RemoveDisplays();
    if (Game().IsMulti)
        NoteWhoStayed();
    ResetPlayerState();
    ClearAllPlayerBuff();
    if (IsArena())
    {
        Stage().DeleteEnemyMarker();
        for (const Ref<PlayerBase>& player : Game().Players)
            player->DeletePlayerMarker(true);
    }
    // Until now the field held the moment the quest began; this turns it into a duration. A start
    // at 1000 and an end at 1180 leave 180, and a second subtraction would spoil it.
    Game().QuestPlayTime = static_cast<float>(engine::Time::RealNow()) - Game().QuestPlayTime;
}

/// Whoever struck last stands in front, and the tall stand at the back.
void StageActQuestClear::AssignWinSpots()
{
    const PlayerList& winners = Winners();
    // Capped at PartySize because WinPosNo has just that many entries.
    PosOrder.resize(std::min<size_t>(winners.size(), PartySize));
    std::iota(PosOrder.begin(), PosOrder.end(), 0);
    std::ranges::stable_sort(PosOrder, {}, [&](size_t slot) {
        const PlayerBase& winner = *winners[slot];
        const bool isLarge = winner.CharacterModelSetup()->ModelSize == CharacterModelSetup::MODEL_SIZE::LARGE;
        // False sorts before true, so the last striker comes first, then the others by size and
        // number. With players 1 to 4 in slots 0 to 3, player 3 striking last and player 1 large,
        // the order is slots 2, 1, 3, 0.
        return std::tuple(winner.PlayerNo != Game().LastFlickPlayerNo, isLarge, winner.PlayerNo);
    });

    Stage().WinPosNo.assign(PartySize, 0);
    // Spots are handed out from the highest down, so the front one is PartySize - 1. With a
    // PartySize of 4, the order 2, 1, 3, 0 gives slot 2 spot 3 and slot 0 spot 0.
    int spot = PartySize;
    for (const size_t slot : PosOrder)
        Stage().WinPosNo[slot] = --spot;
}

void StageActQuestClear::RemoveDisplays()
{
    Game().SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::DEMO);
    BattleHudManager& hud = Hud();
    hud.CancelBonusOrder();
    hud.CancelRaidPoint();
    hud.CancelQuestClearCount();
    hud.CancelBossTotalDamage();
    hud.CancelArenaRemainingTurn();
    hud.CancelArenaDamageRate();
    hud.CancelArenaTimeUp();
    hud.CancelPvPTrendGauge();
    // The golem's count of turns before its final mode would otherwise stand over the words of the win.
    hud.CancelGolemFinalModeCount();
}

void StageActQuestClear::NoteWhoStayed()
{
    for (BattleContext::PartyMemberInfo& member : Context().PartyMember)
    {
        const Shared<MultiUserInfo> user = MultiManager::Instance()->getUserInfo(member.ShortId);
        // A member whom the multiplayer manager no longer knows counts as lost, just like one
        // marked as disconnected.
        member.IsConnectionLost = !user || !user->isConnect;
    }
    Context().IsSuddenMultiSuccess = Context().IsSuddenMulti;
}

void StageActQuestClear::Move()
{
    // Goes first, so that a DemoEnd set in this frame is seen by the results in the same frame.
    StepPresentation();
    StepResults();
    SleepTimer += engine::Time::Delta();
    // The screen is kept awake for the first 20 seconds of this state only; after that the device
    // may go to sleep.
    if (SleepTimer > SecondsAwake)
        engine::Application::PreventSleep = false;
}

void StageActQuestClear::Enter(DEMO_RNO step, float frames)
{
    DemoRno = step;
    DemoTimer = frames;
}

void StageActQuestClear::StepPresentation()
{
    const TouchSystem& touches = *TouchSystem::Instance();
    // Stands before the timer's early return, so that a touch can cut the long linger short.
    // Touches during earlier steps are ignored.
    if (DemoRno == DEMO_RNO::QUEST_CLEAR_UI_DEMO_END && (touches.touchCountGame() > 0 || touches.touchCountUi() > 0))
        DemoEnd = true;
    // Turns real seconds into frames: at an FPS of 60, the linger of 300 frames lasts five
    // seconds.
    DemoTimer -= engine::Time::Delta() * GameMain::FPS;
    if (DemoTimer > 0)
        return;

    switch (DemoRno)
    {
    case DEMO_RNO::INIT:
        CloseBattle();
        Enter(DEMO_RNO::INIT2, CurtainFrames);
        break;
    case DEMO_RNO::INIT2:
        StopMusic();
        Stage().DestroyBattleLine();
        if (Game().IsEvacuation)
            StartRetreat();
        else
            StartWinPoses();
        break;
    case DEMO_RNO::INIT3:
        // CloseBattle hid the winners while they changed layers. They reappear only now, a step
        // after the win camera was switched on.
        for (const Ref<PlayerBase>& winner : Winners())
            winner->SetDisp(true);
        Enter(DEMO_RNO::QUEST_CLEAR_CHAR_DEMO, PoseFrames);
        break;
    case DEMO_RNO::QUEST_CLEAR_CHAR_DEMO:
        Hud().CallDemoQuestClear();
        // Empty when there are no winners, and then nobody speaks. Otherwise the voice belongs to
        // whoever stands in front.
        if (!PosOrder.empty())
            Winners().at(PosOrder.front())->PlayVoice("pl_vo_win");
        Enter(DEMO_RNO::QUEST_CLEAR_UI_DEMO, TitleFrames);
        break;
    case DEMO_RNO::QUEST_CLEAR_UI_DEMO: Enter(DEMO_RNO::QUEST_CLEAR_UI_DEMO_END, LingerFrames); break;
    // A retreat does not linger: with no wait set, DemoEnd follows two Moves later without a
    // touch.
    case DEMO_RNO::QUEST_RETREAT_UI_DEMO: Enter(DEMO_RNO::QUEST_CLEAR_UI_DEMO_END, 0); break;
    case DEMO_RNO::QUEST_CLEAR_UI_DEMO_END: DemoRno = DEMO_RNO::END; break;
    case DEMO_RNO::END: DemoEnd = true; break;
    }
}

void StageActQuestClear::CloseBattle()
{
    if (Game().IsEvacuation)
    {
        _Report = BattleReport::SendLose();
    }
    else
    {
        // A lost arena battle sends nothing from here, yet HasResults still lets its result menu
        // open.
        _Report = IsArenaLost() ? nullptr : BattleReport::SendResult();
        for (const Ref<PlayerBase>& winner : Winners())
            MoveToWinCamera(*winner);
    }
    // From here on a restart comes straight back to this state.
    if (PersistBattleResumeData::BattleResumeData* record = PersistBattleResumeData::GetResumeData())
        record->Update();
    MoveLineGroups::KillAll(MoveLineGroups::CharacterShells);
}

void StageActQuestClear::MoveToWinCamera(PlayerBase& winner)
{
    // Weapons, the effect root and the weapon auras are moved separately from the meshes, since
    // they need not hang below a mesh's node. Any of them may be missing.
    for (const Ref<engine::Renderer>& mesh : winner.Meshes)
    {
        if (mesh)
            Set3DTargetToWeapon(mesh->GetNode());
    }
    winner.KillShadow();
    winner.SetDisp(false);
    Set3DTargetToWeapon(winner.FindTransform("R_Weapon"));
    Set3DTargetToWeapon(winner.FindTransform("effectroot"));
    for (const VfxHandle& aura : {winner.WeaponAuraVfxR, winner.WeaponAuraVfxL})
    {
        if (aura)
            Set3DTargetToWeapon(aura->GetNode());
    }
}

void StageActQuestClear::Set3DTargetToWeapon(Ref<engine::Node> node)
{
    if (!node)
        return;
    node->Layer = engine::Layers::FromName("3DTarget");
    // Each node carries its own layer, so the whole subtree is walked; otherwise attached parts
    // would stay behind in the old layer.
    for (const Ref<engine::Node>& child : node->Children())
        Set3DTargetToWeapon(child);
}

void StageActQuestClear::StartRetreat()
{
    AudioSystem::Instance()->Play("jingle_00002");
    Hud().CallDestructionDemo();
    Hud().CallDemoRetreat();
    Enter(DEMO_RNO::QUEST_RETREAT_UI_DEMO, RetreatFrames);
}

void StageActQuestClear::StartWinPoses()
{
    AudioSystem::Instance()->Play("jingle_30001");
    AudioSystem::Instance()->Play("bgm_30001");
    for (const Ref<PlayerBase>& winner : Winners())
        winner->ToWin = true;
    if (const Ref<engine::Node> winCamera = CameraCtrl::Instance()->WinCameraObject)
        winCamera->SetActive(true);
    Stage().BattleWinVFX = VfxSystem::Instance()->Play("efp_BattleWinConfetti_00");
    // Entered without a wait, but INIT3 still runs no earlier than the next Move, after ToWin and
    // the camera have been set.
    Enter(DEMO_RNO::INIT3, 0);
}

void StageActQuestClear::StepResults()
{
    switch (Rno)
    {
    case RNO::INIT:
        // Rewards still on their way to the counter hold the results back, even when the player
        // has already touched the screen.
        if (!DemoEnd || AreRewardsFlying())
            break;
        Game().FpsMode = GameMain::FPS_MODE::VARIABLE30;
        if (HasResults())
            OpenResults();
        Rno = RNO::RESULT_MENU;
        break;
    case RNO::RESULT_MENU:
        // Without results no menu was opened, so there is none to wait for and the step passes at
        // once.
        if (HasResults() && !BattleResultMenu::Instance()->IsEnd())
            break;
        Stage().SetTimeout(PauseAfterResults);
        Rno = RNO::END2;
        break;
    case RNO::END2:
        if (Stage().IsTimeout)
        {
            // The way home goes on behind the cover, under the sign, whichever way the results were left.
            _IsSignAfterFade = true;
            // Also moves Rno on to END3, so the fade is started only once.
            FadeOut();
        }
        break;
    case RNO::END3:
        if (!StageOverlays::IsFadedOut())
            break;
        // The switch to the home holds long frames: it waits until the sign has been drawn over the cover.
        if (_IsSignAfterFade && !loading_sign::IsUp())
        {
            loading_sign::Raise();
            break;
        }
        BattleRootManager::Instance()->BattleEnd();
        EndAction();
        break;
    case RNO::TUTORIAL_INIT:
        Stage().SetTimeout(PauseWithoutResults);
        Rno = RNO::TUTORIAL_MOVE;
        break;
    case RNO::TUTORIAL_MOVE:
        if (DemoEnd && Stage().IsTimeout)
            FadeOut();
        break;
    }
}

void StageActQuestClear::OpenResults()
{
    // The battle's own controls would only show, dimmed and dead, under the result screens.
    Hud().Hide(true);
    const BattleHudResultContext context{BattleContext::Instance()};
    // Asked first, so an arena battle gets its own screen whether it was won or lost.
    if (IsArena())
        BattleResultMenu::Instance()->RequestStartPvP(context);
    else if (Game().IsEvacuation)
        BattleResultMenu::Instance()->RequestStartLose(context);
    else
        BattleResultMenu::Instance()->RequestStart(context);
}

bool StageActQuestClear::AreRewardsFlying()
{
    return RewardLayer::IsCollecting() || DropManager::Instance()->IsBusy();
}

void StageActQuestClear::FadeOut()
{
    StageOverlays::FadeOut();
    Rno = RNO::END3;
}

void StageActQuestClear::Final()
{
    StageActBase::Final();
    // The camera controller may already be gone when the act is torn down.
    if (const Ref<CameraCtrl> camera = CameraCtrl::Instance(); camera && camera->WinCameraObject)
    {
        camera->WinCameraObject->GetComponent<engine::Camera>()->ResetReplacementShader();
        camera->WinCameraObject->SetActive(false);
    }
    Stage().WinPosNo.clear();
    // Repeats the call from END3, so that the battle is ended even if the act is left before
    // reaching that step.
    if (const Ref<BattleRootManager> root = BattleRootManager::Instance())
        root->BattleEnd();
}
