// Rosen Silt: the knight raises a shield over its party until its side's next turn, and then hands every living ally
// a ball that raises its damage.

#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/act/footwork/PlActFootworkBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/knight/RosenSiltAdjustParam.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/ShlSkillCtrlRosenSilt.h"
#include "engine/scene/Node.h"

REFLECT(skill2018AdjustParam::SpawnTiming, void, FIELDS(rosenSiltChild02, attackBallBuf));
REFLECT(skill2018AdjustParam, SkillAdjustParam, FIELDS(keepHateTurn, attackBufValue, bufKeepTurn, spawnTiming));

namespace rosen_silt_acts
{
skill2018AdjustParam TuningOf(const PlayerBase& player)
{
    const Shared<skill2018AdjustParam> tuning = player.GetSkillAdjustParam<skill2018AdjustParam>();
    return tuning ? *tuning : skill2018AdjustParam{};
}

Shared<ShlSetup> FirstSpawn(const ActionParam& param)
{
    return !param.Shl.empty() && param.Shl.front() ? param.Shl.front()->ShlSetup : nullptr;
}
} // namespace rosen_silt_acts

/// Raises the shield: it makes the skill's controller and shows the shield at a frame of the motion.
class PlActRosenSiltCreateSkillCtrl : public PlActCreateSkillCtrl
{
public:
    /// Raised at the shield's frame of the motion.
    using OnSpawnTimingRosenChild02Delegate = engine::Event<>;

    enum class Rno
    {
        CreateVfx,
        End,
    };

    void Init() override
    {
        PlActCreateSkillCtrl::Init();
        rno = Rno::CreateVfx;
        const Ref<PlayerBase> player = Player();
        adjustParam = rosen_silt_acts::TuningOf(*player);
        rozenCon = ShlBase::CreateShl(rosen_silt_acts::FirstSpawn(*ActParam), Vec3::Zero, Quat::Identity, {}, player)
                       .As<ShlSkillCtrlRosenSilt>();
        if (!rozenCon)
            return;
        player->SetShlSkillCtrl(rozenCon, Fsm);
        OnSpawnTimingRozenChild02.Add(rozenCon.Get(), &ShlSkillCtrlRosenSilt::SpawnRozenChildVfx);
    }

    void Move() override
    {
        PlActCreateSkillCtrl::Move();
        const CharacterBase& knight = *Character();
        switch (rno)
        {
        case Rno::CreateVfx:
            if (knight.MotionFrame() >= adjustParam.spawnTiming.rosenSiltChild02)
            {
                OnSpawnTimingRozenChild02.Raise();
                rno = Rno::End;
            }
            break;
        case Rno::End:
            if (knight.IsMotionEnd())
                EndAction();
            break;
        }
    }

    void Final() override
    {
        PlActCreateSkillCtrl::Final();
        if (rozenCon)
            OnSpawnTimingRozenChild02.Remove(rozenCon.Get(), &ShlSkillCtrlRosenSilt::SpawnRozenChildVfx);
    }

    skill2018AdjustParam adjustParam;
    OnSpawnTimingRosenChild02Delegate OnSpawnTimingRozenChild02;
    Rno rno = Rno::CreateVfx;
    Ref<ShlSkillCtrlRosenSilt> rozenCon;
};

/// The guarding stance through the others' turns, in which no ally's smash can launch the knight.
class PlActRosenSiltFootwork : public PlActFootworkBase
{
public:
    void Move() override
    {
        PlActFootworkBase::Move();
        Character()->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
    }
};

/// Ends the knight's turn and keeps the skill running under its shield.
class PlActRosenSiltContinue : public PlActSubFsmContinue
{
};

/// Lowers the shield and sends every living ally, the knight too, a ball that raises its damage.
class PlActRosenSiltlBuf : public CharacterActBase
{
public:
    enum class Rno
    {
        CreateShl,
        End,
    };

    void Init() override
    {
        CharacterActBase::Init();
        ajustParam = rosen_silt_acts::TuningOf(*Player());
        if (const Ref<ShlSkillCtrlRosenSilt> shield = GetShlSkillCtrl())
            shield->StopRozenChildVfx();
        rno = Rno::CreateShl;
    }

    void Move() override
    {
        CharacterActBase::Move();
        PlayerBase& knight = *Player();
        switch (rno)
        {
        case Rno::CreateShl:
            if (knight.MotionFrame() >= ajustParam.spawnTiming.attackBallBuf)
            {
                SpawnBalls(knight);
                rno = Rno::End;
            }
            break;
        case Rno::End:
            if (knight.IsMotionEnd())
            {
                if (const Ref<ShlSkillCtrlRosenSilt> shield = GetShlSkillCtrl())
                    shield->KillRequest();
                EndAction();
            }
            break;
        }
    }

    bool OnPreDamage(HitInfo&, HitInfo&) override { return false; }

    /// The first of the knight's controllers that is a Rosen Silt shield.
    Ref<ShlSkillCtrlRosenSilt> GetShlSkillCtrl() const
    {
        for (const Ref<ShlSkillCtrl>& slot : Player()->ShlSkillCtrlList)
        {
            if (const Ref<ShlSkillCtrlRosenSilt> shield = slot.As<ShlSkillCtrlRosenSilt>())
                return shield;
        }
        return nullptr;
    }

    Rno rno = Rno::CreateShl;
    skill2018AdjustParam ajustParam;

private:
    void SpawnBalls(PlayerBase& knight) const
    {
        const Ref<engine::Node> hand = knight.FindTransform("R_Weapon");
        const Vec3 from =
            UnitUtil::ToGamePlane(UnitUtil::FromDispPosition(hand ? hand->Position() : knight.DispPosition));
        const Shared<ShlSetup> ball = rosen_silt_acts::FirstSpawn(*ActParam);
        for (const Ref<UnitBase>& ally : knight.FriendUnits())
        {
            if (!ally || ally->IsDead)
                continue;
            if (const Ref<ShlBase> shell = ShlBase::CreateShl(ball, from, knight.Rotation, {}, Ref<UnitBase>(&knight)))
                shell->SetTargetUnit(ally);
        }
    }
};

REFLECT(PlActRosenSiltCreateSkillCtrl, PlActCreateSkillCtrl);
REFLECT(PlActRosenSiltFootwork, PlActFootworkBase);
REFLECT(PlActRosenSiltContinue, PlActSubFsmContinue);
REFLECT(PlActRosenSiltlBuf, CharacterActBase);
