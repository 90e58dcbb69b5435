// Venom Nail: a dash whose first cut on each unit poisons it, lowering its attack and defence; the list of the
// poisoned lives in a shell that the skill's acts share.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/ShlVenomNail.h"

#include <algorithm>

/// How much Venom Nail's poison lowers, and for how long; the same at every level.
class skill7016AjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float AttackDownPercent = 0;
        float DeffenceDownPercent = 0;
        int DebuffTurn = 0;
    };

    Param lv1;
};

namespace venom_nail_acts
{
/// The poison's tuning and the shared list, as the acts of one use of the skill read them.
struct Poison
{
    skill7016AjustParam::Param Param;
    float AttackDownPercent = 0;
    float DeffenceDownPercent = 0;
    int DebuffTurn = 0;
    Ref<ShlVenomNail> List;

    void Read(PlayerBase& thief)
    {
        if (const auto tuning = thief.GetSkillAdjustParam<skill7016AjustParam>())
        {
            Param = tuning->lv1;
            AttackDownPercent = Param.AttackDownPercent;
            DeffenceDownPercent = Param.DeffenceDownPercent;
            DebuffTurn = Param.DebuffTurn;
        }
        List = thief.TargetShl.As<ShlVenomNail>();
    }

    bool HasHit(const Ref<UnitBase>& unit) const { return List && std::ranges::count(List->AttackedUnits, unit) > 0; }

    void Weaken(const Ref<UnitBase>& thief, UnitBase& unit) const
    {
        const auto lowering = [](float percent) { return -static_cast<int>(percent / 100 / DamageCtrl::FRACTION); };
        unit.BuffManager->AddBuff(thief, SkillEffectID::DAMAGE_UP_PER, lowering(AttackDownPercent), DebuffTurn, 0,
                                  BuffData::DEC_TYPE::NONE, true);
        unit.BuffManager->AddBuff(thief, SkillEffectID::DEF_PERUP, lowering(DeffenceDownPercent), DebuffTurn, 0,
                                  BuffData::DEC_TYPE::NONE, true);
    }
};

void RenewHits(UnitBase& unit)
{
    CollisionManager& collision = *unit.CollisionManager;
    collision.SetCollisionSequence(collision.CollisionSequence, collision.CurrentFrame,
                                   CollisionManager::UID_OVERRIDE::FORCE_UPDATE, /*clearShapes=*/true);
}
} // namespace venom_nail_acts

/// The first dash, which makes the shell that keeps the list of the poisoned.
class PlActVenomNailStart : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        if (!ActParam->Shl.empty())
            Unit->TargetShl = ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Vec3::Zero, Quat::Identity, {}, Unit);
    }
};

/// The poisoning dash: a unit's first cut poisons it, later ones after a bounce use the second attack.
class PlActVenomNailMove : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        Player()->SmokeOn = false;
        Poison.Read(*Player());
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = PlActMove::OnAttack(mine, other);
        const Ref<UnitBase> target = other.Unit;
        const Shared<AttackParam> attack = mine.AttackParam();
        if (!answer || !target || !target->BuffManager || !attack)
            return answer;
        const bool again = Poison.HasHit(target);
        if (attack->AttackParamPool.size() > (again ? 1u : 0u))
            mine.SetAttackParam(attack->AttackParamPool.at(again ? 1 : 0));
        if (!again)
        {
            if (Poison.List)
                Poison.List->AttackedUnits.push_back(target);
            Poison.Weaken(Unit, *target);
        }
        return answer;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        venom_nail_acts::RenewHits(*Unit);
        return PlActMove::OnPostScrPush(wall);
    }

    bool OnPushRebound(HitInfo& mine, HitInfo& other) override
    {
        venom_nail_acts::RenewHits(*Unit);
        return PlActMove::OnPushRebound(mine, other);
    }

    venom_nail_acts::Poison Poison;
};

/// The close: the thief slows to a stop over the state's time-out, poisoning whoever it still meets unpoisoned.
class PlActVenomNailFinish : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        rno = RNO::INIT;
        StopTimer = 0;
        StopTime = ActParam->Timeout;
        Poison.Read(*Player());
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (rno)
        {
        case RNO::INIT:
            StopTimer += DeltaTime60;
            vel = Unit->Velocity;
            rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            StopTimer += DeltaTime60;
            if (StopTimer >= StopTime)
            {
                Unit->Velocity = Vec3::Zero;
                rno = RNO::END;
            }
            else
            {
                Unit->Velocity = engine::Lerp(vel, Vec3::Zero, StopTimer / StopTime);
            }
            break;
        case RNO::END: EndAction(); break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = CharacterActBase::OnAttack(mine, other);
        if (answer && other.Unit && other.Unit->BuffManager && !Poison.HasHit(other.Unit))
            Poison.Weaken(Unit, *other.Unit);
        return answer;
    }

    void Final() override
    {
        if (Poison.List)
            Poison.List->AttackedUnits.clear();
        CharacterActBase::Final();
        if (Unit->TargetShl)
        {
            Unit->TargetShl->KillRequest();
            Unit->TargetShl = nullptr;
        }
    }

    RNO rno = RNO::INIT;
    float StopTimer = 0;
    float StopTime = 0;
    Vec3 vel{};
    venom_nail_acts::Poison Poison;
};

REFLECT(skill7016AjustParam::Param, void, FIELDS(AttackDownPercent, DeffenceDownPercent, DebuffTurn));
REFLECT(skill7016AjustParam, SkillAdjustParam, FIELDS(lv1));
REFLECT(PlActVenomNailStart, PlActMove);
REFLECT(PlActVenomNailMove, PlActMove);
REFLECT(PlActVenomNailFinish, CharacterActBase);
