// The knight's lance dashes and spins: Slaster, Spinning Fang and Lunatic Thrust's thrust.

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/ShlLunaticThrustAura.h"
#include "core/fsm/Fsm.h"

/// How much the legendary Slaster lowers the damage of whom it hits, and for how long, at each skill level.
class SlasterAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float DamageDownRate = 20; ///< In per cent.
        int Turn = 2;
    };

    Param Lv1;
    Param Lv2;
    Param Lv3;
    Param Lv4;

    /// The entry of a level from 1 to 4; none for another.
    const Param* ForLevel(int level) const
    {
        switch (level)
        {
        case 1: return &Lv1;
        case 2: return &Lv2;
        case 3: return &Lv3;
        case 4: return &Lv4;
        default: return nullptr;
        }
    }
};

namespace lance_dash_acts
{
constexpr float StartFrames = 10;   ///< Slaster turns and waits this long before it dashes.
constexpr float VfxFadeFrames = 30; ///< Into the closing motion, the dash's effects fade.
constexpr float FinishBrake = 0.2f;
constexpr float StillSpeed = 0.01f;
constexpr float LegendarySlowRate = 0.5f;
constexpr float LegendarySlowFrames = 30;
constexpr float LockOnRange = 30;

/// The level's entry of the skill's tuning, or the defaults.
SlasterAdjustParam::Param SlasterParamOf(const PlayerBase& player, SorvaneLibrary::Fsm& fsm)
{
    const Shared<SlasterAdjustParam> tuning = player.GetSkillAdjustParam<SlasterAdjustParam>();
    const SlasterAdjustParam::Param* entry = tuning ? tuning->ForLevel(fsm.GetIntParameter("Level")) : nullptr;
    return entry ? *entry : SlasterAdjustParam::Param{};
}

/// The legendary Slaster's hit: a character deals less damage for a while and the knight's time slows; a stage object
/// takes the pool's first attack instead.
void ApplyLegendaryHit(PlayerBase& knight, const SlasterAdjustParam::Param& param, HitInfo& mine, HitInfo& other)
{
    const Shared<AttackParam> attack = mine.AttackParam();
    if (!attack || attack->SkillId != SkillInfo::SLASTER || !other.Unit)
        return;
    if (other.Unit.As<CharacterBase>())
    {
        const int lowering = static_cast<int>(param.DamageDownRate / -100 / DamageCtrl::FRACTION);
        other.Unit->BuffManager->AddBuff(nullptr, SkillEffectID::DAMAGE_UP_PER, lowering, param.Turn, 0,
                                         BuffData::DEC_TYPE::NONE, /*debuff=*/true);
        knight.DeltaTimeCtrl->SetSpeed(LegendarySlowRate, LegendarySlowFrames, /*ignoreMasterDeltaTime=*/true);
    }
    else if (!attack->AttackParamPool.empty())
    {
        mine.SetAttackParam(attack->AttackParamPool.front());
    }
}
} // namespace lance_dash_acts

/// Slaster's dash: the knight faces the flick, waits, charges at the flick's strength and closes with a motion of its
/// own when its time runs out or it meets the arena's edge. Whom it hits is thrown aside, off the line of the dash.
class PlActSlasterMove : public PlActMoveBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        MOVE,
        FINISH,
        END,
    };
    enum class SIDE
    {
        R,
        L,
    };

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
        Unit->Velocity = Vec3::Zero;
        MotionNum = 0;
        const Ref<PlayerBase> player = Player();
        Param = lance_dash_acts::SlasterParamOf(*player, *Fsm);
        Legendary = Fsm->GetBoolParameter("Effect1");
        for (const char* name : {"efp_lnc01_01", "efp_dash_00"})
        {
            VfxHandle vfx = VfxSystem::Instance()->Play(name, player->GetNode(), player->DeltaTimeCtrl);
            vfx->SetConstraintTarget(player->GetNode());
            VfxList.push_back(vfx);
        }
    }

    void Move() override
    {
        PlActMoveBase::Move();
        PlayerBase& player = *Player();
        if (MotionNum == 0 && player.IsMotionEnd())
        {
            if (!ActParam->Motion1.Motion.MotionName.empty())
            {
                PlayMotionSlot(ActParam->Motion1);
                MotionNum = 1;
            }
            else
            {
                Finish();
                return;
            }
        }
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::START;
            Timer = 0;
            player.Rotation = Quat::LookRotation(Vec3(player.FlickDir.x, 0, player.FlickDir.z).Normalized(), Vec3::Up);
            break;
        case RNO::START:
            Timer += player.DeltaTime60();
            if (Timer >= lance_dash_acts::StartFrames)
            {
                Timer = 0;
                player.Velocity =
                    player.FlickDir.Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value * player.FlickLevel;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            Timer += player.DeltaTime60();
            if (Timer >= ActParam->Timeout)
            {
                Timer = 0;
                if (HasClosingMotion())
                    StartClosingMotion();
                else
                {
                    player.Velocity = Vec3::Zero;
                    Finish();
                }
            }
            break;
        case RNO::FINISH:
            Timer += DeltaTime60;
            if (player.Velocity.Length() >= lance_dash_acts::StillSpeed)
                player.Velocity -= player.Velocity * lance_dash_acts::FinishBrake * DeltaTime60;
            else
                player.Velocity = Vec3::Zero;
            if (Timer >= lance_dash_acts::VfxFadeFrames)
            {
                for (VfxHandle& vfx : std::exchange(VfxList, {}))
                    vfx->Stop();
            }
            if (player.IsMotionEnd())
            {
                player.Velocity = Vec3::Zero;
                Finish();
            }
            break;
        case RNO::END: break;
        }
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        if (HasClosingMotion() && MotionNum <= 1)
        {
            Unit->Velocity = Vec3::Zero;
            StartClosingMotion();
        }
        return PlActMoveBase::OnPostScrPush(wall);
    }

    void Final() override
    {
        PlActMoveBase::Final();
        for (VfxHandle& vfx : std::exchange(VfxList, {}))
            vfx->StopForce();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMoveBase::OnAttack(mine, other);
        if (Legendary)
            lance_dash_acts::ApplyLegendaryHit(*Player(), Param, mine, other);
        // Thrown toward the side of the dash on which the victim stands.
        if (other.Unit)
        {
            const Vec3 forward = Character()->Forward();
            const Vec3 side(-forward.z, 0, forward.x);
            other.HitNormal = engine::Dot(other.Unit->Position - Unit->Position, side) > 0 ? side : -side;
        }
        return result;
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    int MotionNum = 0;
    bool Legendary = false;
    SlasterAdjustParam::Param Param;
    std::vector<VfxHandle> VfxList;

private:
    bool HasClosingMotion() const { return !ActParam->Motion2.Motion.MotionName.empty(); }

    void StartClosingMotion()
    {
        PlayMotionSlot(ActParam->Motion2);
        MotionNum = 2;
        Rno = RNO::FINISH;
    }

    void Finish()
    {
        EndAction();
        Rno = RNO::END;
    }
};

