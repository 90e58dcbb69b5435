// The poison boss's mushrooms and bomber rocks: their controllers, the search for free places, and the formations.
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/bomber_rock/Om0903.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/object/mushroom/Om0901.h"
#include "battle/shell/enemy/em036/ShlCtrlOm0901.h"
#include "battle/shell/enemy/em036/ShlCtrlOm0903.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/math/MathExt.h"

namespace em036_gimmicks
{
constexpr int MushroomId = 901;
constexpr int RockId = 903;
constexpr int MushroomHp = 500;
// How far in from the arena's corners GetCorners is asked to set the points used for planting and
// for rocks.
constexpr float CornerInset = 3;
// Twelve steps with 30 degrees between them make a full circle, so the search walks once around a
// closed twelve-sided path.
constexpr int Candidates = 12;
constexpr float CandidateTurn = 30;
// Added to the wanted spacing on each step, so one step away from a taken spot already clears that
// spot by a little more than needed.
constexpr float CandidateStep = 0.1f;
// The limit for one call of CreateMushroomRandom, not for the arena as a whole; the limit on quick
// rocks below counts in the same way.
constexpr int MaxLargeMushrooms = 4;
constexpr int MaxQuickRocks = 3;
constexpr float RingRadius = 5;
constexpr float BehindBoss = 2;

} // namespace em036_gimmicks

// Controllers --------------------------------------------------------------------------------------------------------

void Em036::CreateGimmickCtrl()
{
    // Em036ActFw calls this each time it starts, so both ways must put up with a keeper that
    // already exists. A boss that is neither fire nor wood gets none.
    if (IsFire())
        CreateBomberRockCtrl();
    else if (IsWood())
        CreateMushroomCtrl();
}

void Em036::CreateMushroomCtrl()
{
    const Shared<CharacterActBase> act = ActionManager ? ActionManager->CurrentAction : nullptr;
    // The keeper's shell comes from the first entry of the action now running, so this works only
    // during an act that carries one. An existing keeper is left as it is.
    if (MushroomCtrl || !act || !act->ActParam || act->ActParam->Shl.empty())
        return;
    const Ref<ShlBase> shell = ShlBase::CreateShl(act->ActParam->Shl[0]->ShlSetup, Position, Rotation, {}, this);
    // A shell of another kind gives null here. It is killed below, as nothing would hold it as the
    // keeper.
    MushroomCtrl = shell.As<ShlCtrlOm0901>();
    if (MushroomCtrl)
        MushroomCtrl->Owner = this;
    else if (shell)
        shell->Kill();
}

void Em036::DeleteMushroomCtrl()
{
    // The member is cleared before the kill, so nothing called from Kill finds the old keeper in
    // it, and a second call does nothing.
    if (const Ref<ShlCtrlOm0901> ctrl = std::exchange(MushroomCtrl, nullptr))
        ctrl->Kill();
}

void Em036::CreateBomberRockCtrl()
{
    const Shared<CharacterActBase> act = ActionManager ? ActionManager->CurrentAction : nullptr;
    // The rocks' keeper is the second entry of the same action, hence at least two are needed; the
    // first belongs to the mushrooms.
    if (BomberRockCtrl || !act || !act->ActParam || act->ActParam->Shl.size() < 2)
        return;
    const Ref<ShlBase> shell = ShlBase::CreateShl(act->ActParam->Shl[1]->ShlSetup, Position, Rotation, {}, this);
    BomberRockCtrl = shell.As<ShlCtrlOm0903>();
    if (BomberRockCtrl)
        BomberRockCtrl->Owner = this;
    else if (shell)
        shell->Kill();
}

void Em036::DeleteBomberRockCtrl()
{
    if (const Ref<ShlCtrlOm0903> ctrl = std::exchange(BomberRockCtrl, nullptr))
        ctrl->Kill();
}

// Free places
// ----------------------------------------------------------------------------------------------------------

