/*
 * Chains lightning from player to player and draws its bolts. The thunder ball records the players
 * it strikes; the pause act then links unstruck players through SetTargetList, and the discharge
 * act's Init turns those links into the collision's exclusive list before it waits and links
 * again. The tesla instead remembers its first struck unit, moves to it and bursts. Both shells
 * only queue bolts while a hit is handled and play them in Move.
 */
#include "battle/shell/enemy/em012/ShlEm012Lightning.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/common/ShlActEmCommon.h"
#include "core/math/MathExt.h"

namespace shl_em012_lightning
{
constexpr const char* Bolt = "efp_emwnd01_47";
constexpr float FrontCos = 0.5f; ///< A link lies within 60 degrees of the shot's front.
constexpr float StepFrames = 10;
constexpr float FirstReach = 3;
constexpr float LaterReach = 6;

// The bolt sits at the struck end and is turned along the line from `from` to the hit, so swapping
// the arguments would move and reverse it.
ShlEm012BoltEntry MakeBolt(Vec3 from, Vec3 hitPosition)
{
    const Vec3 direction = UnitUtil::ToDispPosition(hitPosition - from);
    return {UnitUtil::ToDispPosition(hitPosition), MathExt::LookAtZY(Quat{}, direction.Normalized(), Vec3::Up)};
}

void PlayBolts(std::vector<ShlEm012BoltEntry>& bolts)
{
    for (const ShlEm012BoltEntry& bolt : bolts)
        VfxSystem::Instance()->Play(Bolt, bolt.pos, bolt.quat);
    // Emptying the list makes a queued bolt play once; otherwise every later Move would start it
    // again.
    bolts.clear();
}
} // namespace shl_em012_lightning

void ShlEm012Thunderball::Init()
{
    ShlBase::Init();
    allHitList.clear();
    newHitList.clear();
    targetList.clear();
    vfxEntryList.clear();
    // The candidates are taken once here, so a player who becomes targetable later is not linked.
    // Each starts with the largest float as its length, so the first source within reach beats it.
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        if (player)
            targetList.push_back({.mine = player});
    }
}

void ShlEm012Thunderball::Move()
{
    ShlBase::Move();
    shl_em012_lightning::PlayBolts(vfxEntryList);
}

bool ShlEm012Thunderball::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnAttack(mine, other);
    if (const Ref<PlayerBase> player = other.Unit.As<PlayerBase>())
    {
        // Recorded after the base call, so whatever that call runs still sees this player as
        // unstruck; SetHitEffect needs that to queue its bolt. The base's result does not matter
        // here.
        allHitList.push_back(player);
        newHitList.push_back(player);
    }
    return result;
}

bool ShlEm012Thunderball::CheckHitList(const Ref<PlayerBase>& player) const
{
    return std::ranges::find(allHitList, player) != allHitList.end();
}

bool ShlEm012Thunderball::SetTargetList(Vec3 front, float length)
{
    bool linked = false;
    // Cleared once for the whole step: a player linked from an earlier source keeps its entry.
    for (TargetList& target : targetList)
        target.entry = false;
    for (const Ref<PlayerBase>& source : newHitList)
    {
        if (!source)
            continue;
        for (TargetList& target : targetList)
        {
            if (!target.mine || CheckHitList(target.mine))
                continue;
            const Vec3 apart = target.mine->Position - source->Position;
            const float distance = apart.Length();
            // The angle is taken at the source, not at the shot. With a reach of 3, a player 2
            // units away and 45 degrees off the front gives 0.71 and is linked, while one 70
            // degrees off gives 0.34 and is not. The stored length outlives the step, so a later
            // link must be strictly shorter than the best so far.
            if (distance < length && distance < target.length &&
                engine::Dot(front, apart.Normalized()) > shl_em012_lightning::FrontCos)
            {
                target.link = source;
                target.length = distance;
                target.entry = true;
                linked = true;
            }
        }
    }
    return linked;
}

void ShlEm012Thunderball::SetExclusiveList()
{
    // Rebuilt from the entry flags, so it must run after SetTargetList and before the next call of
    // it clears them.
    CollisionManager->ExclusiveList.clear();
    for (const TargetList& target : targetList)
    {
        if (target.entry && target.mine)
            CollisionManager->ExclusiveList.push_back(target.mine);
    }
}

void ShlEm012Thunderball::SetHitEffect(const HitInfo& other)
{
    const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
    if (!player || CheckHitList(player))
        return;
    // A player that was never linked has no link, so its bolt starts at the shot itself.
    for (const TargetList& target : targetList)
    {
        if (target.mine == player)
            vfxEntryList.push_back(
                shl_em012_lightning::MakeBolt(target.link ? target.link->Position : Position, other.Position));
    }
}

void ShlEm012Tesla::Init()
{
    ShlBase::Init();
    vfxEntryList.clear();
    firstTarget = nullptr;
}

void ShlEm012Tesla::Move()
{
    ShlBase::Move();
    shl_em012_lightning::PlayBolts(vfxEntryList);
}

