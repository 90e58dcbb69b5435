// The acts of the crab's other shells: a bubble sent to its place, the splash wave and its hit, and the dark crab's
// black hole gliding to its point and drawing units in.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/act/ShlActMoveTo.h"
#include "battle/shell/enemy/em008/ShlKaniBubble.h"
#include "battle/shell/enemy/em008/ShlKaniMissile.h"
#include "battle/shell/enemy/em008/ShlKaniSplashPress.h"
#include "battle/shell/wave/WaveSweepAct.h"
#include "core/math/MathExt.h"

namespace shl_kani_acts
{
constexpr float MovingWeight = 10;
constexpr float WaveFlowSpeed = 0.085f;
constexpr float HoleGlide = 60;
constexpr float HoleSpeed = 0.2f;
constexpr float HoleRange = 4.5f;
} // namespace shl_kani_acts

/// A bubble glides to its place, passing through the crab and its sister bubbles and pushing only its target.
class ShlActKaniBubbleMove : public ShlActMoveTo
{
public:
    Ref<ShlKaniBubble> ShlBubble;
    Ref<Em008> Em;

private:
    void Init() override
    {
        ShlActMoveTo::Init();
        ShlBubble = Unit.As<ShlKaniBubble>();
        Em = ShlBubble ? ShlBubble->ParentUnit.As<Em008>() : nullptr;
        if (!ShlBubble || !ShlBubble->CollisionManager)
            return;
        CollisionManager& collision = *ShlBubble->CollisionManager;
        if (Em)
        {
            collision.PushIgnoreList.push_back(Em);
            for (const Ref<ShlKaniBubble>& sister : Em->BubbleList)
                collision.PushIgnoreList.push_back(sister);
        }
        if (const Ref<UnitBase> target = ShlBubble->TargetUnit())
            collision.PushExclusiveList.push_back(target);
        collision.PushWeightRate *= shl_kani_acts::MovingWeight;
    }

    void Final() override
    {
        ShlActMoveTo::Final();
        if (!ShlBubble || !ShlBubble->CollisionManager)
            return;
        CollisionManager& collision = *ShlBubble->CollisionManager;
        collision.PushWeightRate /= shl_kani_acts::MovingWeight;
        collision.PushIgnoreList.clear();
        collision.PushExclusiveList.clear();
        if (Em)
            collision.PushIgnoreList.push_back(Em);
        if (ShlBubble->Prisoner)
            collision.PushIgnoreList.push_back(ShlBubble->Prisoner);
    }
};

/// The wave sweeps from -20 to +20 along the crab's facing, one unit a frame, and stands there until its time runs out.
class ShlActKaniSplashPressGo : public WaveSweepAct<ShlKaniSplashPress>
{
    void Init() override
    {
        WaveSweepAct::Init();
        if (const Ref<ShlKaniSplashPress> press = Unit.As<ShlKaniSplashPress>())
        {
            press->HitList.clear();
            press->FlowSpeed = shl_kani_acts::WaveFlowSpeed;
        }
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player && player->CollisionManager)
                player->CollisionManager->ChangePushFilterPassive(CollisionManager::GroupTblBlownPush);
        }
    }

    Vec3 Aim(ShlKaniSplashPress& press) override
    {
        Vec3 dir = press.ParentUnit ? MathExt::GetAxisZ(press.ParentUnit->Rotation) : Vec3::Forward;
        dir.y = 0;
        dir = dir.Length() > 1e-5f ? dir.Normalized() : Vec3::Forward;
        press.Rotation = press.DispRotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, dir);
        return dir;
    }
};

/// The wave's hit: it rides the wave's front, puts out the fires of whom it strikes and takes them along.
class ShlActKaniSplashPressHit : public ShlActBase
{
    void Move() override
    {
        ShlActBase::Move();
        ShlWave::RideFront(*Shl());
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (!character)
            return result;
        character->OffBurning();
        character->OffKokuen();
        ShlWave::SplashOn(*character);
        const Ref<ShlKaniSplashPress> press = Shl()->ParentShl.As<ShlKaniSplashPress>();
        if (press && std::ranges::find(press->HitList, Ref<UnitBase>(character)) == press->HitList.end())
            press->AddHitList(character);
        return result;
    }
};

/// The black hole glides to its point in a second.
class ShlActKaniBlackHoleMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    float Timer = 0;

private:
    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        // A pooled act starts its glide afresh.
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno == RNO::INIT)
        {
            Unit->Velocity = (Unit->TargetPos - Unit->Position) * (1.0f / shl_kani_acts::HoleGlide);
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE)
        {
            Timer += DeltaTime60;
            if (Timer >= shl_kani_acts::HoleGlide)
            {
                Unit->Velocity = Vec3::Zero;
                EndAction();
                Rno = RNO::END;
            }
        }
    }
};

/// The black hole draws in every unit but the crab, letting go of each it strikes.
class ShlActKaniBlackHoleStay : public ShlActBase
{
public:
    ::UnitList UnitList;

private:
    void Init() override
    {
        ShlActBase::Init();
        UnitList.clear();
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER))
            UnitList.push_back(unit);
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY))
        {
            if (unit != Shl()->ParentUnit)
                UnitList.push_back(unit);
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        Unit->VacuumUnits(UnitList, Unit->Position, shl_kani_acts::HoleSpeed, shl_kani_acts::HoleRange, 0, 0, false,
                          false);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (result)
            std::erase(UnitList, other.Unit);
        return result;
    }
};

REFLECT(ShlActKaniBubbleMove, ShlActMoveTo);
REFLECT(ShlActKaniSplashPressGo, ShlActBase);
REFLECT(ShlActKaniSplashPressHit, ShlActBase);
REFLECT(ShlActKaniBlackHoleMove, ShlActBase);
REFLECT(ShlActKaniBlackHoleStay, ShlActBase);
