#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/object/barrel/Barrels.h"
#include "battle/object/framework/OmActBase.h"

/// An exploding barrel stands until it is destroyed or ignited.
class Om0500ActWait : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        _HasBroken = false;
    }

    void Move() override
    {
        OmActBase::Move();
        Om0500& barrel = *Unit.As<Om0500>();
        if (!(barrel.IsDead || barrel.IsIgnited()) || std::exchange(_HasBroken, true))
            return;
        barrel.ActBreak();
        EndAction();
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        if (Unit->IsDead)
            Unit->CollisionManager->Clear();
        return OmActBase::OnDamage(mine, other);
    }

private:
    bool _HasBroken = false;
};
REFLECT(Om0500ActWait, OmActBase);

/// The explosion, whose attack has variants for players and for other barrels.
class Om0500ActBreak : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        Unit->SetDisp(false);
        OmBase()->DeleteShadow();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const size_t variant = other.Unit.As<Om0500>() ? OM0500 : PLAYER;
        const Shared<AttackParam> attack = mine.AttackParam();
        if ((variant == OM0500 || other.Unit.As<PlayerBase>()) && attack && variant < attack->AttackParamPool.size())
            mine.SetAttackParam(attack->AttackParamPool[variant]);
        return OmActBase::OnAttack(mine, other);
    }

private:
    enum ATTACK_PARAM : size_t
    {
        PLAYER,
        OM0500
    };
};
REFLECT(Om0500ActBreak, OmActBase);

/// Drops the barrel's contents, once its break is certain.
class Om0500ActDropItem : public OmActBase
{
public:
    void Move() override
    {
        OmActBase::Move();
        if (!Unit->DieReq)
            return;
        EndAction();
        OmBase()->DropItems();
    }
};
REFLECT(Om0500ActDropItem, OmActBase);

/// A fragile barrel stands until its first damage.
class Om0601ActWait : public OmActBase
{
public:
    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        Unit.As<Om0601>()->ActBreak();
        Unit->SetDisp(false);
        EndAction();
        return OmActBase::OnDamage(mine, other);
    }
};
REFLECT(Om0601ActWait, OmActBase);
