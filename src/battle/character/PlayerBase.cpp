/*
 * Sets up, updates and tears down a party member, and answers questions about which side it fights
 * on. Init builds the skills and smashes, hands their flows to the sub state machines and
 * subscribes to turn events; Move refreshes mana and HUD values each frame; Final undoes the
 * subscriptions and message channels. Nearly every side-dependent choice turns on IsNpc, which
 * picks the party list, battle record, opponents and HP gauge layout.
 */
#include "battle/character/PlayerBase.h"

#include "battle/character/motion/MotionCtrl.h"
#include "battle/character/motion/MotionList.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/HitGroup.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/player/ai/AIManager.h"
#include "battle/player/job/JobSetup.h"
#include "battle/player/skill/PlayerMessages.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/player/tuning/PvPCommonParam.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/enums/QuestCategory.h"
#include "net/multi/MultiManager.h"
#include "net/multi/MultiMessage.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "userdata/UserDataCharacter.h"

REFLECT(PlayerBase, CharacterBase);

void PlayerBase::CreateComponent()
{
    CharacterBase::CreateComponent();
    // The list is sized first because InitSubFlows later indexes it by skill slot and by smash
    // kind.
    SubFsm.resize(SUB_FSM_MAX);
    for (int i = 0; i < SUB_FSM_MAX; ++i)
        CreateSubFsm(i);
    AIManager = GetNode()->AddComponent<::AIManager>();
    AIManager->Player = this;
}

void PlayerBase::Init()
{
    CharacterBase::Init();
    ReplaceMotions();
    AutoMoveRno = AUTO_MOVE_RNO::IDLE;
    // Arena battles start with a configured amount of mana, all others with none.
    Mana = IsArenaBattle() ? GameMain::Instance()->CommonParam->PvPCommonParam->StartMana : 0;
    CreateChannels();
    ShlSkillCtrlList.fill(nullptr);
    IsSkillReceived = false;
    ToWin = false;

    InitPassiveParam();
    InitSkill();
    InitSmash();
    // Reads the skill and smash entries, so it has to follow the two calls that set them up.
    InitSubFlows();

    CollisionManager->PushWeightBase = CharacterSetup()->PushWeight * CharacterModelSetup()->ModelScale;
    if (IsNpc)
    {
        CollisionManager->SetHitGroup(HIT_GROUP::NPC);
        CollisionManager->SetPushGroup(HIT_GROUP::NPC);
    }
    SubscribeTurnEvents();
    Fsm->SetParameter("JobType", static_cast<int>(UnitParam->Job));

    SmashDir = ForceSmashDir = Vec3::Forward;
    SmashCount = -1;
    SmashGauge = 0;
    UseForceSmashDir = false;
    AIManager->Player = this;
    for (const auto& skill : SkillParam)
        skill->Init();
    // A copy of the side's list as it stands now, this character included; members added later are
    // not in it.
    PassThroughUnitList = FriendUnits();
}

void PlayerBase::ReplaceMotions()
{
    // Set for NPCs and arena battles even when the job has no lists to swap.
    IsMotionReplaced = IsNpc || IsArenaBattle();
    const auto job = JobSetup();
    // Both lists must have an entry, because front() on an empty one is undefined.
    if (!IsMotionReplaced || job->MotionBank.empty() || job->MotionListPool.empty())
        return;
    MotionCtrl->RemoveMotionList(job->MotionBank.front());
    MotionCtrl->AddMotionList(job->MotionListPool.front());
}

void PlayerBase::CreateChannels()
{
    // On a repeated Init the old messages give up their ids before new ones replace them. On the
    // first run the list is empty.
    for (const auto& channel : Channels())
        channel->clearNetworkId();
    PlMsgSkillExecute = New<::PlMsgSkillExecute>();
    PlMsgSkillStandby = New<::PlMsgSkillStandby>();
    PlMsgResurrect = New<::PlMsgResurrect>();
}

std::vector<Shared<MultiMessage>> PlayerBase::Channels() const
{
    // The three messages are created and dropped together, so testing one is enough.
    if (!PlMsgSkillExecute)
        return {};
    return {PlMsgSkillExecute, PlMsgSkillStandby, PlMsgResurrect};
}

void PlayerBase::InitSubFlows()
{
    for (size_t slot = 0; slot < SkillParam.size(); ++slot)
    {
        // Skill slots 0 to 4 map straight onto JOB to SKILL4. A slot without skill info keeps the
        // flow it had.
        if (const auto& info = SkillParam[slot]->SkillInfo)
            SubFsm.at(slot)->Flow = info->Fsm;
    }
    for (size_t kind = 0; kind < SmashParam.size(); ++kind)
    {
        // Smash kind 0 lands on index 5 (SMASH1) and kind 1 on index 6 (SMASH2).
        if (const auto& info = SmashParam[kind].SmashInfo)
            SubFsm.at(SMASH1 + kind)->Flow = info->Fsm;
    }
    // Runs last, once the flows are in place.
    InitSubFsm();
}

