// The crab's attack cycle: at each of its turns the think issues the attack held in `AttackType` and stores the one
// that follows, walking a fixed sequence back to THINK, where it chooses anew from its anger and its edition.
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em008/Em008Act.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

/// The think of every crab but the dark, huge, water and wood ones.
class Em008ActThink : public BossAct<Em008, EmActThink>
{
public:
    void MoveNormal();
    void MoveHard();
    void Think();
    void ThinkHard();
    void SetPunchAttack();
    void SetRollingAttack();
    void SetMissileAttack();
    void SetPunchCombo();
    void SetRollingCombo();
    void SetMissileCombo();
    void SetPunchRollingMissileCombo();
    void SetMissileImmediate();
    void SetPunchComboHard();
    void SetRollingComboHard();
    void SetRollingTwiceHard();
    void SetRollingImmediateHard();

private:
    using ATTACK_TYPE = Em008AttackType;

    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(false);
        // The punch act ends its combo once no living player is left unstruck, so strikes from an
        // earlier turn must be forgotten here, or a new combo could stop after its first blow.
        Em->ClearHitList();
        Em->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER, 1);
        // Taken before the override below, which would otherwise lose the due attack. With ROLLING
        // due and `MissileTurn` at 0, a calm crab issues MISSILE_IMMEDIATE, and
        // `SetMissileImmediate` then puts ROLLING back as the next step.
        Em->CurrentAction = Em->AttackType;
        // The countdown interrupts the cycle; the attack that was due stays in `CurrentAction`.
        if (Em->AllwaysMissile && Em->MissileTurn < 1 && !Em->IsAnger)
            Em->AttackType = ATTACK_TYPE::MISSILE_IMMEDIATE;
        // The single attacks do not write ComboType, so without this reset a plain punch would
        // carry the type left by an earlier combo.
        em008_act::SetCombo(*Em, Em008ComboType::NONE);
        Em->SetFsmParameter("ComboCount", 0);
    }

    void Advance() override
    {
        // Comes before the dispatch because the steps branch on `IsAnger`; a change made here
        // already counts for the step that follows.
        Em->CheckAngerEnd();
        if (Em->IsAppear(WaveUnitAppearType::Em008Hard))
            MoveHard();
        else
            MoveNormal();
    }

    bool IsHard() const { return Em->IsAppear(WaveUnitAppearType::Em008Hard); }
    bool AboveFirstHardRatio() const { return Em->HpRatio() > Em->ToAngerHpRatio.front(); }
};

// Each `Set...` step issues the attack it was entered for and only then stores the follower.
// `Think` and the swaps for an always-missile crab store without issuing, so their choice goes out
// on a later pass.
void Em008ActThink::MoveNormal()
{
    switch (Em->AttackType)
    {
    case ATTACK_TYPE::PUNCH: SetPunchAttack(); break;
    case ATTACK_TYPE::PUNCH_COMBO: SetPunchCombo(); break;
    case ATTACK_TYPE::ROLLING_COMBO: SetRollingCombo(); break;
    case ATTACK_TYPE::PUNCH_ROLLING_MISSILE_COMBO:
        if (Em->AllwaysMissile)
            Em->AttackType = ATTACK_TYPE::ROLLING_COMBO;
        else
            SetPunchRollingMissileCombo();
        break;
    // An angry always-missile crab therefore repeats ROLLING_COMBO: that step stores
    // MISSILE_COMBO, which is turned back here, until anger is over and the step stores THINK.
    case ATTACK_TYPE::MISSILE_COMBO:
        if (Em->AllwaysMissile)
            Em->AttackType = ATTACK_TYPE::ROLLING_COMBO;
        else
            SetMissileCombo();
        break;
    case ATTACK_TYPE::ROLLING: SetRollingAttack(); break;
    case ATTACK_TYPE::MISSILE:
        if (Em->AllwaysMissile)
            Em->AttackType = ATTACK_TYPE::PUNCH;
        else
            SetMissileAttack();
        break;
    case ATTACK_TYPE::MISSILE_IMMEDIATE: SetMissileImmediate(); break;
    default: Think(); break;
    }
}

// PUNCH_COMBO leads to ROLLING_COMBO, which leads to itself or back to PUNCH_COMBO. Neither stores
// THINK, so `ThinkHard` is reached only when `AttackType` holds a value with no case here, such as
// THINK or PUNCH.
void Em008ActThink::MoveHard()
{
    switch (Em->AttackType)
    {
    case ATTACK_TYPE::PUNCH_COMBO: SetPunchComboHard(); break;
    case ATTACK_TYPE::ROLLING_COMBO: SetRollingComboHard(); break;
    case ATTACK_TYPE::ROLLING_TWICE: SetRollingTwiceHard(); break;
    case ATTACK_TYPE::MISSILE_IMMEDIATE: SetMissileImmediate(); break;
    case ATTACK_TYPE::ROLLING_IMMEDIATE: SetRollingImmediateHard(); break;
    default: ThinkHard(); break;
    }
}

void Em008ActThink::Think()
{
    if (!Em->IsAnger)
        Em->AttackType = ATTACK_TYPE::PUNCH;
    else if (Em->AllwaysMissile && Em->AngerTurnCount == 0)
        Em->AttackType = ATTACK_TYPE::MISSILE_IMMEDIATE;
    else
        Em->AttackType = ATTACK_TYPE::PUNCH_COMBO;
    Em->AttackCount = 0;
    // Brings the copy made in `Init` into step with the new choice, since a calm
    // `SetMissileImmediate` goes back to whatever `CurrentAction` holds.
    Em->CurrentAction = Em->AttackType;
}