Vec3 Em036::BasePoint(int index, const std::vector<Vec3>& corners, Quat turn) const
{
    // The players there are, not always four: their middle, and one of them taken in turn with its corner, or with
    // the middle of the arena once the corners are used up.
    const PlayerList& players = GameMain::Instance()->Players;
    Vec3 middle{};
    Vec3 player{};
    if (!players.empty())
    {
        for (const Ref<PlayerBase>& each : players)
            middle += each->Position;
        middle = middle / static_cast<float>(players.size());
        // Wraps around the players: with two of them, indices 0 to 3 take the first, second, first
        // and second.
        player = players[static_cast<size_t>(index) % players.size()]->Position;
    }
    const Vec3 corner = static_cast<size_t>(index) < corners.size() ? corners[static_cast<size_t>(index)] : Vec3::Zero;
    // With the boss at the origin, one player at x 2 and a corner at x 9, z 9, the sum is x 7.5, z
    // 4.5, which is then turned about the arena's origin. The sum can lie far outside the arena,
    // so CreateRandomPosision folds it back in. With no players it comes down to the boss's place
    // plus half the corner.
    return turn * (Position + middle + (player + corner) / 2);
}

std::vector<Vec3> Em036::CreateRandomPosision(int count, float interbal, float margin, bool checkPlayer,
                                              bool checkGimmick, bool /*forceExcludePlPos*/)
{
    using namespace em036_gimmicks;
    // Always ends with exactly count places, or none for a count of zero or less. Each place found
    // becomes an obstacle for those after it, so the order of the list matters.
    std::vector<Vec3> result;
    const std::vector<Vec3> corners = BgCollision::Instance()->GetCorners(CornerInset);
    const Quat turn = Quat::AngleAxis(RandomExt.Value() * 360, Vec3::Up);
    for (int index = 0; index < count; ++index)
    {
        // The first four places start from base points. Each later one starts one spacing away
        // from the place four before it: index 4 from 0, index 9 from 5, all in the one direction
        // drawn for this call.
        Vec3 base = index <= 3 ? BasePoint(index, corners, turn)
                               : result[static_cast<size_t>(index - 4)] + turn * Vec3::Forward * interbal;
        base = ToInsideStage(base, margin, false);
        // True means the place is free, despite the name.
        if (CheckDuplicationByList(result, base, interbal, checkPlayer, checkGimmick))
        {
            result.push_back(base);
            continue;
        }
        // The distance of -1 loses to any candidate, so the crowded base itself is dropped at the
        // first step.
        CandidatePos best{base, -1};
        Vec3 walker = base;
        for (int step = 0; step < Candidates; ++step)
        {
            // Each step goes on from the last one, not from the base. Walkers are held at the wall
            // instead of being folded to the far side, which would tear the path apart.
            walker = ToInsideStage(ShiftPos(walker, interbal + CandidateStep, CandidateTurn * step), margin, true);
            // All twelve are weighed and the one farthest from its nearest neighbour wins, the
            // earlier on a tie. In a full arena even the best can be closer than the wanted
            // spacing; a place is returned all the same.
            if (const CandidatePos candidate = CheckCandidatePos(result, walker, checkPlayer, checkGimmick);
                candidate.minDist > best.minDist)
                best = candidate;
        }
        result.push_back(best.pos);
    }
    return result;
}

Vec3 Em036::ToInsideStage(Vec3 position, float margin, bool isSimple) const
{
    const BgCollision& arena = *BgCollision::Instance();
    // A round arena's asset has a radius and no square size: its square is the one around the circle. Folding into a
    // square of no size would put every point on one of four spots beside the middle, and rocks laid on one another.
    const bool isRound =
        arena.BgCollisionAsset && arena.BgCollisionAsset->BgCollisionType == BgCollisionAsset::TYPE::CIRCLE;
    const float width = !arena.BgCollisionAsset ? 0
                        : isRound               ? 2 * arena.BgCollisionAsset->CircleRadius
                                                : arena.BgCollisionAsset->SquareSize.x;
    // With a width of 20, a scale of 1 and a margin of 1.5 this is 8.5. Without an asset it is 0,
    // which puts x and z on the origin.
    const float half = arena.BgCollisionAsset ? width * arena.Scale * 0.5f - margin : 0;
    // With half at 8.5, a value of 10 is folded to -7, or held at 8.5 when isSimple is set. One
    // fold may not be enough: 30 becomes 13, and the clamp then brings it to 8.5.
    const auto inside = [&](float value) {
        if (value > half)
        {
            if (!isSimple)
                value -= 2 * half;
            value = std::min(value, half);
        }
        else if (value < -half)
        {
            if (!isSimple)
                value += 2 * half;
            value = std::max(value, -half);
        }
        return value;
    };
    Vec3 folded{inside(position.x), position.y, inside(position.z)};
    // The fold keeps a point in the arena's square; a round arena's wall cuts that square's corners off, and a rock
    // there would lie under the wall stones with its count floating over them. It is drawn in towards the middle
    // until it keeps the margin from the wall.
    if (isRound)
    {
        const Vec3 center = arena.BgCollisionAsset->CircleCenter;
        // Never below zero, so a margin wider than the arena draws the point to the centre and not
        // through it to the other side.
        const float room = std::max(arena.BgCollisionAsset->CircleRadius * arena.Scale - margin, 0.0f);
        const Vec2 offset{folded.x - center.x, folded.z - center.z};
        const float length = offset.Length();
        // With room at 8, a point at 8, 8 from the centre is 11.3 away and comes in to about 5.7,
        // 5.7. Its direction from the centre is kept.
        if (length > room && length > 0.0f)
        {
            folded.x = center.x + offset.x * room / length;
            folded.z = center.z + offset.y * room / length;
        }
    }
    return folded;
}

