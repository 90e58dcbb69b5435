// The golem's think: it chooses an attack by the limbs on its body, the players close by and its count of blows, and
// hands it to its flow a frame later. An expired countdown breaks its limbs off for good instead.
#include "battle/character/PlayerBase.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em022/Em022Act.h"
#include "battle/framework/GameMain.h"
#include "core/fsm/Fsm.h"

class Em022ActThink : public BossAct<Em022, EmActThink>
{
public:
    // Distance below which a player counts as close; one standing at exactly 3 does not.
    float NEAR_LENGTH = 3;

private:
    using ATTACK_TYPE = Em022AttackType;
    using COMBO_TYPE = Em022ComboType;

    void Advance() override
    {
        // The final mode is tested too, because the turn count may stay at 0 after the limbs are
        // gone, and the golem must still think then.
        if (Em->ForceFinalModeTurn != 0 || Em->IsFinalMode())
            EmAI();
        else
            Em->ForceFinalModeByCountdown();
    }

    bool CanTeraPile() const { return Em->R_Arm(); }
    bool CanMegaPunch() const { return Em->L_Arm(); }
    // One leg is enough; em022_attacks::SwapDrillRecord changes the blow when the other is off.
    bool CanGigaDrill() const { return Em->R_Leg() || Em->L_Leg(); }