void Em008ActThink::ThinkHard()
{
    if (Em->IsAnger)
    {
        Em->AttackType = ATTACK_TYPE::MISSILE_IMMEDIATE;
        Em->AttackCount = 0;
        return;
    }
    // With the default first ratio of 0.6, a crab at 0.7 of its health opens with the roll combo
    // and one at 0.5 with the punch combo; standing exactly at the ratio counts as below it.
    Em->AttackType = AboveFirstHardRatio() ? ATTACK_TYPE::ROLLING_COMBO : ATTACK_TYPE::PUNCH_COMBO;
    Em->AttackCount = 0;
    Em->CurrentAction = Em->AttackType;
}

void Em008ActThink::SetPunchAttack()
{
    em008_act::Issue(*Em);
    Em->SetTargetUnit(FindNearestPlayer());
    ++Em->AttackCount;
    // `Think` zeroes the count, so the first punch makes it 1 and stores PUNCH, and the second
    // makes it 2 and stores ROLLING. Anger is tested first: a crab angered midway thinks again
    // after this punch instead of finishing the calm sequence.
    if (Em->IsAnger)
        Em->AttackType = ATTACK_TYPE::THINK;
    else if (Em->IsAppear(WaveUnitAppearType::Em008Punch) || Em->AttackCount < 2)
        Em->AttackType = ATTACK_TYPE::PUNCH;
    else
        Em->AttackType = ATTACK_TYPE::ROLLING;
}

void Em008ActThink::SetRollingAttack()
{
    em008_act::Issue(*Em);
    Em->SetTargetUnit(FindFarthestPlayer());
    Em->AttackType = ATTACK_TYPE::THINK;
}

void Em008ActThink::SetMissileAttack()
{
    em008_act::Issue(*Em);
    Em->AttackType = ATTACK_TYPE::THINK;
}

// An angry crab without the always-missile flag goes from here to MISSILE_COMBO, then
// ROLLING_COMBO, and swaps between those two. Once it is calm, whichever combo is issued next
// stores THINK.
void Em008ActThink::SetPunchCombo()
{
    em008_act::Issue(*Em);
    em008_act::SetCombo(*Em, Em008ComboType::PUNCH_PUNCH);
    Em->AttackType = Em->IsAnger ? ATTACK_TYPE::MISSILE_COMBO : ATTACK_TYPE::THINK;
}

void Em008ActThink::SetRollingCombo()
{
    em008_act::Issue(*Em);
    em008_act::SetCombo(*Em, Em008ComboType::PUNCH_ROLLING);
    Em->AttackType = Em->IsAnger ? ATTACK_TYPE::MISSILE_COMBO : ATTACK_TYPE::THINK;
}

void Em008ActThink::SetMissileCombo()
{
    em008_act::Issue(*Em);
    em008_act::SetCombo(*Em, Em008ComboType::PUNCH_MISSILE);
    Em->AttackType = Em->IsAnger ? ATTACK_TYPE::ROLLING_COMBO : ATTACK_TYPE::THINK;
}

void Em008ActThink::SetPunchRollingMissileCombo()
{
    em008_act::Issue(*Em);
    em008_act::SetCombo(*Em, Em008ComboType::PUNCH_ROLLING);
    Em->AttackType = ATTACK_TYPE::THINK;
}

void Em008ActThink::SetMissileImmediate()
{
    em008_act::Issue(*Em);
    // For a calm crab the barrage was an interruption, so the due attack is resumed; for an angry
    // one it opens the sequence, and a roll follows.
    if (!Em->IsAnger)
        Em->AttackType = Em->CurrentAction;
    else if (IsHard())
        Em->AttackType = ATTACK_TYPE::ROLLING_IMMEDIATE;
    else
        Em->AttackType = ATTACK_TYPE::ROLLING_COMBO;
}

void Em008ActThink::SetPunchComboHard()
{
    em008_act::Issue(*Em);
    em008_act::SetCombo(*Em, Em008ComboType::PUNCH_PUNCH);
    Em->AttackType = ATTACK_TYPE::ROLLING_COMBO;
}

void Em008ActThink::SetRollingComboHard()
{
    em008_act::Issue(*Em);
    em008_act::SetCombo(*Em, Em008ComboType::PUNCH_ROLLING);
    // The ratio is read again after each roll combo, so a crab that falls to it changes from
    // repeated roll combos to punch and roll combos in turn.
    Em->AttackType = AboveFirstHardRatio() ? ATTACK_TYPE::ROLLING_COMBO : ATTACK_TYPE::PUNCH_COMBO;
}

void Em008ActThink::SetRollingTwiceHard()
{
    em008_act::Issue(*Em);
    em008_act::SetCombo(*Em, Em008ComboType::ROLLING_ROLLING);
    Em->AttackType = ATTACK_TYPE::PUNCH_COMBO;
}

void Em008ActThink::SetRollingImmediateHard()
{
    em008_act::Issue(*Em);
    Em->ToRollingImmediate = true;
    Em->AttackType = ATTACK_TYPE::PUNCH_COMBO;
}

REFLECT(Em008ActThink, EmActThink);
