#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/support/SelfBuffControllers.h"
#include "core/fsm/Fsm.h"

namespace em054
{
/// Ends a think: the unit's attack type, and "ToAttack" with "AttackType" for the flow.
template <class Enemy, class Type>
void ChooseAttack(Enemy& enemy, SorvaneLibrary::Fsm& fsm, Type type)
{
    enemy.AttackType = type;
    fsm.SetParameter("ToAttack", true);
    fsm.SetParameter("AttackType", static_cast<int>(type));
}

bool CheckHp(const UnitBase& unit, float ratio)
{
    return unit.DamageCtrl->HPRatio() >= ratio;
}
} // namespace em054

/// The berserker swordsman: it hunts players whose defence is down, back-slashes the others, and goes berserk once
/// at half its hit points.
class Em054 : public OrdinaryEnemy
{
public:
    enum class ATTACK_TYPE
    {
        NONE,
        MOVE_ATTACK,
        BACK_SLASH,
        TWISTER,
        BERSERKER,
    };

    void Init() override
    {
        OrdinaryEnemy::Init();
        AttackType = ATTACK_TYPE::NONE;
    }

    /// Not called yet: a think that asks for a share of HP left would call this; the swordsman think reads the ratio
    /// itself.
    bool CheckHp(float ratio) const { return em054::CheckHp(*this, ratio); }

    ATTACK_TYPE AttackType = ATTACK_TYPE::NONE;
};

/// Chooses among hunting a player whose defence is down, the back slash, the twister and, once, the berserker.
class Em054ActThink : public ActRouteThink
{
    enum class RNO
    {
        THINK,
        END,
    };

    using ATTACK_TYPE = Em054::ATTACK_TYPE;

    void Init() override
    {
        ActRouteThink::Init();
        Em = Unit.As<Em054>();
        Step = RNO::THINK;
        IsDefDown = false;
        keepdist = 100;
    }

    void Move() override
    {
        ActRouteThink::Move();
        if (Step != RNO::THINK || !Em)
            return;
        Step = RNO::END;
        if (Em->DamageCtrl->HPRatio() > 0.5f)
            ChooseWhileHale();
        else
            ChooseWhileHurt();
        if (Em->AttackType == ATTACK_TYPE::MOVE_ATTACK)
            InitRoute();
    }

    void ChooseWhileHale()
    {
        SearchDefenceLowered();
        if (IsDefDown)
            return em054::ChooseAttack(*Em, *Fsm, ATTACK_TYPE::MOVE_ATTACK);
        SearchNearest();
        em054::ChooseAttack(*Em, *Fsm, ATTACK_TYPE::BACK_SLASH);
    }

    void ChooseWhileHurt()
    {
        if (!Fsm->GetBoolParameter("IsBerserk"))
        {
            Em->SetFsmParameter("IsBerserk", true);
            return em054::ChooseAttack(*Em, *Fsm, ATTACK_TYPE::BERSERKER);
        }
        SearchDefenceLowered();
        if (IsDefDown)
            return em054::ChooseAttack(*Em, *Fsm, ATTACK_TYPE::TWISTER);
        SearchNearest();
        em054::ChooseAttack(*Em, *Fsm, ATTACK_TYPE::BACK_SLASH);
    }

    void SearchDefenceLowered()
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            if (player->BuffParam->GetValue(SkillEffectID::DEF_PERUP) >= 0)
                continue;
            IsDefDown = true;
            TakeIfNearer(player);
        }
    }

    void SearchNearest()
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
            TakeIfNearer(player);
    }

    void TakeIfNearer(Ref<PlayerBase> player)
    {
        const float distance = engine::Distance(player->Position, Em->Position);
        if (distance >= keepdist)
            return;
        Em->SetTargetUnit(player);
        Em->TargetPos = player->Position;
        keepdist = distance;
    }

    RNO Step = RNO::THINK;
    Ref<Em054> Em;
    bool IsDefDown = false;
    float keepdist = 100;
};

/// The back slash, leaving stamps where it turns.
class Em054ActBackSlash : public CharacterActBase
{
    void Init() override
    {
        constexpr float Delay = 8, Interval = 5;
        constexpr int Stamps = 5;
        CharacterActBase::Init();
        VfxGenerator::CreateVfxGenerator("efp_footstamp_03", Unit, "Root", 1, Delay, Interval, -1, Stamps,
                                         VfxGenerator::CONDITION::STOP, VfxGenerator::ROTATION_MODE::LOCAL, {},
                                         VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }
};

/// The roar whose shells bring the berserker.
class Em054ActBerserker : public CharacterActBase
{
};

REFLECT(Em054, OrdinaryEnemy);
REFLECT(Em054ActThink, ActRouteThink);
REFLECT(Em054ActBackSlash, CharacterActBase);
REFLECT(Em054ActBerserker, CharacterActBase);
