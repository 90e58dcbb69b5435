// The ice ball, which bursts into shards that spare a boss it has already struck, and the ice blast, which grows with
// its caster's level; with their acts and the ice block that the ball leaves on whom it freezes.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"

#include <algorithm>

namespace ice_shells
{
/// The name of the shards' attack, which the ball weakens on the bosses it has struck.
constexpr const char* ChildAttack = "skill4002_shl_ice_ball_child";
/// A shard deals this share of its damage to a boss that the ball struck, once for every time it struck it.
constexpr float BossShare = 0.3f;
/// An ice block cannot be broken by blows.
constexpr int64_t UnbreakableHp = 1000000;
} // namespace ice_shells

/// The ice ball: remembers whom it struck, and cuts its shards' damage on the bosses among them.
class ShlIceBall : public ShlBase
{
public:
    std::vector<Ref<UnitBase>> hitList; ///< A unit struck twice stands in it twice.

    void Init() override
    {
        ShlBase::Init();
        hitList.clear();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlBase::OnAttack(mine, other);
        if (other.Unit && other.Unit->CollisionManager)
        {
            hitList.push_back(other.Unit);
            other.Unit->CollisionManager->OnPreDamage.Add(this, &ShlIceBall::EnemyPreDamage);
        }
        return result;
    }

    void Final() override
    {
        ShlBase::Final();
        for (const Ref<UnitBase>& unit : hitList)
        {
            if (unit && unit->CollisionManager)
                unit->CollisionManager->OnPreDamage.Remove(this, &ShlIceBall::EnemyPreDamage);
        }
        hitList.clear();
    }

    /// A shard's blow on a struck boss loses most of its strength.
    bool EnemyPreDamage(HitInfo& mine, HitInfo& other)
    {
        const Ref<CharacterBase> character = mine.Unit.As<CharacterBase>();
        const Shared<::AttackParam>& attack = other.AttackParam();
        if (character && character->IsBossSize() && attack && attack->AttackName == ice_shells::ChildAttack)
            character->DamageCtrl->EveryDamage *= ice_shells::BossShare;
        return true;
    }
};

/// The ice blast, a little smaller at the first two levels.
class ShlIceBlast : public ShlBase
{
public:
    float vfxsize = 1;

    void Init() override
    {
        ShlBase::Init();
        vfxsize = Level == 1 || Level == 2 ? SmallSize : 1;
        GetNode()->SetLocalScale(Vec3::One * vfxsize);
    }

    static constexpr float SmallSize = 0.85f;
};

/// The ice ball's flight from the third level on: every wall it meets bursts into its state's shards, turned as the
/// wall faces.
class ShlActIceBallMoveLv3Over : public ShlActBase
{
public:
    bool OnScrPush(const BgHitInfo& wall) override
    {
        const Vec3 normal = wall.HitNormal;
        float angle = engine::Angle(Vec3::Forward, normal);
        if (engine::Cross(Vec3::Forward, normal).y < 0)
            angle = -angle;
        const Ref<ShlBase> ball = Shl();
        for (const Shared<ShlSequence>& entry : ActParam->Shl)
        {
            ShlBase::CreateShl(entry->ShlSetup, ball->Position, Quat::Euler(entry->Rotation + Vec3{0, angle, 0}),
                               entry->IntParam, ball->ParentUnit);
        }
        return ShlActBase::OnScrPush(wall);
    }
};

/// The ice ball's burst from the third level on: its shards pass by the ordinary enemies that the ball struck.
class ShlActIceBallLv3Over : public ShlActBase
{
public:
    void OnCreateShl(const ShlClipList& clips) override
    {
        ShlActBase::OnCreateShl(clips);
        const Ref<ShlIceBall> ball = Shl().As<ShlIceBall>();
        if (!ball)
            return;
        std::vector<Ref<UnitBase>> spared;
        for (const Ref<UnitBase>& unit : ball->hitList)
        {
            const Ref<CharacterBase> character = unit.As<CharacterBase>();
            if (character && !character->IsBossSize())
                spared.push_back(unit);
        }
        for (const auto& clip : clips)
        {
            if (clip->ShlBase && clip->ShlBase->CollisionManager)
                clip->ShlBase->CollisionManager->IgnoreList = spared;
        }
    }
};

/// An ice block on a frozen unit: it takes a little HP now and then, and melts after some of its caster's turns.
class ShlActIceBallSubFreeze : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Rno = 0;
        Timer = 0;
        Count = ActParam->int0;
        OwnerTurnCount = 0;
        Trans = nullptr;
        isTransSought = false;
        if (const Ref<UnitBase> parent = Shl()->ParentUnit)
            parent->OnMyTurnEnter.Add(this, &ShlActIceBallSubFreeze::OnTurnEnter);
        if (const Ref<UnitBase> target = Unit->TargetUnit(); target && target->CollisionManager)
        {
            Unit->CollisionManager->SetHitGroup(target->CollisionManager->HitGroup());
            Unit->DamageCtrl->SetHPMax(ice_shells::UnbreakableHp);
            Unit->DamageCtrl->FillHP();
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (!target)
            return;
        if (!isTransSought)
        {
            Trans = target->FindTransform("Trans");
            isTransSought = true;
        }
        if (Trans)
            Unit->Position = UnitUtil::FromDispPosition(Trans->Position());
        if (Rno != 0)
            return;
        Timer += DeltaTime60;
        if (Timer >= ActParam->float0)
        {
            Timer = 0;
            --Count;
            target->DamageCtrl->SubHP(1);
            if (Count < 1)
                Rno = 1;
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        if (const Ref<UnitBase> parent = Shl()->ParentUnit)
            parent->OnMyTurnEnter.Remove(this, &ShlActIceBallSubFreeze::OnTurnEnter);
    }

    void OnTurnEnter()
    {
        if (++OwnerTurnCount >= ActParam->int1)
            EndAction();
    }

    int Rno = 0; ///< 0 while it ticks, 1 once it has done.
    float Timer = 0;
    int Count = 0;
    int OwnerTurnCount = 0;
    Ref<engine::Node> Trans;

private:
    bool isTransSought = false;
};

/// The ice blast's first state, in which it stands where it was cast and grows.
class ShlActIceBlastStart : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Unit->Velocity = Vec3::Zero;
    }
};

REFLECT(ShlIceBall, ShlBase);
REFLECT(ShlIceBlast, ShlBase, FIELDS(vfxsize));
REFLECT(ShlActIceBallMoveLv3Over, ShlActBase);
REFLECT(ShlActIceBallLv3Over, ShlActBase);
REFLECT(ShlActIceBallSubFreeze, ShlActBase);
REFLECT(ShlActIceBlastStart, ShlActBase);
