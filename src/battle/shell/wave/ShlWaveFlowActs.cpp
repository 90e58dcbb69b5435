// The acts of the water waves: the wave rider's sweep, the splash press's sweep along the flick and back against
// it, and the hits that catch whom the waves strike.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/object/spider_bomb/Om0902.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/wave/ShlWaveFlow.h"
#include "battle/shell/wave/WaveSweepAct.h"
#include "core/math/MathExt.h"

namespace shl_wave_flow_acts
{
constexpr float ReturnStart = 10;
constexpr float ReturnEnd = -20;
constexpr float ReturnTimeout = 240;
constexpr float ReturnPull = 0.002f;

bool IsBoss(const Ref<UnitBase>& unit)
{
    const Ref<CharacterBase> character = unit.As<CharacterBase>();
    const auto setup = character ? character->CharacterModelSetup() : nullptr;
    return setup && setup->IsBossSize();
}

/// Lets the wave push its enemies as a blow does; only the bosses when `bossesOnly`.
void BlowPush(ShlBase& shell, bool bossesOnly)
{
    for (const Ref<UnitBase>& unit : shell.EnemyUnits())
    {
        if (unit && unit->CollisionManager && (!bossesOnly || IsBoss(unit)))
            unit->CollisionManager->ChangePushFilterPassive(CollisionManager::GroupTblBlownPush);
    }
}

/// A wave's hit puts out the fires of whom it strikes and gives them to its wave to carry.
template <class Wave>
void Catch(ShlBase& hit, const Ref<UnitBase>& unit)
{
    unit->OffBurning();
    unit->OffKokuen();
    const Ref<Wave> wave = hit.ParentShl.As<Wave>();
    if (wave && !wave->Holds(unit))
        wave->AddHitList(unit);
}
} // namespace shl_wave_flow_acts

/// The wave rider sweeps from -20 to +20 along its caster's facing, a unit a frame, and stands until its time runs out.
class ShlActWaveRiderGo : public WaveSweepAct<ShlWaveFlow>
{
    void Init() override
    {
        WaveSweepAct::Init();
        if (const Ref<ShlWaveFlow> wave = Unit.As<ShlWaveFlow>())
        {
            wave->HitList.clear();
            wave->FlowSpeed = ShlWaveFlow::FlowSpeedOfActs;
            shl_wave_flow_acts::BlowPush(*wave, false);
        }
    }

    Vec3 Aim(ShlWaveFlow& wave) override
    {
        const Vec3 dir =
            wave.ParentUnit ? MathExt::GetAxisZ(wave.ParentUnit->Rotation) : MathExt::GetAxisZ(wave.Rotation);
        wave.Face(dir);
        return dir;
    }
};

/// The splash press sweeps from -20 to +20 along its caster's flick and stands until its time runs out.
class ShlActSplashPressGo : public WaveSweepAct<ShlSplashPress>
{
    void Init() override
    {
        WaveSweepAct::Init();
        if (const Ref<ShlSplashPress> press = Unit.As<ShlSplashPress>())
        {
            press->HitList.clear();
            press->FlowSpeed = ShlWaveFlow::FlowSpeedOfActs;
            press->BossFlowRatiio = ShlWaveFlow::BossFlowRate;
            shl_wave_flow_acts::BlowPush(*press, true);
        }
    }

    Vec3 Aim(ShlSplashPress& press) override
    {
        const Ref<PlayerBase> player = press.ParentUnit.As<PlayerBase>();
        const Vec3 dir = player ? player->FlickDir : MathExt::GetAxisZ(press.Rotation);
        press.Face(dir);
        return dir;
    }
};

/// The splash press falls back against the flick from +10, gathering pace, and stops at -20.
class ShlActSplashPressReturn : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    Vec3 FlickDir{};
    float WavePos = 0;
    float WaveSpeed = 0;

private:
    void Init() override
    {
        const Ref<ShlSplashPress> press = Unit.As<ShlSplashPress>();
        const Ref<PlayerBase> player = press ? press->ParentUnit.As<PlayerBase>() : nullptr;
        // The way back is read from the caster's flick; without a player the act leaves everything as it was.
        if (!player)
            return;
        FlickDir = -player->FlickDir;
        press->Face(FlickDir);
        ShlActBase::Init();
        Rno = RNO::INIT;
        press->HitList.clear();
        press->FlowSpeed = ShlWaveFlow::FlowSpeedOfActs;
    }

    void Move() override
    {
        using namespace shl_wave_flow_acts;
        ShlActBase::Move();
        const Ref<ShlSplashPress> press = Unit.As<ShlSplashPress>();
        if (!press)
            return;
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            WavePos = ReturnStart;
            WaveSpeed = 0;
            press->SetTimeout(ReturnTimeout);
        }
        else if (Rno == RNO::MOVE)
        {
            const float dt = DeltaTime60;
            WavePos = std::max(ReturnEnd, WavePos + WaveSpeed * dt - ReturnPull / 2 * dt * dt);
            WaveSpeed -= ReturnPull * dt;
            if (press->IsTimeout)
            {
                Rno = RNO::END;
                EndAction();
            }
        }
        // The way is counted along the flick, and the wave faces back against it.
        press->CalcPos(-WavePos, FlickDir);
    }

    void Final() override
    {
        ShlActBase::Final();
        if (const Ref<ShlBase> shell = Shl())
        {
            for (const Ref<UnitBase>& unit : shell->EnemyUnits())
            {
                if (unit && unit->CollisionManager && shl_wave_flow_acts::IsBoss(unit))
                    unit->CollisionManager->ResetPushFilterPassive();
            }
        }
    }
};

/// The wave rider's hit: it rides the front and catches whom it strikes.
class ShlActWaveRiderHit : public ShlActBase
{
    void Move() override
    {
        ShlActBase::Move();
        ShlWave::RideFront(*Shl());
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>())
            shl_wave_flow_acts::Catch<ShlWaveRider>(*Shl(), character);
        return result;
    }
};

/// The splash press's hit: a splash on whom it strikes, who is then caught; the spider bomb only has its fire put out.
class ShlActSplashPressHit : public ShlActBase
{
    void Move() override
    {
        ShlActBase::Move();
        ShlWave::RideFront(*Shl());
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>())
        {
            ShlWave::SplashOn(*character);
            shl_wave_flow_acts::Catch<ShlSplashPress>(*Shl(), character);
        }
        else if (other.Unit.As<Om0902>())
        {
            other.Unit->OffBurning();
            other.Unit->OffKokuen();
        }
        return result;
    }
};

REFLECT(ShlActWaveRiderGo, ShlActBase);
REFLECT(ShlActSplashPressGo, ShlActBase);
REFLECT(ShlActSplashPressReturn, ShlActBase);
REFLECT(ShlActWaveRiderHit, ShlActBase);
REFLECT(ShlActSplashPressHit, ShlActBase);
