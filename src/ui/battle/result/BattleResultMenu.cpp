/*
 * Runs the battle's result screen as a state machine driven by taps. One of three coroutines gets
 * the outcome delivered where that is needed, builds an ordered list of canvases and opens the
 * first. _CanvasActionList and _CanvasCount say which canvas is up, and _Mode says what a tap
 * means there. A tap cuts a running animation short, and a later one moves on through
 * ResultModeAnimation, which after the last canvas leads to following or to the end.
 * _IsCanvasMoving and _ReadHold hold taps back in between. _Reply may be read only after the
 * finish reply has arrived and been adopted.
 */
#include "ui/battle/result/BattleResultMenu.h"

#include "battle/framework/GameMain.h"
#include "battle/stage/BattleContext.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/ArenaRequests.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/result/BattleHudResultRankUpAnimation.h"
#include "ui/battle/result/ResultArenaStatus.h"
#include "ui/battle/result/ResultBoxes.h"
#include "ui/battle/result/ResultCharacterStatus.h"
#include "ui/battle/result/ResultEventPoints.h"
#include "ui/battle/result/ResultPlayerStatus.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/framework/widgets/AnimationHandler.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <algorithm>

REFLECT(BattleResultMenu, HudManagerBase,
        FIELDS(_ResultTitleAnimator, _ResultTitleAnimatorPvp, _BattleHudResultRankUpAnimation, BaseQuestName,
               RaidStatus, RankingRaidStatus, DefenceRaidBossStatus, DefenceRaidQuestStatus, ArenaStatus,
               ArenaPlayerStatus, ArenaPointUpdateStatus, ExpPlayer, ExpGold, ExpRankExp, ExpCharacter,
               ExpCharacterBase, ExpCharacterRoot, RankUpRank, RankUpEquipmentBox, RankUpEquipmentGroup),
        FIELDS(OrbIconPrefab, SecretNotePrefab, TreasureIconPrefab, FirstClearBonusRect, EveryClearBonusRect,
               EarnOrbRect, EarnTreasureRect, ItemBoxScrollRect, LuckCharacters, LuckBonusCutIn, _CutInLuckBonus,
               PremiumEffect, _EquipmentStatus, _ItemStatus, SellCount, SellGold, SellDialogText),
        FIELDS(FollowPlayerName, MultiFollowPlayersRectTransform, MultiFollowPlayerPrefab, CurrentFollowNum,
               MaxFollowText, ColorWillFollowCount, ColorDefaultFollowCount, MultiFollowButton, DammyMultiFollowButton),
        METHODS(OnTap, AutoSkip, CallbackEndItemCanvas, OnCallbackAllEquipmentSelected, OnSellEquipmentEnable,
                OnDialogOK, OnFollowYes, OnFollowNo));

namespace battle_result_menu
{
// Seconds that ResultCanvasChangeAndAnimation waits before it looks at the canvases at all, and so
// the shortest time for which a step change ignores taps.
constexpr float SettleTime = 0.3f;
/// How long an arena panel shown whole stays before a tap takes it away: the verdict, the points, the best scores.
constexpr float ArenaReadTime = 1.0f;

/// Skips a widget's animation, or says that it is over.
template <class Widget>
bool HasPlayed(const Ref<Widget>& widget)
{
    // The answer is taken before the skip, so the tap that skips gets false and stays on the step.
    // The next tap finds the animation over and gets true.
    if (widget->IsAnimationEnd())
        return true;
    widget->SkipAnimation();
    return false;
}

// Looks up the world in a chunk of user data. Without a chunk, or when the chunk yields no world,
// the caller gets the static default record, so it needs no null check.
const UserDataWorld& WorldOf(const Shared<UserDataWorldChunk>& chunk, int worldId)
{
    // An event that has closed meanwhile still shows this battle's points.
    static const UserDataWorld closed;
    const Shared<UserDataWorld> world = chunk ? chunk->GetWorld(worldId) : nullptr;
    return world ? *world : closed;
}
} // namespace battle_result_menu