void PlayerBase::SubscribeTurnEvents()
{
    // Without a stage only the character's own events are subscribed.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
    {
        stage->OnStageInit.Add(this, &PlayerBase::OnStageInit);
        (IsNpc ? stage->OnNpcTurn : stage->OnPlayerTurn).Add(this, &PlayerBase::OnPlayerTurn);
    }
    OnMyTurnEnter.Add(this, &PlayerBase::OnMyTurnEnterPlayerBase);
    OnMyTurnLeave.Add(this, &PlayerBase::CheckBootsEndOnMyTurnLeave);
    OnMyTurnLeave.Add(this, &PlayerBase::CheckGravityEndOnMyTurnLeave);
    OnExecuteSkill.Add(this, &PlayerBase::CheckBootsEndOnExecuteSkill);
}

void PlayerBase::Move()
{
    CharacterBase::Move();

    const Ref<RaidManager> raid = RaidManager::Instance();
    const Ref<RankingManager> ranking = RankingManager::Instance();
    // In an unlimited mode mana is refilled every frame, before the HUD reads it below.
    if ((raid && raid->CheckUnlimitedMode()) || (ranking && ranking->CheckUnlimitedMode()))
        Mana = ManaMax;
    // Cleared each frame, so an ailment mark lasts no longer than until this character's next
    // Move.
    GotStatusAbnormal = false;
    UpdateHudTags();
    KeepHeadMarksInView();
}

void PlayerBase::UpdateHudTags()
{
    ::BattleHudCharacterContext& context = *BattleHudCharacterContext;
    context.SetMana(Mana);
    context.SetManaMax(ManaMax);

    const bool isMulti = GameMain::Instance()->IsMulti;
    if (isMulti)
    {
        // A hero is tagged with the number of the player who plays it now. The hero of a player who never reached the
        // battle, or who left it, is played by another, whose number it takes: the others were told that player is not
        // there, and no hero on the field may read as theirs.
        const Ref<MultiManager> multi = MultiManager::Instance();
        // Orders count from 0 and tags from 1, so order 2 shows as 3. In other game modes of a
        // networked battle the tag is 0.
        context.PartyIndex = multi->getGameMode() == GAME_MODE::MULTI ? multi->GetDispPartyOrder(PlayUserId) + 1 : 0;
    }
    context.DrawSupportCharacterTag = !isMulti && PartyMember().Character->IsHelper;
}

void PlayerBase::Final()
{
    CharacterBase::Final();
    DeletePlayerMarker(true);
    DropVfxAtOnce(SoulVfx);
    DropVfxAtOnce(ResurrectReqVfx);

    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
    {
        stage->OnStageInit.RemoveAll(this);
        // Both turn events are cleared, although SubscribeTurnEvents adds to just one of them,
        // chosen by side.
        stage->OnPlayerTurn.RemoveAll(this);
        stage->OnNpcTurn.RemoveAll(this);
        stage->OnTurnEnter.RemoveAll(this);
    }
    OnMyTurnEnter.RemoveAll(this);
    OnMyTurnLeave.RemoveAll(this);
    OnExecuteSkill.RemoveAll(this);

    // Channels() builds its list from the three members, so the ids must be released before the
    // members are set to null.
    for (const auto& channel : Channels())
        channel->releaseNetworkId();
    PlMsgSkillExecute = nullptr;
    PlMsgSkillStandby = nullptr;
    PlMsgResurrect = nullptr;
}

void PlayerBase::OnDestroyed()
{
    // The game object may already be gone. Empty references in the list are swept out along with
    // this character.
    if (const Ref<GameMain> game = GameMain::Instance())
        std::erase_if(IsNpc ? game->Npcs : game->Players,
                      [this](const Ref<PlayerBase>& member) { return !member || member.Get() == this; });
    CharacterBase::OnDestroyed();
}

bool PlayerBase::IsArenaBattle()
{
    return BattleContext::IsCategory(QUEST_CATEGORY::PVP);
}

bool PlayerBase::IsPlainFlickAttack(int skillId)
{
    // A range test, which holds only while the seven ids stay consecutive in the enum.
    return skillId >= SkillInfo::JOB001_MOVE_ATTACK && skillId <= SkillInfo::JOB007_MOVE_ATTACK;
}

bool PlayerBase::IsBrave() const
{
    return UnitParam->IsBrave;
}

Shared<JobSetup> PlayerBase::JobSetup() const
{
    return UnitSetup.As<::JobSetup>();
}

