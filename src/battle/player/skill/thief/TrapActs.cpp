// Booby Trap and Mine Trap: the thief lays its traps just ahead of itself, and Booby Trap may also draw every enemy's
// anger. What a trap does on contact is its shell's business.
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/thief/ShlTrap.h"
#include "core/math/MathExt.h"

#include <functional>

namespace trap_acts
{
constexpr size_t MaxTraps = 3;

/// Lays one shell per spawn entry at `distance` ahead of the thief in display space, turned by `angleY`.
void LayShells(PlayerBase& thief, const ActionParam& param, const std::vector<float>& angleY, float distance,
               bool isBoobyTrap)
{
    const Vec3 from = UnitUtil::ToDispPosition(thief.Position);
    const Vec3 forward = MathExt::GetAxisZ(UnitUtil::ToDispRotation(thief.Rotation, 1)).Normalized();
    const Vec3 point = from + forward * distance;
    const Vec3 at = isBoobyTrap ? UnitUtil::FromDispPosition(point) : UnitUtil::FromDispPositionBug(point);
    const Shared<::SkillParam> skill = thief.GetSkillParam();
    for (size_t index = 0; index < param.Shl.size() && index < MaxTraps && index < angleY.size(); ++index)
    {
        if (!param.Shl[index])
            continue;
        const Ref<ShlBase> shell = ShlBase::CreateShl(param.Shl[index]->ShlSetup, at, Quat::Identity, {}, &thief);
        if (!shell)
            continue;
        shell->Rotation = Quat::AngleAxis(angleY[index], Vec3{0, 1, 0});
        shell->Level = skill ? skill->SkillLevel : 1;
        if (!isBoobyTrap)
            continue;
        std::vector<ShlList>& limits = thief.GameLimitShlList();
        if (static_cast<int>(limits.size()) > ShlList::TRAP)
            limits[ShlList::TRAP].Add(shell);
    }
}
} // namespace trap_acts

/// Lays the booby traps in its first frame; the flow moves on.
class PlActBoovyTrap : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        END,
    };
    RNO Rno = RNO::INIT;
    std::vector<float> angleY;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        angleY = {0, ActParam->float0, -ActParam->float0};
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno != RNO::INIT)
            return;
        Rno = RNO::END;
        trap_acts::LayShells(*Player(), *ActParam, angleY, ActParam->float2, true);
    }
};

/// Draws the anger of every enemy to the thief for two turns.
class PlActBoovyTrapHate : public CharacterActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };
    static constexpr int HateTurns = 2;

    RNO Rno = RNO::MOVE;
    float Timer = 0;

    void Init() override
    {
        CharacterActBase::Init();
        Timer = 0;
        Unit->HateOrderUnit = Unit;
        Rno = RNO::MOVE;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno != RNO::MOVE)
            return;
        Timer += DeltaTime60;
        if (Timer <= ActParam->float0)
            return;
        for (const Ref<UnitBase>& enemy : Player()->EnemyUnits())
        {
            if (enemy && enemy->BuffManager)
                enemy->BuffManager->AddBuff(Unit, SkillEffectID::HATE_PLUS, 0, HateTurns, 0, BuffData::DEC_TYPE::NONE);
        }
        EndAction();
        Rno = RNO::END;
    }
};

/// Lays the mines at its motion frame; the flow moves on.
class PlActMineTrap : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };
    RNO Rno = RNO::INIT;
    std::vector<float> angleY;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        angleY = {0, ActParam->float0, -ActParam->float0};
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
            Rno = RNO::MOVE;
        else if (Rno == RNO::MOVE && Character()->MotionFrame() >= ActParam->float1)
        {
            Rno = RNO::END;
            trap_acts::LayShells(*Player(), *ActParam, angleY, 1, false);
        }
    }
};

REFLECT(PlActBoovyTrap, CharacterActBase);
REFLECT(PlActBoovyTrapHate, CharacterActBase);
REFLECT(PlActMineTrap, CharacterActBase);