void BattleResultMenu::OnStartTitleAnimation()
{
    // The category comes from the static query because _Context is not filled until one of the
    // start requests arrives, and the title is shown before that.
    const bool isArena = BattleContext::IsCategory(QUEST_CATEGORY::PVP);
    (isArena ? _ResultTitleAnimatorPvp : _ResultTitleAnimator)->SetTrigger("StartTitleAnimation");
    _RequestStart({CanvasType::ROOT, isArena ? CanvasType::RESULT_TITLE_PVP : CanvasType::RESULT_TITLE});
}

void BattleResultMenu::RequestStart(const BattleHudResultContext& context)
{
    // The context is copied into the member before the task starts: the coroutine runs on after
    // this call has returned, and it reads the battle from _Context.
    _Context = context;
    StartTask(_DelayCall(), "_DelayCall");
}

void BattleResultMenu::RequestStartLose(const BattleHudResultContext& context)
{
    _Context = context;
    StartTask(_DelayLoseCall(), "_DelayLoseCall");
}

void BattleResultMenu::RequestStartPvP(const BattleHudResultContext& context)
{
    _Context = context;
    StartTask(_DelayPvPCall(), "_DelayPvPCall");
}

void BattleResultMenu::OnTap()
{
    using battle_result_menu::HasPlayed;
    // The list stays empty until _OpenSteps fills it, so taps are dropped while the finish request
    // is still on its way, and for good if that request fails with a process error.
    if (_IsCanvasMoving || _CanvasActionList.empty())
        return;
    // An event's result widget takes no tap before its figures are set.
    if ((_Mode == ModeType::PVP && !ArenaStatus->IsSetParameter()) ||
        ((_Mode == ModeType::RAID_RESULT || _Mode == ModeType::DEFENCE_RAID_RESULT) &&
         !(_EventPoints && _EventPoints->IsSetParameter())))
        return;
    // The arena's panels tell who won and what the points became: one that a tap has just shown whole stays a moment.
    const bool isArenaStep =
        _Mode == ModeType::PVP || _Mode == ModeType::PVP_RANK_POINT || _Mode == ModeType::PVP_POINT_UPDATE;
    // Example: a tap at 0 s cuts the verdict short and sets the hold to 1.0. A tap at 0.5 s ends
    // here, without a sound, and a tap at 1.1 s goes on to the next step.
    if (isArenaStep && _ReadHold > 0.0f)
        return;
    hud::Play("system_decide_01");

    bool advances = false;
    // Each case decides whether this tap leaves the step. Where the step still has something to
    // show, the case cuts that short or closes it and leaves advances false.
    switch (_Mode)
    {
    case ModeType::PVP: advances = HasPlayed(ArenaStatus); break;
    case ModeType::PVP_RANK_POINT: advances = HasPlayed(ArenaPlayerStatus); break;
    case ModeType::RAID_RESULT:
    case ModeType::DEFENCE_RAID_RESULT: advances = HasPlayed(_EventPoints); break;
    case ModeType::EXP_PLAYER:
        // HasPlayed comes first, so that a running bar is skipped whether or not the rank rose.
        // With a new rank the step is not left from here: the RANK_UP case advances once its
        // window has closed, and the canvas list still stands at PLAYER_EXP then.
        advances = HasPlayed(ExpPlayer) && !_IsRankUp();
        _PlayRankUpAnimation();
        break;
    case ModeType::RANK_UP:
        // The window counts as ended only when its play flag is down, so the tap that asks it to
        // close does not advance as well.
        advances = _BattleHudResultRankUpAnimation->IsAnimationEnd();
        if (!advances)
            _BattleHudResultRankUpAnimation->CloseAnimation();
        break;
    case ModeType::EXP_CHARACTER:
        advances = _IsEndCharacterExp();
        if (!advances)
            _SkipCharacterExp();
        break;
    case ModeType::FIRST_BONUS:
        advances = _IsEndFirstClear();
        if (!advances)
            _SkipFirstClear();
        break;
    case ModeType::CLEAR_BONUS:
        advances = _IsEndEveryClear();
        if (!advances)
            _SkipEveryClear();
        break;
    case ModeType::PVP_POINT_UPDATE:
    case ModeType::GET_ORB:
    case ModeType::GET_SecretNote: advances = true; break;
    // The item box handles its taps itself and leaves advances false, so ResultModeAnimation is
    // not called from here for this step.
    case ModeType::GET_ITEMBOX: _TapItemBox(); break;
    case ModeType::FOLLOW:
    case ModeType::END: break;
    }
    // The hold is set only when the tap did not advance. PVP_POINT_UPDATE advances on its first
    // accepted tap, so its hold is set when its canvas opens, in ResultCanvasChangeAndAnimation.
    if (advances)
        ResultModeAnimation();
    else if (isArenaStep)
        _ReadHold = battle_result_menu::ArenaReadTime;
}

