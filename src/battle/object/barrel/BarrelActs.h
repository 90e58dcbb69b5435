/*
 * Handles a barrel's end: one act hides it and picks the attack parameters by what the blast hits,
 * the other holds back the items until DieReq is set.
 */
#pragma once

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/object/barrel/Barrels.h"
#include "battle/object/framework/OmActBase.h"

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
        // PLAYER is also the provisional choice for other units, but the PlayerBase test below
        // leaves those with the attack they have. A pool with one entry has only index 0, so a
        // barrel hit changes nothing there either.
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