/// Slaster's run-out, whose blows weaken as the dash's do in the legendary variant.
class PlActSlasterEnd : public PlActMoveEnd
{
public:
    void Init() override
    {
        Param = lance_dash_acts::SlasterParamOf(*Player(), *Fsm);
        Legendary = Fsm->GetBoolParameter("Effect1");
        PlActMoveEnd::Init();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMoveEnd::OnAttack(mine, other);
        if (Legendary)
            lance_dash_acts::ApplyLegendaryHit(*Player(), Param, mine, other);
        return result;
    }

    bool Legendary = false;
    SlasterAdjustParam::Param Param;
};

/// Spinning Fang: the knight glides toward a point along the flick while it spins; the legendary spin heals it by half
/// of the damage that it dealt.
class PlActKaitenGekiStart : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        totalTrueDamage = 0;
        efcPl = nullptr;
        hitList.clear();
        PlayerBase& player = *Player();
        legendary = player.HasPassiveId(SkillEffectID::KAITEN_GEKI_LEGE1);
        movePoint = player.Position + player.FlickDir.Normalized() * ActParam->float0;
        player.SetLockOnTargetUnit(lance_dash_acts::LockOnRange);
    }

    void Move() override
    {
        CharacterActBase::Move();
        PlayerBase& player = *Player();
        const float frame = player.MotionFrame();
        if (ActParam->float1 > 0 && frame <= ActParam->float1 && !player.IsApproachTargetUnit())
            player.Position = engine::Lerp(player.Position, movePoint, frame / ActParam->float1);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnAttackResult(mine, other);
        if (!mine.AttackSuccessful)
            return true;
        totalTrueDamage += other.DamageValue;
        if (!legendary)
            return true;
        const Ref<PlayerBase> player = Player();
        if (!efcPl)
            efcPl = VfxSystem::Instance()->Play("efp_fangdrain_00", player->DispPosition, player->DispRotation,
                                                Vec3::One, player->DeltaTimeCtrl);
        efcPl->SetPose(player->DispPosition, player->DispRotation, Vec3::One);
        if (other.Unit && std::ranges::count(hitList, other.Unit) == 0)
        {
            hitList.push_back(other.Unit);
            VfxSystem::Instance()->Play("efp_drain_00", other.Unit->DispPosition, other.Unit->DispRotation, Vec3::One,
                                        other.Unit->DeltaTimeCtrl);
        }
        return true;
    }

    void Final() override
    {
        CharacterActBase::Final();
        if (legendary && Player())
            Character()->RecoveryHP(static_cast<int>(totalTrueDamage) / 2, true);
    }

    float totalTrueDamage = 0;
    bool legendary = false;
    VfxHandle efcPl;
    UnitList hitList;
    Vec3 movePoint{};
};

/// Lunatic Thrust's thrust, which raises a taunting aura about the knight at a frame of its motion (`float0`).
class PlActLunaticThrustAttack : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        userChar = Player();
        thrustAura = nullptr;
        isAuraSpawned = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (!isAuraSpawned && Character()->MotionFrame() >= ActParam->float0)
        {
            isAuraSpawned = true;
            SpawnTurustAura();
        }
    }

    /// Raises the aura of the act's first shell entry at the knight, at the level of the knight's skill.
    void SpawnTurustAura()
    {
        if (!userChar || ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        const Ref<ShlBase> shell = ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, userChar->Position,
                                                      userChar->DispRotation, {}, userChar);
        thrustAura = shell.As<ShlLunaticThrustAura>();
        const Shared<::SkillParam> skill = userChar->GetSkillParam();
        if (thrustAura && skill)
            thrustAura->Level = skill->SkillLevel;
    }

    Ref<PlayerBase> userChar;
    Ref<ShlLunaticThrustAura> thrustAura;

private:
    bool isAuraSpawned = false;
};

REFLECT(SlasterAdjustParam::Param, void, FIELDS(DamageDownRate, Turn));
REFLECT(SlasterAdjustParam, SkillAdjustParam, FIELDS(Lv1, Lv2, Lv3, Lv4));
REFLECT(PlActSlasterMove, PlActMoveBase);
REFLECT(PlActSlasterEnd, PlActMoveEnd);
REFLECT(PlActKaitenGekiStart, CharacterActBase);
REFLECT(PlActLunaticThrustAttack, CharacterActBase);