void BattleResultMenu::AutoSkip()
{
    // Following and the item box need an answer rather than a tap, so they are given one directly.
    // Elsewhere this is one ordinary tap, held to the same locks, and a step with an animation can
    // take several calls to get past.
    if (_Mode == ModeType::FOLLOW)
        OnFollowNo();
    else if (_Mode == ModeType::GET_ITEMBOX)
        OnDialogOK(true);
    else
        OnTap();
}

void BattleResultMenu::OnCreated()
{
    if (_Instance)
        Log::Warning("The singleton '{0}' already exits.", "BattleResultMenu");
    else
        _Instance = this;
    // The boxes copied from these report their taps here.
    TreasureIconPrefab->_BattleResultMenu = this;
    SecretNotePrefab->_BattleResultMenu = this;
}

void BattleResultMenu::OnFrame()
{
    // Clamped at zero, so the hold ends exactly there: 0.01 left and a frame of 0.016 s give 0,
    // not a negative rest.
    _ReadHold = std::max(_ReadHold - engine::Time::Delta(), 0.0f);
    if (_Mode == ModeType::GET_ITEMBOX)
        _UpdateSellGold();
}

const api::QuestFinishReply& BattleResultMenu::_Reply() const
{
    // Reads the plain quest packet whatever the category. For events and multi battles that packet
    // is filled by _AdoptFinishReply, so this must not be called before it. No pointer on the way
    // is checked.
    return *_Context.BattleContext->PacketQuestFinish->ReceiveData;
}

const std::string& BattleResultMenu::_OwnPlayerId() const
{
    return UserDataSystem::Instance()->GetUserData()->player->id;
}

Ref<PacketObject> BattleResultMenu::_FinishRequest() const
{
    const BattleContext& battle = *_Context.BattleContext;
    // Picks the packet that this category sends to the server. Categories without a case of their
    // own, such as story quests, use the plain quest packet.
    switch (battle.QuestCategory)
    {
    case QUEST_CATEGORY::MULTI: return battle.PacketMultiFinish;
    case QUEST_CATEGORY::RAID: return battle.PacketRaidFinish;
    case QUEST_CATEGORY::RANKING: return battle.PacketRankingFinish;
    case QUEST_CATEGORY::DUNGEON: return battle.PacketDungeonFinish;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST: return battle.PacketDefenceRaidQuestFinish;
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return battle.PacketDefenceRaidBossFinish;
    default: return battle.PacketQuestFinish;
    }
}

// Callers must test IsSuccess afterwards, because the coroutine also returns after a process
// error. The request may have been sent before this screen came up, in which case it is only
// waited for.
engine::Task BattleResultMenu::_Deliver(Ref<PacketObject> request)
{
    if (!request->IsSent)
        request->Send();
    while (!request->IsSuccess)
    {
        // Tested before the retry below, so that a process error ends the wait instead of sending
        // the request again. The dialog's callback loads the relaunch scene, and the result steps
        // are never opened.
        if (request->IsDone() && request->IsProcessError)
        {
            CommonHudManager::Instance()->Dialog()->RequestStart(
                "エラーが発生したため、タイトルへ戻ります。", false, [] { engine::Scenes::Load("relaunch"); }, {},
                "エラー");
            // A multi battle that succeeds calls FinalManager in _AdoptFinishReply. That is not
            // reached from here, so the call is made on this way out too.
            if (GameMain::Instance()->IsMulti)
                MultiManager::Instance()->FinalManager();
            co_return;
        }
        // Other failures are sent again with no limit on the number of tries. The loop looks once
        // a frame, until the request succeeds or meets a process error.
        if (request->IsFailed)
            request->Send();
        co_await engine::NextFrame();
    }
}

