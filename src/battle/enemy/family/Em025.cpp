/*
 * Runs a slime that divides once and, if born of the poison boss, carries a shell that answers
 * hits. The think action lets the division go ahead, the division action has CreateDivision build
 * the copy and halve the HP, and the copy takes its share from StartLife in an appear action of
 * its own. The two then slide apart from one spot. The Division flag, set on both, stops a second
 * split. OnDamage aims the poison shell at whoever landed the hit and switches it on.
 */
#include "battle/enemy/family/Em025.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/boss/em028/Em028.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/shell/enemy/em025/ShlEm025Poisonbody.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/math/MathExt.h"

namespace em025
{
// Inclusive: the think action aborts above this, so a slime at exactly half divides.
constexpr float DivisionHpRatio = 0.5f;
constexpr float SlideDistance = 0.5f; ///< Each of the two slides this far, at one unit a second.
} // namespace em025

void Em025::Init()
{
    OrdinaryEnemy::Init();
    // Read before CreatePoisonBody, which does nothing without it.
    adjParam = CharacterSetup()->AdjustParam.As<Em025AdjustParam>();
    if (IsChildOfEm028())
        CreatePoisonBody();
}

void Em025::Final()
{
    if (shlPoisonBody)
        shlPoisonBody->Kill();
    shlPoisonBody = nullptr;
    OrdinaryEnemy::Final();
}

void Em025::Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe)
{
    OrdinaryEnemy::Resurrect(hp, shiftState, playSe);
    if (IsChildOfEm028())
        CreatePoisonBody();
}

bool Em025::IsChildOfEm028() const
{
    return AppearType == WaveUnitAppearType::Em025ChildOfEm028;
}

void Em025::CreatePoisonBody()
{
    // For a new slime shlPoisonBody then stays null, which OnDamage checks before it uses the
    // shell.
    if (!adjParam || !adjParam->PoisonBodyShlSetup)
        return;
    shlPoisonBody = ShlBase::CreateShl(adjParam->PoisonBodyShlSetup, {}, Quat{}, {}, this).As<ShlEm025Poisonbody>();
}

bool Em025::OnDamage(HitInfo& mine, HitInfo& other)
{
    // The base settles the hit first, and one for which it returns false wakes no poison.
    const bool result = OrdinaryEnemy::OnDamage(mine, other);
    // The mother that bore it is never poisoned by its own child.
    if (result && other.AttackSuccessful && shlPoisonBody && IsChildOfEm028() && other.Unit.As<CharacterBase>() &&
        !other.Unit.As<Em028>())
    {
        // Attackers add up over the hits, and one that strikes twice stands in the list twice.
        shlPoisonBody->CollisionManager->ExclusiveList.push_back(other.Unit);
        shlPoisonBody->CollisionManager->Active = true;
    }
    return result;
}

void Em025::CreateDivision(Vec3 position, Quat rotation)
{
    // Set before the creation is known to have worked, so a failed copy is not tried again.
    Division = true;
    const Ref<EnemyBase> created = CreateEnemy(enemy_id, UnitParam->Agility);
    if (!created)
        return;
    created->Position = created->DispPosition = position;
    created->Rotation = created->DispRotation = rotation;
    created->AppearState = "DivisionAppear";
    WaveManager::Instance()->AddUnit(created);
    TurnManager::Instance()->Entry(created, UnitParam->Agility);
    if (const Ref<Em025> copy = created.As<Em025>())
    {
        // Rounded up, so a slime with any HP left leaves neither half at 0: 101 gives 51 to each,
        // and 1 gives 1 to each.
        DamageCtrl->SetHP((DamageCtrl->HP() + 1) / 2);
        copy->Division = true;
        // Stored, not applied: the copy's appear action sets it as HP in its Init.
        copy->StartLife = DamageCtrl->HP();
        // Passes on the tie to the poison boss, so IsChildOfEm028 holds for the copy too.
        copy->AppearType = AppearType;
        copy->InstantFlagReq |= REFRESH_HP_GAUGE;
    }
    InstantFlagReq |= REFRESH_HP_GAUGE;
}

/// The bounce into a foe: the shared step-in strike, whose blow is the same for every kind of slime.
class Em025ActMoveAttack : public EmActUntypedStepInStrike
{
};

/// Lets the flow go on to the division once the slime is at half its HP, unless it has divided already.
class Em025ActThinkDivision : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The answer is given in the first Move and not repeated until Init resets Rno.
        if (Rno != RNO::INIT)
            return;
        const Ref<Em025> slime = Unit.As<Em025>();
        if (!slime || slime->Division || slime->DamageCtrl->HPRatio() > em025::DivisionHpRatio)
            AbortAction();
        else
            EndAction();
        Rno = RNO::END;
    }

private:
    RNO Rno = RNO::INIT;
};

/// Makes the copy and slides half a unit to the left, while the copy slides to the right.
class Em025ActDivision : public CharacterActBase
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
        Rno = RNO::INIT;
        dist = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            // The copy gets the same place and facing, so the two opposite slides part the pair by
            // about a full unit.
            if (const Ref<Em025> slime = Unit.As<Em025>())
                slime->CreateDivision(Unit->Position, Unit->Rotation);
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            Unit->Position -= SorvaneLibrary::MathExt::GetAxisX(Unit->Rotation) * DeltaTimeSec;
            dist += DeltaTimeSec;
            // Tested after the step, so the slide runs slightly over: steps of 0.2 stop at 0.6.
            if (dist > em025::SlideDistance)
            {
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

private:
    RNO Rno = RNO::INIT;
    float dist = 0;
};

/// The copy's entrance: it takes its share of the HP and slides half a unit to the right.
class Em025ActDivisionAppear : public CharacterActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::MOVE;
        dist = 0;
        if (const Ref<Em025> slime = Unit.As<Em025>())
            slime->DamageCtrl->SetHP(slime->StartLife);
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno != RNO::MOVE)
            return;
        // Mirrors the step in Em025ActDivision; a change to one alone makes the pair part
        // unevenly.
        Unit->Position += SorvaneLibrary::MathExt::GetAxisX(Unit->Rotation) * DeltaTimeSec;
        dist += DeltaTimeSec;
        if (dist > em025::SlideDistance)
        {
            EndAction();
            Rno = RNO::END;
        }
    }

private:
    RNO Rno = RNO::MOVE;
    float dist = 0;
};

REFLECT(Em025AdjustParam, AdjustParam, FIELDS(PoisonBodyShlSetup));
REFLECT(Em025, OrdinaryEnemy);
REFLECT(Em025ActMoveAttack, EmActUntypedStepInStrike);
REFLECT(Em025ActThinkDivision, CharacterActBase);
REFLECT(Em025ActDivision, CharacterActBase);
REFLECT(Em025ActDivisionAppear, CharacterActBase);