void ShlEm012Tesla::SetHitEffect(const HitInfo& other)
{
    if (other.Unit)
        vfxEntryList.push_back(shl_em012_lightning::MakeBolt(Position, other.Position));
}

/// The pause after a thunder ball's strike, or after a discharge: it links the next players and ends, or aborts the
/// chain when there is nobody to link.
class ShlActEm012ThunderballHit : public ShlActEmCommon
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActEmCommon::Init();
        shl = Unit.As<ShlEm012Thunderball>();
        t = 0;
        Rno = shl ? RNO::MOVE : RNO::END;
    }

    void Move() override
    {
        // The hits of a discharge are what it is for: they end nothing, so the common end test is passed by.
        ShlActBase::Move();
        if (Rno != RNO::MOVE)
            return;
        t += shl->DeltaTime60();
        // The test is strict: with 1 frame added per step, ten steps reach 10 and still wait, and
        // the eleventh links.
        if (t <= shl_em012_lightning::StepFrames)
            return;
        if (shl->SetTargetList(MathExt::GetAxisZ(shl->Rotation), Reach()))
            EndAction();
        else
            AbortAction();
        Rno = RNO::END;
    }

protected:
    virtual float Reach() const { return shl_em012_lightning::FirstReach; }

    Ref<ShlEm012Thunderball> shl;
    RNO Rno = RNO::MOVE;
    float t = 0;
};

/// The discharge into the linked players alone, which then links the next ones within a longer reach.
class ShlActEm012ThunderballDischarge : public ShlActEm012ThunderballHit
{
public:
    void Init() override
    {
        ShlActEm012ThunderballHit::Init();
        if (shl)
            shl->SetExclusiveList();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (shl)
            shl->SetHitEffect(other);
        return result;
    }

protected:
    float Reach() const override { return shl_em012_lightning::LaterReach; }
};

/// The tesla's flight, and then its swing back along a curve to the first unit it struck.
class ShlActEm012TeslaMove : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        WAIT,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        shl = Unit.As<ShlEm012Tesla>();
        isHit = isHitScr = false;
        t = 0;
        Rno = shl ? RNO::MOVE : RNO::END;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        isHit = true;
        if (shl)
        {
            // Compared before the first unit is stored: the first strike finds null and queues a
            // bolt too, while later strikes on that same unit queue none.
            if (shl->GetFirstTarget() != other.Unit)
                shl->SetHitEffect(other);
            if (!shl->GetFirstTarget())
                shl->SetFirstTarget(other.Unit);
        }
        return result;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActBase::OnScrPush(wall);
        isHitScr = true;
        return result;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::MOVE:
            if (isHit || isHitScr || Unit->IsTimeout)
            {
                Unit->Velocity = Vec3::Zero;
                Rno = RNO::WAIT;
                t = 0;
                spos = Unit->Position;
                // The goal is read once, so a target that moves on is not followed; with no first
                // unit the shell stays where it stopped. The middle point equals the end, which
                // makes the path a straight line that slows towards its goal: at t = 0.5 the
                // weights are 0.25, 0.5 and 0.25, so three quarters of the way is done.
                const Ref<UnitBase> first = shl->GetFirstTarget();
                epos = mpos = first ? first->Position : Unit->Position;
            }
            break;
        case RNO::WAIT:
            // float0 is the duration in seconds. At zero or below, t jumps to 1, which puts the
            // shell on the goal in this step, and the next step passes 1 and ends the action.
            t += ActParam->float0 > 0 ? Unit->DeltaTimeSec() / ActParam->float0 : 1;
            if (t > 1)
            {
                t = 1;
                EndAction();
                Rno = RNO::END;
            }
            Unit->Position = spos * ((1 - t) * (1 - t)) + mpos * (2 * t * (1 - t)) + epos * (t * t);
            break;
        case RNO::END: break;
        }
    }

private:
    Ref<ShlEm012Tesla> shl;
    RNO Rno = RNO::MOVE;
    float t = 0;
    bool isHit = false;
    bool isHitScr = false;
    Vec3 spos;
    Vec3 mpos;
    Vec3 epos;
};

/// The tesla's burst, with a bolt to every unit it strikes but the first.
class ShlActEm012TeslaExplosion : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        shl = Unit.As<ShlEm012Tesla>();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        // Relies on the first unit stored during the flight; if none was, null matches no struck
        // unit and each one gets a bolt.
        if (shl && other.Unit != shl->GetFirstTarget())
            shl->SetHitEffect(other);
        return result;
    }

private:
    Ref<ShlEm012Tesla> shl;
};

REFLECT(ShlEm012Thunderball, ShlBase);
REFLECT(ShlEm012Tesla, ShlBase);
REFLECT(ShlActEm012ThunderballHit, ShlActEmCommon);
REFLECT(ShlActEm012ThunderballDischarge, ShlActEm012ThunderballHit);
REFLECT(ShlActEm012TeslaMove, ShlActBase);
REFLECT(ShlActEm012TeslaExplosion, ShlActBase);