void BattleResultMenu::_AdoptFinishReply()
{
    BattleContext& battle = *_Context.BattleContext;
    // Turns an event's reply into a plain quest finish, so that _Reply and the steps after the
    // event's own read one form for all categories. The packet it replaces is marked as used
    // first. The event's packet stays in the context, because _SetupEventPoints still reads it.
    const auto adopt = [&battle](const auto& request) {
        if (battle.PacketQuestFinish)
            battle.PacketQuestFinish->IsUsed = true;
        battle.PacketQuestFinish = request->CreateEventquestFinish();
    };
    switch (battle.QuestCategory)
    {
    case QUEST_CATEGORY::MULTI: adopt(battle.PacketMultiFinish); return MultiManager::Instance()->FinalManager();
    case QUEST_CATEGORY::RAID: return adopt(battle.PacketRaidFinish);
    case QUEST_CATEGORY::RANKING: return adopt(battle.PacketRankingFinish);
    case QUEST_CATEGORY::DUNGEON: return adopt(battle.PacketDungeonFinish);
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST: return adopt(battle.PacketDefenceRaidQuestFinish);
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return adopt(battle.PacketDefenceRaidBossFinish);
    // A plain quest already has its reply in PacketQuestFinish, so there is nothing to convert.
    default: return;
    }
}

engine::Task BattleResultMenu::_DelayCall()
{
    // An event's first step is known before its answer, and its taps wait for the widget's figures.
    switch (_Context.BattleContext->QuestCategory)
    {
    case QUEST_CATEGORY::RAID:
    case QUEST_CATEGORY::RANKING: _Mode = ModeType::RAID_RESULT; break;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: _Mode = ModeType::DEFENCE_RAID_RESULT; break;
    default: break;
    }
    const Ref<PacketObject> request = _FinishRequest();
    co_await _Deliver(request);
    if (!request->IsSuccess)
        co_return;
    _AdoptFinishReply();
    // Deleted only once the server has accepted the result. After a process error the coroutine
    // has already returned, and the resume data is kept.
    PersistBattleResumeData::ResumeData.Delete();
    // The refresh must be over before _SetupEventPoints runs, since the raid and ranking totals
    // are taken from the world chunks in the user data.
    UserDataSystem::Instance()->RequestUpdateUserData();
    while (UserDataSystem::Instance()->IsUpdating())
        co_await engine::NextFrame();

    // Must come before Initialize, which opens the steps: OnTap refuses taps on an event's first
    // step while _EventPoints is null or has no figures.
    _SetupEventPoints();
    Initialize();
}

engine::Task BattleResultMenu::_DelayLoseCall()
{
    // A retreat has its own packet and a single step. Nothing is adopted as a quest finish here,
    // so the steps that read _Reply are left out of the list.
    _Mode = ModeType::DEFENCE_RAID_RESULT;
    const Ref<PacketObjectDefenceRaidBossLose> request = _Context.BattleContext->PacketDefenceRaidBossLose;
    co_await _Deliver(request);
    if (!request->IsSuccess)
        co_return;
    PersistBattleResumeData::ResumeData.Delete();
    DefenceRaidBossStatus->SetLoseDefenceRaidBossParamter(*request->ReceiveData, _Context.BattleContext->WorldId);
    _EventPoints = DefenceRaidBossStatus;
    _OpenSteps({CanvasType::DEFENCE_RAID_BOSS_RESULT}, _ResultTitleAnimator);
}

engine::Task BattleResultMenu::_DelayPvPCall()
{
    _Mode = ModeType::PVP;
    std::vector<CanvasType> steps{CanvasType::PVP};
    // After a loss no finish request is delivered here and the verdict is the only step. With any
    // other result the two point panels follow, and they are added only once the reply is there.
    if (GameMain::Instance()->pvpJudgeResult != GameMain::PVP_JUDGE_RESULT::LOSE)
    {
        const Ref<PacketObject> request = _Context.BattleContext->PacketArenaFinish;
        co_await _Deliver(request);
        if (!request->IsSuccess)
            co_return;
        steps.insert(steps.end(), {CanvasType::PVP_RANK_POINT, CanvasType::PVP_POINT_UPDATE});
    }
    _OpenSteps(std::move(steps), _ResultTitleAnimatorPvp);
}