// Returns true when the place is free: the boss, the list and, if asked for, players and gimmicks
// are all at least interbal away. Exactly interbal apart still counts as free.
bool Em036::CheckDuplicationByList(const std::vector<Vec3>& list, Vec3 position, float interbal, bool checkPlayer,
                                   bool checkGimmick) const
{
    using engine::Distance;
    if (Distance(position, Position) < interbal)
        return false;
    if (checkPlayer)
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (Distance(position, player->Position) < interbal)
                return false;
        }
    }
    if (checkGimmick && !CheckGimmickPos(position, interbal))
        return false;
    return std::ranges::none_of(list, [&](Vec3 taken) { return Distance(position, taken) < interbal; });
}

// Angle 0 is the world's forward, not the boss's, so the search path does not depend on how the
// boss stands.
Vec3 Em036::ShiftPos(Vec3 position, float interbal, float angle)
{
    return position + Quat::AngleAxis(angle, Vec3::Up) * Vec3::Forward * interbal;
}

// Gives the place with the distance to its nearest neighbour, which the search makes as large as
// it can. The boss always counts, so there is a distance even in an empty arena.
Em036::CandidatePos Em036::CheckCandidatePos(const std::vector<Vec3>& list, Vec3 position, bool checkPlayer,
                                             bool checkGimmick) const
{
    using engine::Distance;
    float nearest = Distance(position, Position);
    const auto consider = [&](Vec3 other) { nearest = std::min(nearest, Distance(position, other)); };
    if (checkPlayer)
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
            consider(player->Position);
    }
    if (checkGimmick)
    {
        // Mushrooms in poison mode take up no room, here as in CheckGimmickPos, so new things may
        // be set where they are.
        for (const Ref<Om0901>& mushroom : MushroomList)
        {
            if (mushroom && !mushroom->IsPoisonMode())
                consider(mushroom->Position);
        }
        for (const Ref<Om0903>& rock : BomberRockList)
        {
            if (rock)
                consider(rock->Position);
        }
    }
    for (const Vec3& taken : list)
        consider(taken);
    return {position, nearest};
}

// Looks only at the kind of gimmick that goes with the boss's element, while CheckCandidatePos
// looks through both lists. With neither element the place counts as free.
bool Em036::CheckGimmickPos(Vec3 position, float interbal) const
{
    using engine::Distance;
    if (IsWood())
    {
        return std::ranges::none_of(MushroomList, [&](const Ref<Om0901>& mushroom) {
            return mushroom && !mushroom->IsPoisonMode() && Distance(position, mushroom->Position) < interbal;
        });
    }
    if (IsFire())
    {
        return std::ranges::none_of(BomberRockList, [&](const Ref<Om0903>& rock) {
            return rock && Distance(position, rock->Position) < interbal;
        });
    }
    return true;
}

// Objects
// --------------------------------------------------------------------------------------------------------------

template <class Object>
Ref<Object> Em036::CreateObject() const
{
    // The model is the first optional asset of the boss's bundle, so one boss has one kind of
    // object to make.
    const Shared<::CharacterBundle> bundle = CharacterBundle();
    const Shared<OmBundle> template_ =
        bundle && !bundle->OptionalAssets.empty() ? bundle->OptionalAssets.front().As<OmBundle>() : nullptr;
    if (!template_)
        return nullptr;
    const Ref<OmBase> object = OmBase::CreateOm(template_->OmSetup, template_->OmModelSetup);
    // An object of another type is killed at once, since the caller gets null and could not reach
    // it. Callers must expect null.
    const Ref<Object> typed = object.As<Object>();
    if (object && !typed)
        object->Kill();
    return typed;
}