Shared<PlayerAdjustParam> PlayerBase::PlayerAdjustParam()
{
    return GameMain::Instance()->CommonParam->PlayerAdjustParam;
}

const BattleDataCharacter& PlayerBase::BattleData() const
{
    const Ref<BattleContext> context = BattleContext::Instance();
    // The record is dereferenced without a test, so the battle context must hold one for this
    // character.
    return *(IsNpc ? context->GetNpcBattleDataCharacter(NpcNo) : context->GetPlayerBattleDataCharacter(PlayerNo));
}

const BattleContext::PartyMemberInfo& PlayerBase::PartyMember() const
{
    const Ref<BattleContext> context = BattleContext::Instance();
    // SideNo picks the index that belongs to the same side; the other side's number is -1, and
    // at() would throw on it.
    return (IsNpc ? context->NpcPartyMember : context->PartyMember).at(SideNo());
}

bool PlayerBase::IsMeleeClass() const
{
    const JOB_TYPE job = UnitParam->Job;
    return job == JOB_TYPE::FENCER || job == JOB_TYPE::KNIGHT || job == JOB_TYPE::WARIER || job == JOB_TYPE::THIEF;
}

bool PlayerBase::IsRangedClass() const
{
    const JOB_TYPE job = UnitParam->Job;
    return job == JOB_TYPE::MAGICIAN || job == JOB_TYPE::MONK || job == JOB_TYPE::ARCHER;
}

bool PlayerBase::IsOpponent(Ref<PlayerBase> other) const
{
    // Both flags have to differ: a player and an NPC are opponents, two players are not.
    return IsPlayer != other->IsPlayer && IsNpc != other->IsNpc;
}

const std::vector<Ref<PlayerBase>>& PlayerBase::SideMembers() const
{
    return IsNpc ? GameMain::Instance()->Npcs : GameMain::Instance()->Players;
}

std::vector<ShlList>& PlayerBase::GameLimitShlList() const
{
    return IsNpc ? GameMain::Instance()->LimitShlListNpc : GameMain::Instance()->LimitShlList;
}

UnitList PlayerBase::EnemyUnits()
{
    const Ref<GameMain> game = GameMain::Instance();
    const PlayerList& opponents = IsNpc ? game->Players : game->Npcs;
    // Works on a copy, so adding the opposing party does not alter the game's own enemy list.
    UnitList units = game->Enemies();
    units.insert(units.end(), opponents.begin(), opponents.end());
    return units;
}

// Living enemies, with hidden characters offered only when nobody else is left. If one opponent is
// in ambush and another is not, only the second is returned; if both are in ambush, both are. The
// result is empty only when no enemy is alive.
UnitList PlayerBase::TargetableEnemyUnits()
{
    UnitList visible;
    UnitList hidden;
    for (const Ref<UnitBase>& unit : EnemyUnits())
    {
        if (unit->IsDead)
            continue;
        // Only party characters can hide; an ordinary enemy with the same buff stays in the
        // visible list.
        const bool hides = unit.As<PlayerBase>() && (unit->BuffParam->IsBuff(SkillEffectID::AMBUSH) ||
                                                     unit->BuffParam->IsBuff(SkillEffectID::HATE_DOWN));
        (hides ? hidden : visible).push_back(unit);
    }
    return visible.empty() ? hidden : visible;
}

UnitList PlayerBase::FriendUnits()
{
    // Builds a new list on each call, with the dead and this character still in it.
    return {SideMembers().begin(), SideMembers().end()};
}

void PlayerBase::HPGaugeDemo()
{
    IsNpc ? HPGaugeDemoForEnemy() : HPGaugeDemoForPlayer();
}

void PlayerBase::HPGaugePlayerStandby()
{
    // NPCs use this same stand-by layout for the player's move, the enemy's move and damage as
    // well; only the demo and death have their own.
    IsNpc ? HPGaugePlayerStandbyForEnemy(false) : HPGaugePlayerStandbyForPlayer();
}

void PlayerBase::HPGaugePlayerMove()
{
    IsNpc ? HPGaugePlayerStandbyForEnemy(false) : HPGaugePlayerMoveForPlayer();
}

void PlayerBase::HPGaugeEnemyMove()
{
    IsNpc ? HPGaugePlayerStandbyForEnemy(false) : HPGaugeEnemyMoveForPlayer();
}

void PlayerBase::HPGaugeDamage()
{
    IsNpc ? HPGaugePlayerStandbyForEnemy(false) : HPGaugeDamageForPlayer();
}

void PlayerBase::HPGaugeDead()
{
    IsNpc ? HPGaugeDeadForEnemy(false) : HPGaugeDeadForPlayer();
}
