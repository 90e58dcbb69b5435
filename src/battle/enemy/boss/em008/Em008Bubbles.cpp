// The water crab's prison bubbles, in their five patterns, and the wood crab's poison pools.
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/shell/enemy/em008/ShlEm008Poisonpool.h"
#include "battle/shell/enemy/em008/ShlKaniBubble.h"
#include "battle/shell/framework/ShlSetup.h"
#include "core/math/MathExt.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

namespace em008_bubbles
{
constexpr float ProbeRadius = 0.5f;
constexpr float ProbeLength = 100;
// Least distance to the wall ahead for the guard pattern, whose far row reaches 8.5 - 1 = 7.5 in
// front of the crab.
constexpr float GuardRoom = 9;
constexpr float Near = 5;
constexpr float Far = 8.5f;
constexpr float RingDepth = 0.75f;
constexpr float LaneWidth = 4.5f;
constexpr float LaneStep = 3;
constexpr float LaneStart = 2;
} // namespace em008_bubbles

// The pattern is stored before the shift because SetBubble reads BubbleType when the bubbles are
// made. Only AROUND and GUARD can come from here; the other patterns need BubbleType set by
// another route.
void Em008::InitBubble()
{
    BubbleType = ThinkBubbleType();
    Shift(EmStateIndex::InitBubble);
}

// Turns the crab's facing about the vertical axis and returns it as a world direction, so 0
// degrees is straight ahead.
Vec3 Em008::Turned(float degrees) const
{
    return Quat::Euler(0, degrees, 0) * MathExt::GetAxisZ(Rotation);
}

// Looks for a wall straight ahead: one 12 away leaves room for GUARD, one 6 away gives AROUND. A
// probe that meets nothing within its length also gives AROUND.
Em008::BUBBLE_TYPE Em008::ThinkBubbleType() const
{
    using namespace em008_bubbles;
    BgHitInfo hit;
    const Vec3 ahead = Position + MathExt::GetAxisZ(Rotation) * ProbeLength;
    if (BgCollision::Instance()->IsHit(Position, ahead, ProbeRadius, hit) &&
        engine::Distance(hit.HitPos, Position) >= GuardRoom)
        return BUBBLE_TYPE::GUARD;
    return BUBBLE_TYPE::AROUND;
}

// The bubble starts at the crab and gets its place in the pattern as TargetPos. Without a prisoner
// its target unit is left alone. The result is null when the setup yields no ShlKaniBubble.
Ref<ShlKaniBubble> Em008::MakeBubble(const Shared<::ShlSetup>& setup, Vec3 target, Ref<PlayerBase> prisoner)
{
    const Ref<ShlKaniBubble> bubble =
        ShlBase::CreateShl(setup, Position + BubbleOfsY, Quat::Identity, {}, this).As<ShlKaniBubble>();
    if (!bubble)
        return nullptr;
    bubble->TargetPos = target;
    if (prisoner)
        bubble->SetTargetUnit(prisoner);
    return bubble;
}

// Aims at where the player stands at this moment. A unit that is not a player gets no bubble.
void Em008::MakePrison(const Shared<::ShlSetup>& setup, Ref<UnitBase> player)
{
    if (const Ref<PlayerBase> prisoner = player.As<PlayerBase>())
        MakeBubble(setup, prisoner->Position + BubbleOfsY, prisoner);
}

void Em008::SetBubble(Shared<::ShlSetup> setup)
{
    if (!setup)
        return;
    switch (BubbleType)
    {
    case BUBBLE_TYPE::AROUND: CreateBubbleAround(setup); break;
    case BUBBLE_TYPE::GUARD: CreateBubbleGuard(setup); break;
    case BUBBLE_TYPE::PRISON_GUARD: CreateBubblePrisonGuard(setup); break;
    case BUBBLE_TYPE::PRISON_BUBBLE_BREAKER:
        CreateBubbleAround(setup);
        CreateBubblePrisonBreaker(setup);
        break;
    case BUBBLE_TYPE::ROLLING: CreateBubbleRolling(setup); break;
    }
}