void Em036::CreateMushroom(Vec3 position, int mode, bool forceExplosion)
{
    const Ref<Om0901> mushroom = CreateObject<Om0901>();
    if (!mushroom)
        return;
    mushroom->om_id = em036_gimmicks::MushroomId;
    mushroom->UnitParam->Id = em036_gimmicks::MushroomId;
    mushroom->Param = New<Om0901::Om0901Param>();
    mushroom->Param->Hp = em036_gimmicks::MushroomHp;
    // The boss's own power is handed on, so the mushroom's strength goes with the boss that
    // planted it.
    mushroom->Param->Power = UnitParam->Power;
    mushroom->Param->MagicPower = UnitParam->MagicPower;
    // Both positions are set together, so the drawn place matches the battle place from the start.
    mushroom->Position = mushroom->DispPosition = position;
    mushroom->Owner = this;
    mushroom->ParentCharacter = this;
    mushroom->AppearType = AppearType;
    // This way of appearing overrides the caller: whatever mode was asked for, the mushroom is
    // large and set to burst.
    if (AppearType == WaveUnitAppearType::Em036ForceExplosion)
    {
        mushroom->SetMode(Om0901::MODE::MUSHROOM_LARGE);
        mushroom->ForceExplosion = true;
    }
    else
    {
        mushroom->SetMode(static_cast<Om0901::MODE>(mode));
    }
    if (forceExplosion)
        mushroom->ForceExplosion = true;
    MushroomList.push_back(mushroom);
}

void Em036::CreateMushroomRandom(int count)
{
    using em036_gimmicks::MaxLargeMushrooms;
    const std::vector<Vec3> positions = CreateRandomPosision(count, 2.0f, 1.5f, true, true, false);
    const auto s = static_cast<float>(SetMushroomCount);
    int large = 0;
    for (const Vec3& position : positions)
    {
        const float draw = RandomExt.Value();
        Om0901::MODE mode = Om0901::MODE::MUSHROOM_SMALL;
        // The limits fall with each planting. At a count of 1, a draw from 0.8 gives a large one
        // and from 0.4 a middle one; at 2 the limits are 0.7 and 0.2; at 3 the middle limit is
        // down to about zero, so small ones all but vanish. Once four are large, further high
        // draws come out middle, since that limit is always the lower.
        if (large < MaxLargeMushrooms && draw >= 0.9f - 0.1f * s)
        {
            mode = Om0901::MODE::MUSHROOM_LARGE;
            ++large;
        }
        else if (draw >= 0.6f - 0.2f * s)
        {
            mode = Om0901::MODE::MUSHROOM_MIDDLE;
        }
        CreateMushroom(position, static_cast<int>(mode), false);
    }
}

void Em036::CreateMushroomForceExplosion()
{
    for (const Vec3& position : CreateRandomPosision(4, 2.0f, 1.5f, true, true, false))
        CreateMushroom(position, static_cast<int>(Om0901::MODE::MUSHROOM_LARGE), true);
}

// Sets small mushrooms straight on the base points, without the folding and the spacing search of
// CreateRandomPosision.
void Em036::CreateMushroomAdd(int count)
{
    const std::vector<Vec3> corners = BgCollision::Instance()->GetCorners(em036_gimmicks::CornerInset);
    const Quat turn = Quat::AngleAxis(RandomRate * 360, Vec3::Up);
    for (int index = 0; index < count; ++index)
        CreateMushroom(BasePoint(index, corners, turn), static_cast<int>(Om0901::MODE::MUSHROOM_SMALL), false);
}

// Takes the mushroom out of the list and does nothing else to it; one that is not in the list
// changes nothing.
void Em036::EraseMushroom(const Ref<Om0901>& mushroom)
{
    std::erase(MushroomList, mushroom);
}

int Em036::GetPoisonCount() const
{
    return static_cast<int>(std::ranges::count_if(
        MushroomList, [](const Ref<Om0901>& mushroom) { return mushroom && mushroom->IsPoisonMode(); }));
}

void Em036::StartBreath()
{
    for (const Ref<Om0901>& mushroom : MushroomList)
    {
        if (!mushroom)
            continue;
        mushroom->Poison.SetMoveScale(0.5f);
        // The pull grows with the distance: a mushroom 4 away gets 12, one 8 away gets 24, so
        // poison from afar is drawn harder.
        mushroom->Poison.SetBreathScale(3 * (mushroom->Position - Position).Length());
    }
    IsBreath = true;
}