void BattleResultMenu::_SetupBase()
{
    // The tables have different row types, hence the generic lambda. A quest that its table does
    // not hold gets an empty name rather than the text left in the widget.
    const auto showFrom = [this](const auto& table) {
        const auto quest = table.GetData(_Context.BattleContext->QuestId, true);
        BaseQuestName->SetText(quest ? quest->name : "");
    };
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    switch (_Context.BattleContext->QuestCategory)
    {
    case QUEST_CATEGORY::STORY: return showFrom(master->QuestQuestData());
    case QUEST_CATEGORY::RAID: return showFrom(master->RaidQuestData());
    case QUEST_CATEGORY::RANKING: return showFrom(master->RankingQuestData());
    case QUEST_CATEGORY::DUNGEON: return showFrom(master->DungeonQuestData());
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return showFrom(master->DefenceRaidQuestData());
    // Categories without a case of their own, multi battles and the arena among them, look up
    // their name in the event quest table.
    default: return showFrom(master->QuestEventQuestData());
    }
}

void BattleResultMenu::_SetupEventPoints()
{
    using battle_result_menu::WorldOf;
    const BattleContext& battle = *_Context.BattleContext;
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    switch (battle.QuestCategory)
    {
    case QUEST_CATEGORY::RAID:
        RaidStatus->SetRaidParameter(*battle.PacketRaidFinish->ReceiveData, *battle.PacketRaidStart->ReceiveData,
                                     WorldOf(userData->GetRaidWorldChunkData(), battle.WorldId));
        _EventPoints = RaidStatus;
        break;
    case QUEST_CATEGORY::RANKING:
        RankingRaidStatus->SetRankingParameter(*battle.PacketRankingFinish->ReceiveData,
                                               *battle.PacketRankingStart->ReceiveData,
                                               WorldOf(userData->GetRankingWorldChunkData(), battle.WorldId));
        _EventPoints = RankingRaidStatus;
        break;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
        DefenceRaidQuestStatus->SetDefenceRaidQuestParamter(*battle.PacketDefenceRaidQuestFinish->ReceiveData,
                                                            battle.WorldId);
        _EventPoints = DefenceRaidQuestStatus;
        break;
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS:
        DefenceRaidBossStatus->SetDefenceRaidBossParamter(*battle.PacketDefenceRaidBossFinish->ReceiveData,
                                                          battle.WorldId);
        _EventPoints = DefenceRaidBossStatus;
        break;
    // Leaves before the bonus characters are set, because without an event _EventPoints is null.
    default: return;
    }
    _SetupBonusCharacters();
}

void BattleResultMenu::_SetupBonusCharacters()
{
    const BattleContext& battle = *_Context.BattleContext;
    const std::vector<PacketObjectDataCharacter>& before = _Reply().response_characters.before;
    // A raid lists the player's own members first; a defence raid keeps the party's order.
    std::vector<BattleContext::PartyMemberInfo> members = battle.PartyMember;
    // The partition works on a copy, so the context keeps the party's order. Being stable, it also
    // keeps the order within both groups: other A, own B, own C, other D becomes B, C, A, D.
    if (battle.QuestCategory == QUEST_CATEGORY::RAID || battle.QuestCategory == QUEST_CATEGORY::RANKING)
        std::ranges::stable_partition(members,
                                      [this](const auto& member) { return member.PlayerId == _OwnPlayerId(); });

    int iconIndex = 0;
    for (const BattleContext::PartyMemberInfo& member : members)
    {
        // The player's own members are shown as they went into the battle.
        const PacketObjectDataCharacter* record =
            member.PlayerId == _OwnPlayerId() ? _RecordOf(before, member.Character->id) : nullptr;
        // The record is null for other players' members and for an own member that the reply
        // leaves out. Both fall back on the character as the battle holds it.
        const bool isBreak = record ? record->is_break : member.Character->is_break;
        const auto row = MasterDataSystem::Instance()->CharacterData().GetData(member.Character->character_id);
        // The index rises by one for each member in the order just made, so the order of the list
        // decides which icon a character gets.
        _EventPoints->SetBonusCharacter(isBreak, row, iconIndex++);
    }
}

