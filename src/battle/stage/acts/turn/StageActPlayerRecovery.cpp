/*
 * Runs mana recovery and then resurrection for the whole side of the unit at the head of the
 * queue, one step per Move. It acts only while CallOnPlayerTurn or CallOnNpcTurn is up, and
 * StageActTurnStandby clears both when it announces a turn, so this act has to come before that.
 * Each member's gain is a base amount plus passive bonuses that depend on its mana, its smashes
 * and the state of the side.
 */
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/tuning/PvPCommonParam.h"
#include "battle/stage/acts/StageActBase.h"

#include <algorithm>

/// Gives a side its mana, and raises those who are due, as its cycle of turns begins.
class StageActPlayerRecovery : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        MANAPLUS,
        RESURRECT,
        END
    };

    // A monk's bonus comes when this many of the side are down to this share of their HP.
    static constexpr int HardPressedCount = 2;
    static constexpr float LowHpRatio = 0.5f;

    // Needs a player or NPC at the head of the queue; INIT in Move checks this before any step
    // calls here.
    static const PlayerList& ActingSide() { return HeadPlayer()->IsPlayer ? Game().Players : Game().Npcs; }
    static void ManaPlus(const PlayerList& side);
    static int BaseManaGain(const PlayerBase& member);
    static void Resurrect(const PlayerList& side);

    RNO Rno = RNO::INIT;
};

REFLECT(StageActPlayerRecovery, StageActBase);

void StageActPlayerRecovery::Init()
{
    StageActBase::Init();
    Rno = RNO::INIT;
    Game().PushPlayer = true;
}

void StageActPlayerRecovery::Move()
{
    switch (Rno)
    {
    case RNO::INIT:
        Rno = HeadPlayer() && (Stage().CallOnPlayerTurn || Stage().CallOnNpcTurn) ? RNO::MANAPLUS : RNO::END;
        break;
    case RNO::MANAPLUS:
        ManaPlus(ActingSide());
        Rno = RNO::RESURRECT;
        break;
    case RNO::RESURRECT:
        Resurrect(ActingSide());
        Rno = RNO::END;
        break;
    case RNO::END: EndAction(); break;
    }
}

void StageActPlayerRecovery::ManaPlus(const PlayerList& side)
{
    // A ratio equal to the limit counts as low: 0.5, 0.3 and 0.9 make two, which is enough. The
    // count is taken once, before anyone gains.
    const bool isHardPressed = std::ranges::count_if(side, [](Ref<PlayerBase> member) {
                                   return member->DamageCtrl->HPRatio() <= LowHpRatio;
                               }) >= HardPressedCount;
    for (const Ref<PlayerBase>& member : side)
    {
        const PassiveParam& passive = *member->PassiveParam;
        int gain = BaseManaGain(*member);
        if (member->Mana == 0)
            gain += passive.GetValue(SkillEffectID::FENCER_RECOVERY_MANA_PLUS);
        if (member->SmashCount == 0)
            gain += passive.GetValue(SkillEffectID::KNIGHT_RECOVERY_MANA_PLUS);
        if (isHardPressed)
            gain += passive.GetValue(SkillEffectID::MONK_RECOVERY_MANA_PLUS);

        // A member still dead gets no mana, even if the next step raises it; its smash count is
        // cleared all the same.
        if (!member->IsDead)
            member->RecoveryMana(gain);
        member->SmashCount = 0;
    }
}

int StageActPlayerRecovery::BaseManaGain(const PlayerBase& member)
{
    if (!IsArena())
        return 1;
    const PvPCommonParam& arena = *Game().CommonParam->PvPCommonParam;
    const std::vector<int>& gains = member.IsPlayer ? arena.FirstManaRecover : arena.SecondManaRecover;
    // at() throws if the index falls outside the table, so an empty table cannot be used.
    return gains.at(RoundIndexIn(gains));
}

void StageActPlayerRecovery::Resurrect(const PlayerList& side)
{
    for (const Ref<PlayerBase>& member : side)
    {
        if (member->PlResurrectReq != PlayerBase::RESURRECT_REQ_TYPE::NONE)
            member->ResurrectRequest();
    }
}
