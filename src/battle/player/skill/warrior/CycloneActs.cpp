// Cyclone: the warrior spins, drawing the enemies around it in and standing firm against them, then strikes; and the
// barrage, a cast that fires shells from before the character while their aim sweeps left and right.

#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"

#include <cmath>
#include <numbers>

namespace cyclone_acts
{
/// So heavy that nothing that it pushes against moves it.
constexpr float Immovable = 10000;
constexpr float FramesPerSecond = 60;
/// How far before the character the barrage's shells appear.
constexpr float MuzzleDistance = 0.5f;
} // namespace cyclone_acts

/// The spin: every enemy within `float1` is drawn towards the warrior at up to `float0` a frame.
class PlActSkill3005VacuumMove : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->CollisionManager->PushWeightRate = cyclone_acts::Immovable;
    }

    void Move() override
    {
        CharacterActBase::Move();
        Unit->VacuumUnits(Player()->EnemyUnits(), Unit->Position, ActParam->float0, ActParam->float1, 0, 0, false,
                          false);
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->CollisionManager->PushWeightRate = 1;
        for (const Ref<UnitBase>& unit : Player()->EnemyUnits())
        {
            if (const auto pulled = unit.As<CharacterBase>())
                pulled->MoveUnitForceFinal();
        }
    }
};

/// The strike that closes the spin.
class PlActSkill3005VacuumAttack : public CharacterActBase
{
};

/// Fires the state's first shell every `float1` seconds for `float0` seconds, aimed `int2` degrees off the
/// character's facing and sweeping `int1` degrees wide, `int0` times over.
class PlActSkillBarrage : public PlActSpellBase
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
        using cyclone_acts::FramesPerSecond;
        PlActSpellBase::Init();
        Rno = RNO::INIT;
        TimeoutTime = ActParam->float0 * FramesPerSecond;
        ShlIntervalTime = ActParam->float1 * FramesPerSecond;
        MoveTimes = static_cast<float>(ActParam->int0);
        MoveAngle = static_cast<float>(ActParam->int1) * 0.5f;
        AngleOfs = static_cast<float>(ActParam->int2);
        timeout = 0;
        reloadTimer = ShlIntervalTime;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::MOVE; break;
        case RNO::MOVE:
            timeout += DeltaTime60;
            reloadTimer += DeltaTime60;
            if (reloadTimer >= ShlIntervalTime)
            {
                reloadTimer -= ShlIntervalTime;
                Fire();
            }
            if (timeout >= TimeoutTime)
                Rno = RNO::END;
            break;
        case RNO::END: break;
        }
    }

    RNO Rno = RNO::INIT;
    float TimeoutTime = 0;
    float ShlIntervalTime = 0;
    float MoveTimes = 0;
    float MoveAngle = 0;
    float AngleOfs = 0;
    float timeout = 0;
    float reloadTimer = 0;

private:
    void Fire()
    {
        if (ActParam->Shl.empty() || !ActParam->Shl.front() || !ActParam->Shl.front()->ShlSetup)
            return;
        const float sweep = TimeoutTime > 0 ? timeout / TimeoutTime : 0;
        const float angle = AngleOfs + std::sin(MoveTimes * sweep * 2 * std::numbers::pi_v<float>) * MoveAngle;
        const Quat rotation = Quat::AngleAxis(angle, Vec3::Up) * Unit->Rotation;
        const Vec3 position = Unit->Position + rotation * Vec3::Forward * cyclone_acts::MuzzleDistance;
        const Ref<ShlBase> shell = ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, position, rotation, {}, Unit);
        if (!shell)
            return;
        const Shared<::SkillParam> skill = SkillParam();
        shell->Level = skill ? skill->SkillLevel : 1;
    }
};

REFLECT(PlActSkill3005VacuumMove, CharacterActBase);
REFLECT(PlActSkill3005VacuumAttack, CharacterActBase);
REFLECT(PlActSkillBarrage, PlActSpellBase,
        FIELDS(TimeoutTime, ShlIntervalTime, MoveTimes, MoveAngle, AngleOfs, timeout, reloadTimer));
