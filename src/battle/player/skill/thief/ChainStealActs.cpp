// Chain Steal: the thief dashes into an enemy, springs off it and dashes on to the nearest one, a set number of
// times, and every blow knocks extra coins out of its victim.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/stage/drop/DropData.h"
#include "battle/stage/drop/DropManager.h"
#include "core/math/MathExt.h"

#include <algorithm>

// Each dash goes from INIT to ATTACK. The hit callbacks only raise flags, and Move acts on them
// when it next tests them. Leap sends the state back to INIT without going through Init again, so
// Count, UnitList and isFirstAttack last through the whole chain.
class PlActChainSteal : public PlActMoveBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        ATTACK_INIT,
        ATTACK,
    };

    static constexpr int RENZOKU_GOUTOU_LEGE1 = 70021;
    static constexpr float LeapFrame = 16;
    static constexpr float NearRadius = 5;
    static constexpr float ChainAngleCos = 0.17364822f; ///< 80 degrees.
    static constexpr float LockOnAngle = 90;

    RNO Rno = RNO::INIT;
    // Dashes left. It falls when a dash ends, whether on an enemy, on a wall or with nothing met:
    // with int0 at 3 it reads 2, 1 and 0 after the three dashes, and the 0 lets the act end.
    int Count = 0;
    bool IsAttackHit = false;
    bool IsHitScr = false;
    bool isFirstAttack = true;
    int skillLevel = 0;
    ::UnitList UnitList;
    Ref<UnitBase> LastHitUnit;
    Vec3 LastHitDir;

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        isFirstAttack = true;
        Unit->DamageCtrl->Reset();
        Unit->CollisionManager->IgnoreList.clear();
        Count = ActParam->int0;
        const Ref<PlayerBase> thief = Player();
        thief->FlickLevel = 1;
        UnitList = thief->TargetableEnemyUnits();
        Unit->CollisionManager->IgnoreList.clear();
        LastHitUnit = nullptr;
        // A lock-on target replaces the flick's direction; without one the player's own flick
        // stands.
        if (const Ref<UnitBase> first =
                Character()->GetLockOnTargetUnit(CharacterBase::LockOnType::XDistance, thief->FlickDir, LockOnAngle))
            thief->FlickDir = Flat(first->Position - Unit->Position);
        skillLevel = thief->SelectedSkillLevel;
    }

    void Move() override
    {
        PlActMoveBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::START;
            MoveInit();
            PlayMotionSlot(ActParam->Motion0);
            // Cleared for each dash, or the blow that ended the last one would end this one too.
            IsAttackHit = IsHitScr = false;
            Unit->Friction = 0.01f;
            break;
        case RNO::START:
            Rno = MoveStart() == MOVE_RESULT::EXIT ? RNO::ATTACK_INIT : RNO::LOOP;
            // A blow or a wall goes before MoveStart's answer, so a dash that meets something
            // while starting skips the loop.
            if (IsAttackHit || IsHitScr)
                Rno = RNO::ATTACK_INIT;
            break;
        case RNO::LOOP:
            if (MoveLoop() == MOVE_RESULT::EXIT || IsAttackHit || IsHitScr)
                Rno = RNO::ATTACK_INIT;
            break;
        case RNO::ATTACK_INIT:
            Rno = RNO::ATTACK;
            PlayMotionSlot(ActParam->Motion2);
            Unit->Friction = ActParam->float0;
            Unit->Velocity = Unit->Velocity.Normalized() * ActParam->float1;
            --Count;
            break;
        case RNO::ATTACK: Leap(); break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActMoveBase::OnAttack(mine, other);
        const Ref<UnitBase> target = other.Unit;
        if (!target)
            return true;
        auto& ignored = Unit->CollisionManager->IgnoreList;
        if (target.As<OmBase>())
        {
            // The dash may strike again after a stage object.
            Unit->CollisionManager->SetCollisionSequence(ActParam->Motion0.CollisionSequence, 0,
                                                         CollisionManager::UID_OVERRIDE::DEFAULT, true);
            ignored.push_back(target);
            return true;
        }
        const Ref<CharacterBase> character = target.As<CharacterBase>();
        if (!character)
            return true;
        // The victim leaves UnitList so that the next search passes it over, and joins IgnoreList
        // as well. The two lists go together: Leap renews both when the chain starts over.
        std::erase(UnitList, target);
        ignored.push_back(target);
        // Must come before LastHitUnit is replaced, as the direction runs from the previous victim
        // to this one. The first blow of a chain has no previous victim and takes the thief's
        // facing.
        LastHitDir = LastHitUnit ? Flat(target->Position - LastHitUnit->Position) : MathExt::GetAxisZ(Unit->Rotation);
        LastHitUnit = target;
        IsAttackHit = true;
        if (!target->IsDead)
            stealGold(mine, other);
        // At most one fruit a use: the flag goes down here and stays down until Init raises it.
        if (isFirstAttack && Player()->HasPassiveId(RENZOKU_GOUTOU_LEGE1))
        {
            isFirstAttack = false;
            constexpr FruitType::FRUIT Fruits[] = {FruitType::FRUIT::HP_SML, FruitType::FRUIT::HP_MID,
                                                   FruitType::FRUIT::MANA_SML, FruitType::FRUIT::MANA_MID};
            // The bounds are the first and last index of Fruits and must follow its length.
            DropManager::Instance()->ForceDropFruit(Fruits[GameMain::Instance()->Random(0, 3)], target->Position);
        }
        return true;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        PlActMoveBase::OnPostScrPush(wall);
        // A wall ends the dash but records no victim, so the next search still measures from the
        // last one struck.
        IsHitScr = true;
        return true;
    }

    void Final() override
    {
        PlActMoveBase::Final();
        UnitList.clear();
        // The list belongs to the unit's collision manager, not to this act, so entries left here
        // would outlast the skill.
        Unit->CollisionManager->IgnoreList.clear();
    }

    /// The nearest living enemy that may still be chosen, from the last victim; `check_angle` keeps to those ahead
    /// along the chain, `check_distance` to those near.
    Ref<UnitBase> FindNextEnemy(bool check_angle, bool check_distance)
    {
        const Vec3 origin = LastHitUnit ? LastHitUnit->Position : Unit->Position;
        if (!LastHitUnit)
            LastHitDir = MathExt::GetAxisZ(Unit->Rotation);
        Ref<UnitBase> best;
        // Starting at the limit lets one comparison serve for both the radius and the nearest:
        // units at 3 and 4 give the one at 3, and a unit at exactly 5 is left out. The distance
        // includes height.
        float bestDistance = check_distance ? NearRadius : std::numeric_limits<float>::max();
        for (const Ref<UnitBase>& unit : UnitList)
        {
            if (!unit || unit->IsDead)
                continue;
            const Vec3 along = unit->Position - origin;
            if (check_angle && engine::Dot(Flat(along), LastHitDir) < ChainAngleCos)
                continue;
            const float distance = along.Length();
            if (distance < bestDistance)
            {
                best = unit;
                bestDistance = distance;
            }
        }
        return best;
    }

    /// Knocks extra coins out of an enemy that this skill strikes.
    bool stealGold(HitInfo& mine, HitInfo& other)
    {
        const Shared<AttackParam> attack = mine.AttackParam();
        const Ref<EnemyBase> enemy = other.Unit.As<EnemyBase>();
        if (!attack || attack->SkillId != SkillInfo::CHAIN_STEAL || !enemy || !enemy->DropData)
            return false;
        constexpr int LeastCoins = 10;
        // Levels below 3 pass a rate of 0.3, level 3 and up 0.5.
        enemy->DropData->DropCoinExtra(skillLevel < 3 ? 0.3f : 0.5f, Unit->Velocity, LeastCoins);
        return true;
    }

private:
    static Vec3 Flat(Vec3 vector)
    {
        vector.y = 0;
        return vector.Normalized();
    }

    void Leap()
    {
        // After the last dash the motion plays to its end; before that it is cut once past frame
        // 16 to dash again.
        if (Count < 1)
        {
            if (CheckMotionEnd())
                EndAction();
            return;
        }
        if (Character()->MotionFrame() <= LeapFrame)
            return;
        Rno = RNO::INIT;
        Ref<UnitBase> next = FindNextEnemy(false, true);
        if (!next)
        {
            // Everyone near has been struck: the chain starts over among all enemies.
            Unit->CollisionManager->IgnoreList.clear();
            UnitList = Player()->TargetableEnemyUnits();
            // With no last victim the search measures from the thief, and without a radius it can
            // find a lone enemy again at any distance.
            LastHitUnit = nullptr;
            next = FindNextEnemy(false, false);
        }
        const Ref<PlayerBase> thief = Player();
        // With no enemy to find, the thief turns round and dashes back the way it came.
        thief->FlickDir = next ? Flat(next->Position - Unit->Position) : -thief->FlickDir;
    }
};

REFLECT(PlActChainSteal, PlActMoveBase);