void BattleResultMenu::Initialize()
{
    const api::QuestFinishReply& reply = _Reply();
    const QUEST_CATEGORY category = _Context.BattleContext->QuestCategory;
    // The order of the rows is the order on screen. PLAYER_EXP always applies, so the list is
    // never empty, as _OpenSteps requires. Example: a raid with character records, clear rewards
    // and treasure, but no first rewards or orbs, gives RAID_RESULT, PLAYER_EXP, CHARACTER_EXP,
    // CLEAR_BONUS, ITEM_BOX.
    const std::pair<bool, CanvasType> candidates[] = {
        {category == QUEST_CATEGORY::RAID, CanvasType::RAID_RESULT},
        {category == QUEST_CATEGORY::RANKING, CanvasType::RAID_RANKING_RESULT},
        {category == QUEST_CATEGORY::DEFENCE_RAID_QUEST, CanvasType::DEFENCE_RAID_QUEST_RESULT},
        {category == QUEST_CATEGORY::DEFENCE_RAID_BOSS, CanvasType::DEFENCE_RAID_BOSS_RESULT},
        {true, CanvasType::PLAYER_EXP},
        {!reply.response_characters.before.empty() && !reply.response_characters.after.empty(),
         CanvasType::CHARACTER_EXP},
        {!reply.quest_first_rewards.empty(), CanvasType::FIRST_BONUS},
        {!reply.quest_rewards.empty(), CanvasType::CLEAR_BONUS},
        {_IsOrbGet(), CanvasType::ORB},
        {_IsTreasureGet(), CanvasType::ITEM_BOX},
    };
    std::vector<CanvasType> steps;
    for (const auto& [applies, step] : candidates)
    {
        if (applies)
            steps.push_back(step);
    }
    _OpenSteps(std::move(steps), _ResultTitleAnimator);
}

// Shared by all three starts. The list must hold at least one step, since front() is taken without
// a check.
void BattleResultMenu::_OpenSteps(std::vector<CanvasType> steps, Ref<engine::Animator> title)
{
    _SetupBase();
    _CanvasActionList = std::move(steps);
    _CanvasCount = 0;
    title->SetTrigger("TopTitle");

    const CanvasType first = _CanvasActionList.front();
    // The step is filled in before its canvas is asked for, so it does not open with old contents.
    // The TAP canvas opens along with it and is not closed between steps.
    _EnterStep(first);
    _RequestStart({CanvasType::ROOT, CanvasType::BASE, first, CanvasType::TAP});
    StartTask(ResultCanvasChangeAndAnimation(first), "ResultCanvasChangeAndAnimation");
}

void BattleResultMenu::_EnterStep(CanvasType step)
{
    // Locks taps until ResultCanvasChangeAndAnimation finds the new canvas running. _Mode already
    // names the new step by then, so a tap let through would act on a step that is not up yet.
    _IsCanvasMoving = true;
    switch (step)
    {
    case CanvasType::RAID_RESULT:
    // Event steps only set the mode, because their figures were set before the steps were opened.
    case CanvasType::RAID_RANKING_RESULT: _Mode = ModeType::RAID_RESULT; break;
    case CanvasType::DEFENCE_RAID_BOSS_RESULT:
    case CanvasType::DEFENCE_RAID_QUEST_RESULT: _Mode = ModeType::DEFENCE_RAID_RESULT; break;
    case CanvasType::PLAYER_EXP:
        _Mode = ModeType::EXP_PLAYER;
        _SetupPlayerExp();
        break;
    case CanvasType::CHARACTER_EXP:
        _Mode = ModeType::EXP_CHARACTER;
        _SetupCharacterExp();
        break;
    case CanvasType::FIRST_BONUS:
        _Mode = ModeType::FIRST_BONUS;
        // Runs in each of the four earnings steps, since any of them may be the first in the list.
        // It has to come before the premium check, which looks through the icon lists and finds
        // nothing premium in an empty one.
        _SetupEarn();
        _ShowPremiumEffect(_IsAnyPremium(_FirstClearTreasures));
        break;
    case CanvasType::CLEAR_BONUS:
        _Mode = ModeType::CLEAR_BONUS;
        _SetupEarn();
        _ShowPremiumEffect(_IsAnyPremium(_EveryClearTreasures));
        break;
    case CanvasType::ORB:
        // The orbs leave the premium effect as the step before them left it.
        _Mode = ModeType::GET_ORB;
        _SetupEarn();
        break;
    case CanvasType::ITEM_BOX:
        _Mode = ModeType::GET_ITEMBOX;
        _SetupEarn();
        // The effect follows the answer either way, so a step with nothing premium passes false
        // instead of keeping what the step before it set. The luck bonus's lists are not looked at
        // here.
        _ShowPremiumEffect(_IsAnyPremium(_EarnTreasures) || _IsAnyPremium(_EarnSecretNotes));
        break;
    case CanvasType::PVP:
        _Mode = ModeType::PVP;
        ArenaStatus->Setup();
        break;
    case CanvasType::PVP_RANK_POINT:
        _Mode = ModeType::PVP_RANK_POINT;
        ArenaPlayerStatus->SetPlayer(_Context);
        break;
    case CanvasType::PVP_POINT_UPDATE:
        _Mode = ModeType::PVP_POINT_UPDATE;
        ArenaPointUpdateStatus->Setup(_Context);
        break;
    default: break;
    }
}

