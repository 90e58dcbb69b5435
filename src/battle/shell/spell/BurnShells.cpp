/*
 * Limits a burn's hits to units that are reeling, and carries a strike's fire and wind from a
 * short delay to their stop. In the strike, Init clears the flow parameters, Move counts the delay
 * and then waits for IsMoveStart before the flame sinks, and PlaceEffects runs at the end of each
 * Move. The order of SkillVfxList, fire before wind, decides which effect is scaled and held at
 * its own height.
 */
#include "battle/shell/spell/BurnShells.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlBurn, ShlBase);
REFLECT(ShlBurnStrike, ShlBase, METHODS(EndAction, StopBurnStikeVfx));

namespace burn_shells
{
bool IsReeling(const Ref<UnitBase>& unit)
{
    if (!unit)
        return false;
    const ActionParam::ACTION_TYPE type = unit->ActionType();
    return type == ActionParam::ACTION_TYPE::BLOWN || type == ActionParam::ACTION_TYPE::SHRINK;
}
} // namespace burn_shells

bool ShlBurn::OnAttack(HitInfo& mine, HitInfo& other)
{
    // The base handles the hit first, so whatever it does happens even when the reeling test then
    // turns the result to false.
    const bool result = ShlBase::OnAttack(mine, other);
    // Either unit will do: the one struck or the shell's own target.
    return result && (burn_shells::IsReeling(other.Unit) || burn_shells::IsReeling(TargetUnit()));
}

bool ShlBurn::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    ShlBase::OnAttackResult(mine, other);
    const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>();
    // A unit already in black flame is left alone, so ToKokuen is not applied to it again.
    if (ParentUnit && ParentUnit->IsKokuen() && struck && !struck->IsKokuen())
        struck->ToKokuen();
    return true;
}

void ShlBurnStrike::Init()
{
    ShlBase::Init();
    rno = RNO::INIT;
    Timer = 0;
    SkillVfxList.clear();
    parentChara = ParentUnit.As<CharacterBase>();
    Fsm->SetParameter("IsEffectEnd", false);
    Fsm->SetParameter("IsMoveStart", false);
}

void ShlBurnStrike::PlayBurnStrikeVfx()
{
    const VfxHandle fire = VfxSystem::Instance()->Play(efp_fire_name, GetNode(), DeltaTimeCtrl);
    const VfxHandle wind = VfxSystem::Instance()->Play(efp_wind_name, GetNode(), DeltaTimeCtrl);
    if (parentChara)
    {
        const Ref<engine::Node> trans = parentChara->FindTransform("Trans");
        const Ref<engine::Node> weapon = parentChara->FindTransform("R_Weapon");
        efp_fire_pos = trans ? trans->Position() : parentChara->DispPosition;
        // Sets both heights at once: a weapon at height 1.4 makes both 1.4, and without one the
        // height found above stays.
        efp_fire_pos_y = efp_fire_pos.y = weapon ? weapon->Position().y : efp_fire_pos.y;
    }
    if (fire)
        fire->GetNode()->SetPosition(efp_fire_pos);
    SkillVfxList.push_back(fire);
    SkillVfxList.push_back(wind);
}

void ShlBurnStrike::Move()
{
    ShlBase::Move();
    switch (rno)
    {
    case RNO::INIT:
        // Tested before the timer grows: with a wait of 1 and steps of 1, the first pass only
        // counts and the second starts the effects.
        if (Timer >= WaitArmUpTime)
        {
            PlayBurnStrikeVfx();
            rno = RNO::WAIT;
        }
        Timer += DeltaTime60();
        break;
    case RNO::WAIT:
        if (Fsm->GetBoolParameter("IsMoveStart"))
            rno = RNO::MOVE;
        break;
    // A flame at 1.5 reaches the floor of 0.5 after 20 frames; one that starts lower is lifted to
    // 0.5.
    case RNO::MOVE: efp_fire_pos_y = std::max(efp_fire_pos_y - SinkSpeed * DeltaTime60(), LowestFlame); break;
    case RNO::START:
    case RNO::END: break;
    }
    PlaceEffects();
}

void ShlBurnStrike::PlaceEffects()
{
    const Vec3 shown = UnitUtil::ToDispPosition(Position);
    // The first int is a percentage: 150 gives 1.5, and an empty list gives full size.
    const float scale = IntParam.empty() ? 1 : static_cast<float>(IntParam.front()) / 100;
    for (size_t index = 0; index < SkillVfxList.size(); ++index)
    {
        const VfxHandle& vfx = SkillVfxList[index];
        // A null handle is skipped but keeps its slot, so index 0 still means the fire.
        if (!vfx)
            continue;
        vfx->GetNode()->SetPosition(shown);
        if (index == 0)
        {
            efp_fire_pos = {shown.x, efp_fire_pos_y, shown.z};
            vfx->GetNode()->SetPosition(efp_fire_pos);
            vfx->ScaleOffset = {scale, scale, scale};
        }
    }
}

void ShlBurnStrike::EndAction()
{
    Fsm->SetParameter("IsActionEnd", true);
}

void ShlBurnStrike::StopBurnStikeVfx(bool force)
{
    for (const VfxHandle& vfx : SkillVfxList)
    {
        if (vfx)
            force ? vfx->StopForce() : vfx->Stop();
    }
    // Once the list is empty, PlaceEffects no longer moves an effect that is still fading.
    SkillVfxList.clear();
}