void Em036::StopBreath()
{
    IsBreath = false;
    // Runs from the back, so an erase shifts only entries already looked at and none is skipped.
    for (size_t index = MushroomList.size(); index-- > 0;)
    {
        // Held as a copy on purpose: std::erase takes the value by reference, and one that pointed
        // into the list would change while the list closes up.
        if (const Ref<Om0901> mushroom = MushroomList[index]; mushroom && mushroom->CheckKill())
            std::erase(MushroomList, mushroom);
    }
}

// Bomber rocks
// -----------------------------------------------------------------------------------------------------------

void Em036::CreateBomberRock(Vec3 position, int turn, int mode)
{
    const Ref<Om0903> rock = CreateObject<Om0903>();
    if (!rock)
        return;
    rock->om_id = em036_gimmicks::RockId;
    rock->UnitParam->Id = em036_gimmicks::RockId;
    rock->Param = New<Om0903::Om0903Param>();
    rock->Param->Power = UnitParam->Power;
    rock->Param->MagicPower = UnitParam->MagicPower;
    rock->Position = rock->DispPosition = position;
    rock->Owner = this;
    rock->ParentCharacter = this;
    rock->TurnCount = turn;
    rock->Mode = static_cast<Om0903::MODE>(mode);
    if (rock->Mode == Om0903::MODE::FRENSY)
    {
        // The same point CreateBomberRockSemicircleForward uses as the middle of its arc, so the
        // frenzy rocks face outwards like a fan. Rocks of other modes keep the rotation they were
        // made with.
        const Vec3 behind = Position - MathExt::GetAxisZ(Rotation) * em036_gimmicks::BehindBoss;
        const Vec3 away = position - behind;
        // A rock on that very point has no direction to face, and normalizing a zero vector must
        // be avoided.
        if (away.LengthSquared() > 1e-10f)
            rock->Rotation = rock->DispRotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, away.Normalized());
    }
    BomberRockList.push_back(rock);
    // In a multiplayer game the rock goes into the synced list too, because SyncBomberRockList
    // rebuilds the main list from that one.
    if (GameMain::Instance()->IsMulti)
        BomberRockSyncResultList.push_back(rock);
}

void Em036::CreateBomberRockRandom(int count, int mode)
{
    if (count <= 0)
        return;
    const bool isFrensy = mode == static_cast<int>(Om0903::MODE::FRENSY);
    int quick = 0;
    for (const Vec3& position : CreateRandomPosision(count, 2.5f, 2.0f, true, true, false))
    {
        // Three turns unless drawn shorter: from 0.9 it is one, from 0.6 two. After three quick
        // rocks a draw of 0.95 falls through to two. Frenzy rocks make no draw and keep three.
        int turn = 3;
        if (!isFrensy)
        {
            const float draw = RandomExt.Value();
            if (quick < em036_gimmicks::MaxQuickRocks && draw >= 0.9f)
            {
                turn = 1;
                ++quick;
            }
            else if (draw >= 0.6f)
            {
                turn = 2;
            }
        }
        CreateBomberRock(position, turn, mode);
    }
}

void Em036::CreateBomberRockAround(int count, float radius)
{
    for (int index = 0; index < count; ++index)
    {
        // The ring lies about the arena's origin, not the boss, and its places are not checked
        // against anything. Six rocks stand 60 degrees apart; with a count of zero the loop, and
        // so the division, is not reached.
        const Vec3 at = Quat::AngleAxis(360.0f / static_cast<float>(count) * static_cast<float>(index), Vec3::Up) *
                        Vec3::Forward * radius;
        CreateBomberRock(at, 3, static_cast<int>(Om0903::MODE::NORMAL));
    }
}

void Em036::CreateBomberRockSemicircleForward()
{
    const Vec3 origin = Position - MathExt::GetAxisZ(Rotation) * em036_gimmicks::BehindBoss;
    // The boss's scale is part of the placement, so the arc grows with its size. At scale 1 a rock
    // at angle 0 stands 3 in front of the boss: a radius of 5 from a middle 2 behind it.
    const engine::Mat4 placement = engine::Mat4::Compose(origin, Rotation, GetNode()->LocalScale());
    for (const float angle : angleDiffList)
    {
        const Vec3 offset = Quat::AngleAxis(angle, Vec3::Up) * Vec3::Forward * em036_gimmicks::RingRadius;
        CreateBomberRock(placement.TransformPoint(offset), 2, static_cast<int>(Om0903::MODE::FRENSY));
    }
}

