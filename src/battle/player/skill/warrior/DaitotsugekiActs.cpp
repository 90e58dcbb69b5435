// Sonic Assault, the great charge: the warrior charges at the enemy nearest its flick, and then sends each ally
// charging at it too, nearest first.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"

namespace daitotsugeki_acts
{
constexpr float RestSpeed = 0.001f;

/// The party members other than the caster, in the order of the party.
std::vector<Ref<PlayerBase>> AlliesOf(const Ref<PlayerBase>& caster)
{
    std::vector<Ref<PlayerBase>> allies;
    for (const Ref<UnitBase>& unit : caster->FriendUnits())
    {
        if (const auto member = unit.As<PlayerBase>(); member && member != caster)
            allies.push_back(member);
    }
    return allies;
}
} // namespace daitotsugeki_acts

/// The warrior locks onto the enemy whose direction lies nearest its flick, and faces it.
class PlActDaitotsugekiStart : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const Ref<PlayerBase> player = Player();
        const Ref<UnitBase> target = GetTarget();
        player->SetTargetUnit(target);
        if (target)
        {
            player->TargetPos = target->Position;
            player->Rotation = Quat::LookRotation((target->Position - player->Position).Normalized(), Vec3::Up);
        }
        else
            player->Rotation = Quat::LookRotation(player->FlickDir, Vec3::Up);
    }

    Ref<UnitBase> GetTarget() const
    {
        const Ref<PlayerBase> player = Player();
        Ref<UnitBase> result;
        float best = 0;
        for (const Ref<UnitBase>& unit : player->TargetableEnemyUnits())
        {
            const float angle = engine::Angle((unit->Position - player->Position).Normalized(), player->FlickDir);
            if (!result || angle < best)
            {
                result = unit;
                best = angle;
            }
        }
        return result;
    }
};

/// The warrior's charge: it ends on meeting the target, which it leaves for the attack, and gives up when it dies
/// out. Meanwhile nobody of the party can be smashed or shoved out of the way.
class PlActDaitotsugekiMove : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        EXIT,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        isTargetMet = false;
        PlList = daitotsugeki_acts::AlliesOf(Player());
        for (const Ref<PlayerBase>& ally : PlList)
        {
            ally->PlayerFlag |= PlayerBase::NO_SMASH;
            ally->CollisionManager->SetForcePushEnable(false);
        }
        const Ref<UnitBase> target = Unit->TargetUnit();
        Dir = target ? (target->Position - Unit->Position).Normalized() : Player()->FlickDir;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Unit->Velocity = Dir * ActParam->ActionPhysicsParam.SpeedXZ.Value;
            Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
            Rno = RNO::LOOP;
            break;
        case RNO::LOOP:
            if (Unit->Velocity.Length() <= daitotsugeki_acts::RestSpeed)
            {
                Unit->Velocity = Vec3::Zero;
                AbortAction();
                Rno = RNO::EXIT;
            }
            break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (!other.Unit || other.Unit != Unit->TargetUnit())
            return false;
        if (Rno != RNO::EXIT)
        {
            EndAction();
            isTargetMet = true;
        }
        Rno = RNO::EXIT;
        return CharacterActBase::OnAttackCheck(mine, other);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        return other.Unit != Unit->TargetUnit() && CharacterActBase::OnAttack(mine, other);
    }

    // Shoving stays off until the allies have been sent; a charge that will send nobody, because it died out or
    // its warrior was thrown, gives it back at once.
    void Final() override
    {
        for (const Ref<PlayerBase>& ally : PlList)
        {
            if (!ally)
                continue;
            ally->PlayerFlag &= ~PlayerBase::NO_SMASH;
            if (!isTargetMet)
                ally->CollisionManager->SetForcePushEnable(true);
        }
        CharacterActBase::Final();
    }

    RNO Rno = RNO::INIT;
    Vec3 Dir;
    std::vector<Ref<PlayerBase>> PlList;

private:
    bool isTargetMet = false;
};

/// The warrior holds still while the state's shells go out, the one of index 0 to the ally nearest the target.
class PlActDaitotsugekiLoop : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        PlList.clear();
        const Ref<UnitBase> target = Unit->TargetUnit();
        for (const Ref<PlayerBase>& ally : daitotsugeki_acts::AlliesOf(Player()))
        {
            auto place = PlList.end();
            if (target)
            {
                const float distance = Distance(ally->Position, target->Position);
                place = std::ranges::find_if(PlList, [&](const Ref<PlayerBase>& other) {
                    return Distance(other->Position, target->Position) > distance;
                });
            }
            PlList.insert(place, ally);
            ally->PlayerFlag |= PlayerBase::NO_SMASH;
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            const Ref<ShlBase> shell = clip ? clip->ShlBase : nullptr;
            if (!shell || shell->IntParam.empty())
                continue;
            const int index = shell->IntParam.front();
            if (index < 0 || static_cast<size_t>(index) >= PlList.size() || !PlList[static_cast<size_t>(index)])
                continue;
            const Ref<PlayerBase>& ally = PlList[static_cast<size_t>(index)];
            shell->Position = ally->Position;
            shell->CollisionManager->ExclusiveList.push_back(ally);
            shell->SetTargetUnit(ally);
            shell->TargetPos = ally->Position;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        for (const Ref<PlayerBase>& ally : PlList)
        {
            if (!ally || ally == Player())
                continue;
            ally->CollisionManager->SetForcePushEnable(true);
            ally->PlayerFlag &= ~PlayerBase::NO_SMASH;
        }
    }

    std::vector<Ref<PlayerBase>> PlList;
};

/// The warrior's own blow at the end of its charge; what it hits cannot be smashed in that frame.
class PlActDaitotsugekiAttack : public CharacterActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>())
            struck->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
        return CharacterActBase::OnAttack(mine, other);
    }
};

REFLECT(PlActDaitotsugekiStart, CharacterActBase);
REFLECT(PlActDaitotsugekiMove, CharacterActBase, FIELDS(Dir));
REFLECT(PlActDaitotsugekiLoop, CharacterActBase);
REFLECT(PlActDaitotsugekiAttack, CharacterActBase);
