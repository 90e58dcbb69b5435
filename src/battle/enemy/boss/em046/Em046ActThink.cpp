// The helmet crab's think and its start-up wait. The think takes the next move of its pattern, unless its anger is in
// its last turn (the head strike at the middle) or its life has fallen through a step while a minion is missing (the
// call at the middle); a punch with enough players about becomes a body press.
#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em046/Em046Act.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/GameMain.h"
#include "core/fsm/Fsm.h"

class Em046ActThink : public Em046Act
{
    using TYPE = Em046ActionType;

    void Init() override
    {
        Em046Act::Init();
        Em->SetIsInDown(false);
        const TYPE type = Choose();
        AdvancePattern();
        Em->SetActionType(type, true);
        FollowUp(type);
    }

    TYPE Choose() const
    {
        const Em046AdjustParam::AIParam& ai = Em->AdjustParam->AI;
        const Shared<::EnemySetup> setup = Em->EnemySetup();
        if (Em->IsAnger && setup && Em->AngerTurnCount == setup->AngerTurnNum - 1)
            return TYPE::ATOMICHEAD;
        if (IsMinionCallDue())
        {
            UseMinionSteps();
            return TYPE::CALL_MINIONS;
        }
        if (Em->PatternIndex < static_cast<int>(ai.Pattern.size()))
        {
            const TYPE entry = ai.Pattern[static_cast<size_t>(Em->PatternIndex)];
            if ((entry == TYPE::DASH_PUNCH || entry == TYPE::PUNCH) && IsCrowded())
                return TYPE::BODYPRESS;
            return entry;
        }
        return TYPE::PUNCH;
    }

    bool IsMinionCallDue() const
    {
        const std::vector<float>& steps = Em->AdjustParam->AI.CallMinionsHpRatio;
        if (Em->CallMinionCount >= static_cast<int>(steps.size()) || Em->IsAliveAllMinions())
            return false;
        const float step = steps[static_cast<size_t>(Em->CallMinionCount)];
        return Em->HpRatio() <= step && step < Em->CallMinionHpRatio;
    }

    /// Uses up every step that the life has passed, so that one call answers them all.
    void UseMinionSteps() const
    {
        const std::vector<float>& steps = Em->AdjustParam->AI.CallMinionsHpRatio;
        Em->CallMinionHpRatio = Em->HpRatio();
        ++Em->CallMinionCount;
        while (Em->CallMinionCount < static_cast<int>(steps.size()) &&
               !(steps[static_cast<size_t>(Em->CallMinionCount)] < Em->CallMinionHpRatio))
            ++Em->CallMinionCount;
    }

    /// Whether enough players, standing or fallen, are within the body press's range.
    bool IsCrowded() const
    {
        const Em046AdjustParam::AIParam& ai = Em->AdjustParam->AI;
        int count = 0;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player && engine::Distance(player->Position, Em->Position) <= ai.UseBodypressRange)
                ++count;
        }
        return count >= ai.UseBodypressTargetCount;
    }

    void AdvancePattern() const
    {
        ++Em->PatternIndex;
        if (Em->PatternIndex >= static_cast<int>(Em->AdjustParam->AI.Pattern.size()))
            Em->PatternIndex = 0;
    }

    void FollowUp(TYPE type) const
    {
        switch (type)
        {
        case TYPE::DASH_PUNCH:
        case TYPE::PUNCH:
            Em->SetTargetUnit(Em->FindNearestPlayer());
            Em->DashType = Em046DashType::TARGET_UNIT;
            Em->SetActionType(Em046ActDashLoop::CheckNeedToDash(*Em) ? TYPE::DASH_PUNCH : TYPE::PUNCH, true);
            break;
        case TYPE::DASH_ATOMICHEAD:
        case TYPE::ATOMICHEAD: ToCentre(TYPE::DASH_ATOMICHEAD, TYPE::ATOMICHEAD); break;
        case TYPE::DASH_CALL_MINIONS:
        case TYPE::CALL_MINIONS: ToCentre(TYPE::DASH_CALL_MINIONS, TYPE::CALL_MINIONS); break;
        case TYPE::FLYING_BODYPRESS: Em->SetTargetUnit(Em->FindNearestPlayer()); break;
        case TYPE::BODYPRESS:
        case TYPE::ROLLING:
        case TYPE::IDLE: break;
        }
    }

    void ToCentre(TYPE dash, TYPE still) const
    {
        Em->SetTargetUnit(nullptr);
        Em->TargetPos = Vec3::Zero;
        Em->DashType = Em046DashType::TARGET_POS;
        Em->SetActionType(Em046ActDashLoop::CheckNeedToDash(*Em) ? dash : still, true);
    }
};

/// Waits half a second before the crab's first turn.
class Em046ActInit : public Em046Act
{
public:
    float headDispTimer = 30;

private:
    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
            return;
        }
        Em->ActTimer += DeltaTime60;
        if (Step == 1 && Em->ActTimer > headDispTimer)
            Finish();
    }
};

REFLECT(Em046ActThink, CharacterActBase);
REFLECT(Em046ActInit, CharacterActBase);