void Em036::EraseBomberRock(const Ref<Om0903>& rock)
{
    std::erase(BomberRockList, rock);
}

int Em036::GetPassiveRocksNum() const
{
    return static_cast<int>(
        std::ranges::count_if(BomberRockList, [](const Ref<Om0903>& rock) { return rock && rock->IsPassive(); }));
}

// Releases the first rock in the list that has not been told to appear, and returns false once
// there is none left, so a caller can tell when to stop.
bool Em036::SetBomberRockAppearOneByOne()
{
    for (const Ref<Om0903>& rock : BomberRockList)
    {
        if (rock && !rock->ToAppear)
        {
            rock->ToAppear = true;
            return true;
        }
    }
    return false;
}

// An index outside the list, or one whose rock is gone, is ignored.
void Em036::SetBomberRockAppearByIndex(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < BomberRockList.size() && BomberRockList[static_cast<size_t>(index)])
        BomberRockList[static_cast<size_t>(index)]->ToAppear = true;
}

void Em036::SetFrensyBomberRockSign()
{
    // The newest rocks are the arc of the frenzy; with fewer than six, those there are.
    constexpr int Arc = 6;
    const int total = static_cast<int>(BomberRockList.size());
    // New rocks are added at the back, so with 8 in the list the arc is 2 to 7. This holds only
    // while no other rocks are made between the arc and the sign.
    const int first = std::max(0, total - Arc);
    const bool all = AppearType == WaveUnitAppearType::Em036FireFrensyMax ||
                     AppearType == WaveUnitAppearType::Em036FireHardFrensyMax;
    if (!all)
    {
        // Shuffles the arc alone, so that marking its last three picks three at random. The list
        // itself is reordered, so an index taken earlier may now mean another rock.
        for (int k = first; k < total; ++k)
        {
            // A draw of exactly 1 would point one past the end; the min keeps it on the last rock.
            const int j = std::min(total - 1, k + static_cast<int>(static_cast<float>(total - k) * RandomExt.Value()));
            std::swap(BomberRockList[static_cast<size_t>(k)], BomberRockList[static_cast<size_t>(j)]);
        }
    }
    const int marked = all ? Arc : Arc / 2;
    // With 8 rocks and three to mark these are 5 to 7. With two rocks the start would be -1, so it
    // is held at first and both are marked.
    for (int k = std::max(first, total - marked); k < total; ++k)
    {
        if (const Ref<Om0903>& rock = BomberRockList[static_cast<size_t>(k)])
            rock->ToSign = true;
    }
}

void Em036::SetFrensyBomberRockActive()
{
    for (const Ref<Om0903>& rock : BomberRockList)
    {
        if (rock)
            rock->IsFrensyActive = true;
    }
}

// Rolls only rocks marked by SetFrensyBomberRockSign, so without that earlier step nothing is
// launched. The mark is not taken off here.
void Em036::SetFrensyBomberRockAttack()
{
    for (const Ref<Om0903>& rock : BomberRockList)
    {
        if (rock && rock->ToSign)
            rock->ToRoll = true;
    }
}

bool Em036::IsBomberRockBusy() const
{
    return std::ranges::any_of(BomberRockList, [](const Ref<Om0903>& rock) { return rock && rock->Busy(); });
}

// With onlyNormal set, the frenzy rocks stay. The rocks are only told to go; the list is left as
// it is.
void Em036::BomberRockDisappearAll(bool onlyNormal)
{
    for (const Ref<Om0903>& rock : BomberRockList)
    {
        if (rock && (!onlyNormal || rock->Mode == Om0903::MODE::NORMAL))
            rock->SetDisappear();
    }
}

// Takes the synced list as the truth: a rock missing there drops out of the main list, and the
// order becomes that of the synced one. Outside multiplayer the synced list is not filled by
// CreateBomberRock, so going on would empty the main list.
void Em036::SyncBomberRockList()
{
    if (!GameMain::Instance()->IsMulti)
        return;
    BomberRockList.clear();
    for (const Ref<Om0903>& rock : BomberRockSyncResultList)
    {
        if (rock)
            BomberRockList.push_back(rock);
    }
    // Copied back so that the empty entries left out above vanish from the synced list too.
    BomberRockSyncResultList = BomberRockList;
}