void Em008::CreateBubbleAround(Shared<::ShlSetup> setup)
{
    using namespace em008_bubbles;
    for (int index = 0; index < 8; ++index)
    {
        // Indices 0 to 7 give -157.5 to 157.5 degrees in steps of 45. Straight ahead falls between
        // indices 3 and 4, at -22.5 and 22.5, so no bubble sits right in front.
        const Vec3 d = Turned((static_cast<float>(index) - 3.5f) * 45);
        // The depth factor is applied after turning, to world z: the ring reaches 5 along x and
        // 3.75 along z whichever way the crab faces.
        MakeBubble(setup, Position + Vec3{d.x, d.y, RingDepth * d.z} * Near + BubbleOfsY);
    }
}

void Em008::CreateBubbleGuard(Shared<::ShlSetup> setup)
{
    using namespace em008_bubbles;
    const Vec3 forward = MathExt::GetAxisZ(Rotation);
    // Near row: -90 to 90 degrees in steps of 45, pulled back by 0.5.
    for (int index = 0; index < 5; ++index)
        MakeBubble(setup, Position + Turned(static_cast<float>(index - 2) * 45) * Near + BubbleOfsY - forward * 0.5f);
    // Far row: indices 5 to 9 give -45 to 45 degrees in steps of 22.5, pulled back by 1.
    for (int index = 5; index < 10; ++index)
        MakeBubble(setup, Position + Turned(static_cast<float>(index - 7) * 22.5f) * Far + BubbleOfsY - forward);
}

void Em008::CreateBubblePrisonGuard(Shared<::ShlSetup> setup)
{
    using namespace em008_bubbles;
    const Vec3 forward = MathExt::GetAxisZ(Rotation);
    // A thinner guard than the full one: three near bubbles at -45, 0 and 45 degrees.
    for (int index = 0; index < 3; ++index)
        MakeBubble(setup, Position + Turned(static_cast<float>(index - 1) * 45) * Near + BubbleOfsY - forward * 0.5f);
    // Four far bubbles at -33.75, -11.25, 11.25 and 33.75 degrees; the half step in 4.5 centres an
    // even number on the facing.
    for (int index = 3; index < 7; ++index)
        MakeBubble(setup, Position + Turned((static_cast<float>(index) - 4.5f) * 22.5f) * Far + BubbleOfsY - forward);
    // The first player of the entry order is never caught by it.
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        if (player->PlayerOrder != 0)
            MakePrison(setup, player);
    }
}

void Em008::CreateBubblePrisonBreaker(Shared<::ShlSetup> setup)
{
    const Ref<PlayerBase> breaker = FindBubbleBreaker();
    // The breaker becomes the crab's target as well as its prisoner. With nobody targetable this
    // clears the target and no prison is made.
    SetTargetUnit(breaker);
    if (breaker)
        MakePrison(setup, breaker);
}

void Em008::CreateBubbleRolling(Shared<::ShlSetup> setup)
{
    using namespace em008_bubbles;
    for (int index = 0; index < 8; ++index)
    {
        // Two lanes of four: the remainder picks x = -2.25 or 2.25, the whole division picks the
        // row at z = 2, 5, 8 or 11. Index 5 lands at x = 2.25, z = 2 * 3 + 2 = 8.
        const Vec3 local{(static_cast<float>(index % 2) - 0.5f) * LaneWidth, 0,
                         static_cast<float>(index / 2) * LaneStep + LaneStart};
        // Rotating the local offset lays the lanes along the crab's facing, with the middle left
        // open.
        MakeBubble(setup, Rotation * local + Position + BubbleOfsY);
    }
    if (const Ref<UnitBase> target = TargetUnit())
        MakePrison(setup, target);
}

