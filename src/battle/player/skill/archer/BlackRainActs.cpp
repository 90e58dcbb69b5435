// Black Rain: a dash that only marks its target, then a leap from which the rain falls while the world slows down.
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"

#include <array>

/// The dash: a flick slide that deals no damage to characters, and targets the first enemy or player it meets.
class PlActBlackRain : public PlActMove
{
public:
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = PlActMoveBase::OnAttackCheck(mine, other);
        const Ref<UnitBase> unit = other.Unit;
        if (unit && !unit.As<OmBase>() && (unit.As<EnemyBase>() || unit.As<PlayerBase>()))
        {
            Unit->SetTargetUnit(unit);
            Fsm->SetParameter("ToAttack", true);
        }
        return answer;
    }

    // Only stage objects take the dash's blow; for a character the hit ends before guard and damage.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = PlActMoveBase::OnAttack(mine, other);
        return other.Unit.As<OmBase>() ? answer : false;
    }

    /// Kept from the dash base's form; the skill stops only by time.
    enum class STOP_MODE
    {
        TIMEOUT,
    };

protected:
    // Unlike the plain dash, each of the first motion's rows replaces its own entry, whatever the other motions hold.
    void ChooseVfxNames() override
    {
        PlActMoveBase::ChooseVfxNames();
        PlayerBase& player = *Player();
        const std::array names{&player.SmokeVfxName0, &player.SmokeVfxName1, &player.SmokeVfxName2,
                               &player.SmokeVfxName3};
        const auto& own = ActParam->Motion0.Vfx;
        for (size_t i = 0; i < names.size() && i < own.size(); ++i)
        {
            if (!own[i]->VfxName.empty())
                *names[i] = own[i]->VfxName;
        }
    }
};

/// The leap: the archer is airborne, and from motion frame 30 everything else on the field runs slow for a while.
class PlActBlackRainAttack : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        SLOW,
        EXIT,
    };

    static constexpr float SlowFrame = 30;

    void Init() override
    {
        CharacterActBase::Init();
        land_type = Character()->LandType();
        Character()->SetLandType(ActionParam::LAND_TYPE::AIR);
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT && Character()->MotionFrame() > SlowFrame)
        {
            Rno = RNO::SLOW;
        }
        else if (Rno == RNO::SLOW)
        {
            SlowTheOthers();
            Rno = RNO::EXIT;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        Character()->SetLandType(land_type);
    }

    ActionParam::LAND_TYPE land_type = ActionParam::LAND_TYPE::LAND;
    RNO Rno = RNO::INIT;
    UnitList unit_list; ///< Declared with the act's record; the slow-down walks the lines themselves.

private:
    void SlowTheOthers() const
    {
        using LINE = UnitManager::MOVE_LINE;
        if (ActParam->int0 <= 0)
            return;
        UnitManager& units = *UnitManager::Instance();
        for (int line = static_cast<int>(LINE::ENEMY); line <= static_cast<int>(LINE::OM_SHELL_SUB2); ++line)
        {
            for (const Ref<UnitBase>& unit : UnitList(units.UnitsOf(static_cast<LINE>(line))))
            {
                if (!unit || unit == Unit || !unit->DeltaTimeCtrl)
                    continue;
                const Ref<ShlBase> shell = unit.As<ShlBase>();
                if (shell && shell->ParentUnit == Unit)
                    continue;
                unit->DeltaTimeCtrl->SetSpeed(ActParam->float0, static_cast<float>(ActParam->int0));
            }
        }
    }
};

REFLECT(PlActBlackRain, PlActMove);
REFLECT(PlActBlackRainAttack, CharacterActBase);
