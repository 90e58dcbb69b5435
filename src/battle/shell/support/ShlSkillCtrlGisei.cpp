/*
 * Takes blows away from nearby allies and deals them to the owners of sacrifices. Init reads
 * reach, turns and cut from the tuning and puts OnPreDamagePlayers on the allies' collision
 * managers; that handler splits a blow among the sacrifices in reach, then zeroes it for the ally.
 * The range effect is shown when the skill is enabled or revived and again as the owner's turn
 * ends, and it stops when the owner executes a skill. Counting the owner's turn starts limits how
 * long the sacrifice lasts.
 */
#include "battle/shell/support/ShlSkillCtrlGisei.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/skill/knight/GuardAdjustParams.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/scene/Node.h"

REFLECT(GiseiAdjustParam, SkillAdjustParam, FIELDS(Radius, DamageCutRate, Turn));
REFLECT(ShlSkillCtrlGisei, ShlSkillCtrl);

namespace shl_skill_ctrl_gisei
{
constexpr auto RangeVfx = "efp_recoverrange_00";
constexpr auto TakenVfx = "efp_mce01_26";
const Vec3 TakenVfxRise{0, 2.5f, 0};
} // namespace shl_skill_ctrl_gisei

void ShlSkillCtrlGisei::Init()
{
    ShlSkillCtrl::Init();
    // The base Init refused this controller, so nothing may be hooked to the allies.
    if (BeFlag == BE_FLAG::KILLED)
        return;
    OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::GISEI;
    if (const Ref<PlayerBase> player = Player())
    {
        if (const auto tuning = player->GetSkillAdjustParam<GiseiAdjustParam>(SkillId, SkillLevel))
        {
            Distance = tuning->Radius;
            Turn = tuning->Turn;
            DamageCutRate = tuning->DamageCutRate;
        }
    }
    Count = 0;
    for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
    {
        if (friendUnit && friendUnit != ParentUnit)
            friendUnit->CollisionManager->OnPreDamage.Add(this, &ShlSkillCtrlGisei::OnPreDamagePlayers);
    }
    efcNameList = {shl_skill_ctrl_gisei::RangeVfx};
    BoundingSphereOfsZero = true;
}

void ShlSkillCtrlGisei::Move()
{
    ShlSkillCtrl::Move();
    const Vec3 place = UnitUtil::ToDispPosition(Position);
    for (const VfxHandle& vfx : SkillCtrlVfxList)
        vfx->GetNode()->SetPosition(place);
    Damage = 0;
}

void ShlSkillCtrlGisei::ShowRange()
{
    PlayVfxList(efcNameList, Vec3::One * Distance, GetNode(), VFX_TYPE::GISEI);
}

void ShlSkillCtrlGisei::OnEnableSkillCtrl()
{
    ShlSkillCtrl::OnEnableSkillCtrl();
    ShowRange();
}

void ShlSkillCtrlGisei::OnResurrect()
{
    ShlSkillCtrl::OnResurrect();
    ShowRange();
}

void ShlSkillCtrlGisei::OnTurnEnterCharacterBase()
{
    // Count starts at 0 in Init, so with Turn at 2 the owner's second turn start ends the
    // sacrifice.
    if (++Count >= Turn)
        ActIdle();
}

void ShlSkillCtrlGisei::OnTurnLeaveCharacterBase()
{
    if (!IsDead)
        ShowRange();
}

void ShlSkillCtrlGisei::OnExecuteSkill(SkillInfo::SKILL_ID)
{
    StopVfxList(false);
}

bool ShlSkillCtrlGisei::OnPreDamagePlayers(HitInfo& mine, HitInfo&)
{
    const Ref<PlayerBase> struck = mine.Unit.As<PlayerBase>();
    if (IsDead || !struck || !struck->DamageCtrl)
        return true;
    ::DamageCtrl& damage = *struck->DamageCtrl;
    const float blow = damage.EveryDamage;
    // A blow of 0 is also what a sacrifice leaves behind, so the handlers of other sacrifices that
    // run later on the same blow stop here and don't charge it twice.
    if (blow <= 0 || engine::Distance(struck->Position, Position) > Distance || struck == ParentUnit)
        return true;

    // The sacrifices of the other players near the struck ally share the blow, each by its own reach.
    std::vector<Ref<ShlSkillCtrlGisei>> sharers{Ref<ShlSkillCtrlGisei>(this)};
    for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
    {
        const Ref<PlayerBase> other = friendUnit.As<PlayerBase>();
        // This owner is already the first sharer, and the struck ally's own sacrifice takes no
        // part.
        if (!other || other == ParentUnit || other == struck)
            continue;
        for (const Ref<ShlSkillCtrl>& slot : other->ShlSkillCtrlList)
        {
            const Ref<ShlSkillCtrlGisei> gisei = slot.As<ShlSkillCtrlGisei>();
            if (gisei && std::ranges::count(sharers, gisei) == 0 &&
                engine::Distance(other->Position, struck->Position) <= gisei->Distance)
            {
                sharers.push_back(gisei);
                // The search stops at the first match, so that a player pays one share however
                // many slots match.
                break;
            }
        }
    }
    // This sacrifice's cut applies to all the sharers. A blow of 300 with two sharers and a cut of
    // 70 costs each of them 300 / 2 * 30 / 100 = 45.
    int64_t share = static_cast<int64_t>(blow / static_cast<float>(sharers.size()) * (100 - DamageCutRate) / 100);
    Damage = share;
    // A cut far enough above 100 makes the share negative; the blow then vanishes and nobody pays.
    if (share < 0)
    {
        damage.EveryDamage = 0;
        return true;
    }
    // The cast drops fractions, so a share of 0.6 has become 0 by now; a sharer pays at least 1.
    share = std::max<int64_t>(share, 1);
    const Ref<GameMain> game = GameMain::Instance();
    for (const Ref<ShlSkillCtrlGisei>& sharer : sharers)
    {
        const Ref<CharacterBase> owner = sharer->ParentUnit.As<CharacterBase>();
        if (!owner)
            continue;
        owner->DamageHP(static_cast<int>(std::min<int64_t>(share, std::numeric_limits<int>::max())), true);
        VfxSystem::Instance()->Play(shl_skill_ctrl_gisei::TakenVfx,
                                    UnitUtil::ToDispPosition(owner->Position) + shl_skill_ctrl_gisei::TakenVfxRise);
        if (sharer->SkillFsm)
            sharer->SkillFsm->SetParameter("ToHit", true);
        const bool isPlayerSide = !owner.As<PlayerBase>() || owner.As<PlayerBase>()->IsPlayer;
        const int noDeath = isPlayerSide ? GameMain::PLAYER_NO_DEATH : GameMain::NPC_NO_DEATH;
        // With its side's no-death flag set, an owner brought below 1 HP is put back to 1. An
        // owner that is no PlayerBase goes by the player side's flag.
        if ((game->GameMainFlag & noDeath) != 0 && owner->DamageCtrl->HP() < 1)
            owner->DamageCtrl->SetHP(1);
    }
    damage.EveryDamage = 0;
    return true;
}

void ShlSkillCtrlGisei::RemoveHandlers()
{
    if (!ParentUnit)
        return;
    for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
    {
        if (friendUnit && friendUnit != ParentUnit && friendUnit->CollisionManager)
            friendUnit->CollisionManager->OnPreDamage.RemoveAll(this);
    }
}

void ShlSkillCtrlGisei::Final()
{
    ShlSkillCtrl::Final();
    StopVfxList(false);
    RemoveHandlers();
}