// Picks the targetable player with the most break points. Points of 2, 5, 5 give the second
// player, since a tie keeps the earlier one. When nobody has scored above 0 the first targetable
// player is taken, and null when there is none.
Ref<PlayerBase> Em008::FindBubbleBreaker() const
{
    const PlayerList targetable = GameMain::Instance()->TargetablePlayers();
    Ref<PlayerBase> best = targetable.empty() ? nullptr : targetable.front();
    int bestCount = 0;
    const PlayerList& players = GameMain::Instance()->Players;
    // Points are indexed by the order of Players, not of the targetable list, so the two must not
    // be mixed; the loop stops at the shorter of the two.
    for (size_t index = 0; index < BubbleBreakPoint.size() && index < players.size(); ++index)
    {
        const Ref<PlayerBase>& player = players[index];
        if (BubbleBreakPoint[index] > bestCount && player && std::ranges::find(targetable, player) != targetable.end())
        {
            best = player;
            bestCount = BubbleBreakPoint[index];
        }
    }
    return best;
}

// Returns the caught player nearest to the crab, or null when no bubble holds one.
Ref<PlayerBase> Em008::FindPrisoner() const
{
    Ref<PlayerBase> best;
    float bestDistance = 0;
    for (const Ref<ShlKaniBubble>& bubble : BubbleList)
    {
        if (!bubble || !bubble->Prisoner)
            continue;
        const float distance = engine::Distance(bubble->Prisoner->Position, Position);
        // The first prisoner is taken whatever its distance, so bestDistance needs no large
        // starting value.
        if (!best || distance < bestDistance)
        {
            best = bubble->Prisoner;
            bestDistance = distance;
        }
    }
    return best;
}

// Compares as CharacterBase, so any character can be asked about; null is never caught.
bool Em008::CaughtInBubble(Ref<CharacterBase> character) const
{
    return character && std::ranges::any_of(BubbleList, [&](const Ref<ShlKaniBubble>& bubble) {
               return bubble && bubble->Prisoner && Ref<CharacterBase>(bubble->Prisoner) == character;
           });
}

void Em008::ClearBubbleList()
{
    // Walks a copy, so a bubble that leaves BubbleList while going idle cannot break the loop.
    for (const Ref<ShlKaniBubble>& bubble : std::vector(BubbleList))
    {
        if (bubble)
            bubble->ActIdle();
    }
}

// Counts the targetable players that no bubble holds.
int Em008::FreePlayerCount() const
{
    int count = 0;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        count += CaughtInBubble(player) ? 0 : 1;
    return count;
}

// Poison pools ------------------------------------------------------------------------------------------------------

Ref<ShlEm008Poisonpool> Em008::SetPoisonPool()
{
    // The pool's setup is the first optional asset of the crab's bundle, so the order of those
    // assets matters.
    const Shared<::CharacterBundle> bundle = CharacterBundle();
    if (!bundle || bundle->OptionalAssets.empty())
        return nullptr;
    const auto setup = bundle->OptionalAssets.front().As<::ShlSetup>();
    if (!setup)
        return nullptr;
    const Ref<ShlBase> shell = ShlBase::CreateShl(setup, Position, Rotation, {}, this);
    const Ref<ShlEm008Poisonpool> pool = shell.As<ShlEm008Poisonpool>();
    // The pool is listed here as it is made; callers must not add it again.
    if (pool)
        AddPoisonList(pool);
    return pool;
}

// Not a mere query: each call lays and lists a new pool, then hands out that pool's message, or
// null if none was made.
Shared<MsgRetainUnitsSync> Em008::CreatePoisonMessage()
{
    const Ref<ShlEm008Poisonpool> pool = SetPoisonPool();
    return pool ? Shared<MsgRetainUnitsSync>(pool->msg) : nullptr;
}

void Em008::AddPoisonList(Ref<ShlEm008Poisonpool> pool)
{
    if (poisonCtrl && pool)
        poisonCtrl->add(pool, pool->msg);
}

void Em008::DelPoisonList(Ref<ShlEm008Poisonpool> pool)
{
    if (!poisonCtrl)
        return;
    // Looked up first, so that removing a pool that is not listed does nothing.
    const auto entry = std::ranges::find_if(poisonCtrl->UnitList, [&](const auto& info) { return info.unit == pool; });
    if (entry != poisonCtrl->UnitList.end())
        poisonCtrl->del(pool);
}

int Em008::PoisonPoolCount() const
{
    return poisonCtrl ? poisonCtrl->count() : 0;
}
