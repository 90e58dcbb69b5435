// Attack Snatch and Defence Snatch: a timed dash that steals strength or guard from the characters it cuts through.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxSystem.h"

#include <algorithm>
#include <tuple>

/// Which buff a snatch gives its thief, and how much of it for how long at each skill level.
class SnatchAdjustParam : public SkillAdjustParam
{
public:
    enum class PASSIVE
    {
        NONE,
        DAMAGE_UP_PER,
        DEF_PERUP,
    };

    struct SkillEffect
    {
        int Value = 0;
        int Turn = 0;
    };

    PASSIVE Passive = PASSIVE::NONE;
    SkillEffect Lv1, Lv2, Lv3;

    /// The buff's id (0 for none), value and turns at a skill level.
    std::tuple<int, int, int> GetSkillEffect(int level) const
    {
        const SkillEffect& set = level == 3 ? Lv3 : level == 2 ? Lv2 : Lv1;
        constexpr int Ids[] = {0, SkillEffectID::DAMAGE_UP_PER, SkillEffectID::DEF_PERUP};
        return {Ids[static_cast<int>(Passive)], set.Value, set.Turn};
    }
};

/// The snatching dash: it covers its distance in its time, strikes a unit again after a bounce with its second
/// attack, and gives the thief its buff when it has cut at least one character.
class PlActSnatchBase : public PlActMoveBase
{
public:
    enum class MOTION_STATE
    {
        START,
        LOOP,
        END,
    };

    void Init() override
    {
        PlActMoveBase::Init();
        MotionState = MOTION_STATE::START;
        HitList.clear();
        MoveInitByDistanceAndTime(ActParam->float1, ActParam->float0);
    }

    void Move() override
    {
        PlActMoveBase::Move();
        const MOVE_RESULT result = MoveLoop();
        switch (MotionState)
        {
        case MOTION_STATE::START:
            if (Character()->IsMotionEnd())
            {
                SetMotionParam(ActParam->Motion1);
                MotionState = MOTION_STATE::LOOP;
            }
            break;
        case MOTION_STATE::LOOP:
            if (result == MOVE_RESULT::EXIT)
            {
                SetMotionParam(ActParam->Motion2);
                MotionState = MOTION_STATE::END;
            }
            break;
        case MOTION_STATE::END:
            if (Character()->IsMotionEnd())
                EndAction();
            break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (std::ranges::count(HitList, other.Unit) > 0)
        {
            if (const Shared<AttackParam> attack = mine.AttackParam(); attack && !attack->AttackParamPool.empty())
                mine.SetAttackParam(attack->AttackParamPool.front());
            if (!ActParam->VfxPool.empty())
                VfxSystem::Instance()->Play(ActParam->VfxPool.front(), UnitUtil::ToDispPosition(mine.Position));
        }
        if (other.Unit.As<CharacterBase>())
            HitList.push_back(other.Unit);
        return PlActMoveBase::OnAttack(mine, other);
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        RenewHits();
        return PlActMoveBase::OnPostScrPush(wall);
    }

    bool OnPushRebound(HitInfo& mine, HitInfo& other) override
    {
        RenewHits();
        return PlActMoveBase::OnPushRebound(mine, other);
    }

    void Final() override
    {
        PlActMoveBase::Final();
        const Ref<PlayerBase> thief = Player();
        const auto tuning = thief ? thief->GetSkillAdjustParam<SnatchAdjustParam>() : nullptr;
        if (HitList.empty() || !tuning)
            return;
        const auto [id, value, turns] = tuning->GetSkillEffect(thief->SelectedSkillLevel);
        if (id != 0)
            thief->BuffManager->AddBuff(Ref<UnitBase>(thief), id, value, turns, 0, BuffData::DEC_TYPE::NONE, false);
    }

    MOTION_STATE MotionState = MOTION_STATE::START;
    UnitList HitList;

private:
    /// Lets the units already cut be cut again after a bounce.
    void RenewHits() const
    {
        CollisionManager& collision = *Unit->CollisionManager;
        collision.SetCollisionSequence(collision.CollisionSequence, collision.CurrentFrame,
                                       CollisionManager::UID_OVERRIDE::FORCE_UPDATE, /*clearShapes=*/true);
    }
};

REFLECT_ENUM(SnatchAdjustParam::PASSIVE, NONE, DAMAGE_UP_PER, DEF_PERUP);
REFLECT(SnatchAdjustParam::SkillEffect, void, FIELDS(Value, Turn));
REFLECT(SnatchAdjustParam, SkillAdjustParam, FIELDS(Passive, Lv1, Lv2, Lv3));
REFLECT(PlActSnatchBase, PlActMoveBase);