    int GetSurroundedPlayersNum() const
    {
        int count = 0;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            // Empty player slots are skipped before their position is read.
            if (player && engine::Distance(player.As<UnitBase>()->Position, Em->Position) < NEAR_LENGTH)
                ++count;
        }
        return count;
    }

    void EmAI()
    {
        using enum Em022AttackType;
        // One case runs per call. A think case just rewrites AttackType, so THINK may turn into
        // PUNCH in one call and SetPunch() sends it in the next.
        switch (Em->AttackType)
        {
        case THINK: Think(); break;
        case THINK_NORMAL_ATTACK: ThinkNormalAttack(); break;
        case THINK_SPCIAL_ATTACK: ThinkSpcialAttack(); break;
        case PUNCH: SetPunch(); break;
        case PUNCH_PUNCH: SetPunchCombo(); break;
        case PUNCH_PILE: SetPunchPile(); break;
        case DRILL: SetDrill(); break;
        case DRILL_MINE: SetDrillMine(); break;
        case PILE: SetPile(); break;
        case MINE: SetMine(); break;
        case MINE_PILE: SetMinePile(); break;
        case MINE_BEAM: SetMineBeam(); break;
        case BEAM: SetBeam(); break;
        case DEFAULT:
        case PUNCH_MINE:
        case DRILL_PILE: break;
        }
    }

    ATTACK_TYPE MineOrPile(int near) const
    {
        // With nobody near, this alternates: mines first, then a pile if the right arm is on, then
        // mines again. With a player near, the pile is preferred straight away.
        if (near == 0 && Em->BeforeAttackType != ATTACK_TYPE::MINE)
            return ATTACK_TYPE::MINE;
        return CanTeraPile() ? ATTACK_TYPE::PILE : ATTACK_TYPE::MINE;
    }

    void Think()
    {
        const int near = GetSurroundedPlayersNum();
        // The final mode comes first, since the beam needs no limb and the other choices depend on
        // limbs.
        if (Em->IsFinalMode())
            Em->AttackType = ATTACK_TYPE::BEAM;
        else if (Em->AttackCount >= 2)
        {
            // Two single blows are spent here, so the count starts again whether a pile or mines
            // follow.
            Em->AttackCount = 0;
            Em->AttackType = near >= 2 && CanTeraPile() ? ATTACK_TYPE::PILE : ATTACK_TYPE::MINE;
        }
        else if (near >= 2 && CanGigaDrill())
            Em->AttackType = ATTACK_TYPE::DRILL;
        else if (CanMegaPunch())
            Em->AttackType = ATTACK_TYPE::PUNCH;
        else
            Em->AttackType = MineOrPile(near);
    }

    void ThinkNormalAttack()
    {
        const int near = GetSurroundedPlayersNum();
        // Unlike Think(), this falls back on the drill when the left arm is off, even with fewer
        // than two players near.
        if (near >= 2 && CanGigaDrill())
            Em->AttackType = ATTACK_TYPE::DRILL;
        else if (CanMegaPunch())
            Em->AttackType = ATTACK_TYPE::PUNCH;
        else if (CanGigaDrill())
            Em->AttackType = ATTACK_TYPE::DRILL;
        else
            Em->AttackType = MineOrPile(near);
    }

    void ThinkSpcialAttack()
    {
        Em->AttackType = Em->IsFinalMode() ? ATTACK_TYPE::BEAM : MineOrPile(GetSurroundedPlayersNum());
    }

    void SetAttackType(COMBO_TYPE combo)
    {
        // The flow reads the attack from these parameters. AttackType must still hold the attack
        // being sent, so callers overwrite it with the next step afterwards.
        Fsm->SetParameter("AttackType", static_cast<int>(Em->AttackType));
        Fsm->SetParameter("ToAttack", true);
        Fsm->SetParameter("ComboType", static_cast<int>(combo));
        Fsm->SetParameter("IsAnger", Em->IsAnger);
        Em->BeforeAttackType = Em->AttackType;
    }

    void HandOver(COMBO_TYPE combo)
    {
        // Aims at the nearest player before the flow starts the attack; mines and beams go through
        // SetAttackType() directly and keep the current target.
        Em->SetTargetUnit(Em->FindNearestPlayer());
        SetAttackType(combo);
    }

    ATTACK_TYPE AfterNormalAttack() const
    {
        // Reads the count after it was raised: a first punch gives 1 and leads to another normal
        // attack, a drill after it gives 2 and leads to THINK, which picks the special attack.
        return Em->AttackCount < 2 ? ATTACK_TYPE::THINK_NORMAL_ATTACK : ATTACK_TYPE::THINK;
    }

    void SetPunch()
    {
        if (!CanMegaPunch())
        {
            // The arm may have come off since the choice was made. Nothing is sent in this call,
            // and the count stays as it was.
            Em->AttackType = ATTACK_TYPE::THINK;
            return;
        }
        HandOver(COMBO_TYPE::NONE);
        ++Em->AttackCount;
        Em->AttackType = AfterNormalAttack();
    }

    void SetPunchCombo()
    {
        if (!CanMegaPunch())
        {
            Em->AttackType = ATTACK_TYPE::THINK;
            return;
        }
        HandOver(COMBO_TYPE::PUNCH_PUNCH);
        // Combos do not raise AttackCount; they name their successor directly, by the limbs still
        // on.
        Em->AttackType = CanGigaDrill()  ? ATTACK_TYPE::DRILL_MINE
                         : CanTeraPile() ? ATTACK_TYPE::MINE_PILE
                                         : ATTACK_TYPE::MINE;
    }

    void SetPunchPile()
    {
        if (!CanMegaPunch())
        {
            Em->AttackType = ATTACK_TYPE::THINK;
            return;
        }
        HandOver(COMBO_TYPE::PUNCH_PILE);
        Em->AttackType = CanGigaDrill() ? ATTACK_TYPE::DRILL_MINE : ATTACK_TYPE::MINE;
    }

    void SetDrill()
    {
        if (!CanGigaDrill())
        {
            Em->AttackType = ATTACK_TYPE::THINK;
            return;
        }
        HandOver(COMBO_TYPE::NONE);
        ++Em->AttackCount;
        Em->AttackType = AfterNormalAttack();
    }

    void SetDrillMine()
    {
        if (!CanGigaDrill())
        {
            Em->AttackType = ATTACK_TYPE::THINK;
            return;
        }
        HandOver(COMBO_TYPE::DRILL_MINE);
        // With both arms and a leg on, DRILL_MINE and PUNCH_PILE name each other, so the golem
        // keeps swapping between the two combos.
        if (CanMegaPunch())
            Em->AttackType = CanTeraPile() ? ATTACK_TYPE::PUNCH_PILE : ATTACK_TYPE::PUNCH_PUNCH;
        else
            Em->AttackType = CanTeraPile() ? ATTACK_TYPE::PILE : ATTACK_TYPE::MINE;
    }

    void SetPile()
    {
        if (!CanTeraPile())
        {
            // Falls back on mines rather than THINK, as mines need no limb and can be sent in the
            // next call.
            Em->AttackType = ATTACK_TYPE::MINE;
            return;
        }
        HandOver(COMBO_TYPE::NONE);
        Em->AttackType = ATTACK_TYPE::THINK;
    }

    void SetMine()
    {
        SetAttackType(COMBO_TYPE::NONE);
        // In the final mode the beam follows directly, without a pass through Think().
        Em->AttackType = Em->IsFinalMode() ? ATTACK_TYPE::BEAM : ATTACK_TYPE::THINK;
    }

    void SetMinePile()
    {
        if (!CanTeraPile())
        {
            Em->AttackType = ATTACK_TYPE::MINE;
            return;
        }
        HandOver(COMBO_TYPE::MINE_PILE);
        Em->AttackType = ATTACK_TYPE::THINK;
    }

    void SetMineBeam()
    {
        SetAttackType(COMBO_TYPE::MINE_BEAM);
        Em->AttackType = ATTACK_TYPE::THINK;
    }

    void SetBeam()
    {
        SetAttackType(COMBO_TYPE::NONE);
        Em->AttackType = ATTACK_TYPE::THINK;
    }
};

REFLECT(Em022ActThink, EmActThink);
