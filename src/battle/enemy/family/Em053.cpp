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

namespace em053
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
} // namespace em053

/// The armoured guard: it raises its defence when it has none raised, puts on a super armour once when badly hurt,
/// and attacks only while protected.
class Em053 : public OrdinaryEnemy
{
public:
    enum class ATTACK_TYPE
    {
        NONE,
        MOVE_ATTACK,
        TACKLE,
        FORTRESSS,
        SUPER_ARMOR,
    };

    void Init() override
    {
        OrdinaryEnemy::Init();
        UsedSuperArmor = false;
        AttackType = ATTACK_TYPE::NONE;
    }

    /// Not called yet: a think that asks for a share of HP left would call this; the armour think reads the ratio
    /// itself.
    bool CheckHp(float ratio) const { return em053::CheckHp(*this, ratio); }

    ATTACK_TYPE AttackType = ATTACK_TYPE::NONE;
    Ref<ShlSkillCtrlSuperArmor> ShlSuperArmor;
    bool UsedSuperArmor = false;
};

/// Raises its defence, puts its super armour on, or attacks: with a tackle when a player is nearer than `float0`.
class Em053ActThink : public CharacterActBase
{
    enum class RNO
    {
        THINK,
        END,
    };

    using ATTACK_TYPE = Em053::ATTACK_TYPE;

    void Init() override
    {
        CharacterActBase::Init();
        Em = Unit.As<Em053>();
        Rno = RNO::THINK;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno != RNO::THINK || !Em)
            return;
        Rno = RNO::END;
        const bool isProtected = Em->BuffParam->GetValue(SkillEffectID::DEF_PERUP) >= 1 ||
                                 Em->BuffParam->GetValue(SkillEffectID::DEF_PLUS) >= 1 ||
                                 (Em->ShlSuperArmor && !Em->ShlSuperArmor->IsDead);
        if (!isProtected)
        {
            if (Em->DamageCtrl->HPRatio() <= 0.5f && !Em->UsedSuperArmor)
            {
                Em->UsedSuperArmor = true;
                return em053::ChooseAttack(*Em, *Fsm, ATTACK_TYPE::SUPER_ARMOR);
            }
            if (Em->AttackType != ATTACK_TYPE::FORTRESSS)
                return em053::ChooseAttack(*Em, *Fsm, ATTACK_TYPE::FORTRESSS);
        }
        const Ref<UnitBase> nearest = FindNearestPlayer();
        Em->SetTargetUnit(nearest);
        const bool isClose = nearest && engine::Distance(nearest->Position, Em->Position) < ActParam->float0;
        em053::ChooseAttack(*Em, *Fsm, isClose ? ATTACK_TYPE::TACKLE : ATTACK_TYPE::MOVE_ATTACK);
    }

    RNO Rno = RNO::THINK;
    Ref<Em053> Em;
};

/// Puts on the super armour that the state's shells bring: `int1` per cent off every hit, for `int0` turns.
class Em053ActSuperArmor : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        Em = Unit.As<Em053>();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (const Shared<ShlClip>& clip : clips)
        {
            const Ref<ShlSkillCtrlSuperArmor> armour = clip ? clip->ShlBase.As<ShlSkillCtrlSuperArmor>() : nullptr;
            if (!armour)
                continue;
            armour->Turn = ActParam->int0;
            armour->CutRate = static_cast<float>(ActParam->int1);
            if (Em)
                Em->ShlSuperArmor = armour;
        }
    }

    Ref<Em053> Em;
};

/// A tackle that hits as though its power were its raised defence; it sets off at frame 30 and stops at 35.
class Em053ActTackle : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        START,
        MOVE,
    };

    void Init() override
    {
        constexpr int PushIterations = 32;
        CharacterActBase::Init();
        Em = Unit.As<Em053>();
        Rno = RNO::INIT;
        const float raised = static_cast<float>(Unit->BuffParam->GetValue(SkillEffectID::DEF_PERUP));
        const float added = static_cast<float>(Unit->BuffParam->GetValue(SkillEffectID::DEF_PLUS));
        float factor = raised * DamageCtrl::FRACTION + 1;
        if (Em && Em->ShlSuperArmor && !Em->ShlSuperArmor->IsDead)
            factor *= ActParam->float0;
        const float power = static_cast<float>(std::max(1, Unit->UnitParam->Power));
        Character()->SetPowerRate(CharacterBase::POWER_RATE::CHARACTER,
                                  factor * (added + static_cast<float>(Unit->UnitParam->MeleeDefence)) / power);
        DefaultPushIteration = CollisionCollider::Instance()->PushIteration;
        CollisionCollider::Instance()->PushIteration = PushIterations;
    }

    void Move() override
    {
        constexpr float SetOff = 30, Stop = 35;
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::START; break;
        case RNO::START:
            if (frame >= SetOff)
            {
                Unit->Velocity = Character()->Forward() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            if (frame >= Stop)
                Unit->Velocity = Vec3::Zero;
            break;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        Character()->SetPowerRate(CharacterBase::POWER_RATE::CHARACTER, 1);
        CollisionCollider::Instance()->PushIteration = DefaultPushIteration;
    }

    RNO Rno = RNO::INIT;
    Ref<Em053> Em;
    int DefaultPushIteration = 4;
};

REFLECT(Em053, OrdinaryEnemy);
REFLECT(Em053ActThink, CharacterActBase);
REFLECT(Em053ActSuperArmor, CharacterActBase);
REFLECT(Em053ActTackle, CharacterActBase);