void BattleResultMenu::ResultModeAnimation()
{
    _IsCanvasMoving = true;
    // The count is raised after the read. With three steps and a count of 0, previous is step 0
    // and step 1 opens. With a count of 2, previous is step 2, the count becomes 3, and following
    // or the end comes next.
    const CanvasType previous = _CanvasActionList.at(_CanvasCount++);
    if (_CanvasCount < _CanvasActionList.size())
    {
        const CanvasType step = _CanvasActionList[_CanvasCount];
        _EnterStep(step);
        _RequestStartAndEnd(step, previous);
        StartTask(ResultCanvasChangeAndAnimation(step), "ResultCanvasChangeAndAnimation");
    }
    else if (_IsFollowValid())
    {
        // No further canvas from the list opens, so the TAP canvas is closed together with the
        // last step.
        _RequestEnd({previous, CanvasType::TAP});
        _SetupFollow();
    }
    else
    {
        _End();
    }
}

engine::Task BattleResultMenu::ResultCanvasChangeAndAnimation(CanvasType step)
{
    co_await engine::Seconds(battle_result_menu::SettleTime);
    // Both conditions are needed: the transition must be over, and this step's own canvas must be
    // running, before its animation starts.
    while (IsTransition() || !CanvasOf(step)->IsRunning())
        co_await engine::NextFrame();
    _IsCanvasMoving = false;
    // The best scores come whole, with nothing to reveal.
    if (step == CanvasType::PVP_POINT_UPDATE)
        _ReadHold = battle_result_menu::ArenaReadTime;

    // No await lies between the unlocking above and this switch, so a step's animation has been
    // started before the next frame comes. Steps without a case, such as the orbs and the raid
    // results, start nothing here.
    switch (step)
    {
    case CanvasType::PLAYER_EXP: ExpPlayer->StartAnimation(); break;
    case CanvasType::CHARACTER_EXP:
        for (const Ref<ResultCharacterStatus>& row : _ExpCharacters)
            row->StartAnimation();
        break;
    case CanvasType::FIRST_BONUS:
        StartTask(_StartFirstClearItemAnimationAsync(), "_StartFirstClearItemAnimationAsync");
        break;
    case CanvasType::CLEAR_BONUS:
        StartTask(_StartEveryClearItemAnimationAsync(), "_StartEveryClearItemAnimationAsync");
        break;
    case CanvasType::ITEM_BOX: StartTask(_StartEarnItemBoxAnimationAsync(), "_StartEarnItemBoxAnimationAsync"); break;
    case CanvasType::PVP_RANK_POINT: ArenaPlayerStatus->StartAnimation(); break;
    default: break;
    }
}

void BattleResultMenu::_End()
{
    // IsEnd reports this mode to the stage. Coming from ResultModeAnimation, _IsCanvasMoving is
    // still set and no task clears it, so later taps are ignored.
    _Mode = ModeType::END;
    loading_sign::Raise();
}
