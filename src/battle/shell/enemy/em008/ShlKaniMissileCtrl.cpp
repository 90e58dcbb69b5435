/*
 * Keeps a list of signs and turns each into a falling missile when its count runs out. Init and
 * AddSign both fill the list through CreateMissileRandom, which finds the spots one by one and has
 * CreateSign give each its turn count and delay. From then on the turn-end event drives DecTurn,
 * while Move shows the effects that PlayVfxReq asks for. The signs share their parent and size
 * through statics that Init sets, and the missile's setup through SetShlSetup. Final unregisters
 * the event and empties the list.
 */
#include "battle/shell/enemy/em008/ShlKaniMissileCtrl.h"

#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em008/ShlKaniMissile.h"
#include "battle/stage/StageCtrl.h"
#include "core/math/MathExt.h"

REFLECT(ShlKaniMissileCtrl, ShlBase);

namespace shl_kani_missile_ctrl
{
constexpr int TurnEndPriority = 1;
constexpr int FirstGroup = 4;
constexpr int AngrySeed = 0;
constexpr int AngryCrowd = 28;
constexpr int TriesAroundOne = 6;
constexpr float TryTurn = 60;
constexpr float Spacing = 1.1f;
constexpr float Tilt = 1.4f;
constexpr float DropFrames = 5;
constexpr const char* Red = "efp_attackrangered_00";
constexpr const char* Yellow = "efp_attackrangeyellow_00";
} // namespace shl_kani_missile_ctrl

void ShlKaniMissileCtrl::Init()
{
    ShlBase::Init();
    MissileSign::ParentUnit = ParentUnit;
    MissileSign::SIZE = SIZE;
    GameMain::Instance()->CalcRandomRate();
    // Must be set before CreateMissileRandom, which takes its first angle and its turning step
    // from it.
    RandomRate = ParentUnit ? ParentUnit->RandomRate : 0;
    CreateMissileRandom();
    if (const auto stage = StageCtrl::Instance())
        stage->EntryOnPlayerTurnEndEvent({this, &ShlKaniMissileCtrl::DecTurn}, ParentUnit,
                                         shl_kani_missile_ctrl::TurnEndPriority);
}

void ShlKaniMissileCtrl::AddSign(int num, int turn, bool anger)
{
    RandomRate = ParentUnit ? ParentUnit->RandomRate : RandomRate;
    MissileNum = num;
    MaxTurn = turn;
    IsAnger = anger;
    CreateMissileRandom();
    // The request goes to the older signs as well, so their effects restart together with the new
    // ones.
    for (MissileSign& sign : Sign)
        sign.PlayVfxReq = true;
}

void ShlKaniMissileCtrl::Move()
{
    ShlBase::Move();
    if (const auto camera = CameraCtrl::Instance())
        camera->ForceFocusStage = true;
    for (MissileSign& sign : Sign)
        sign.Move();
}

void ShlKaniMissileCtrl::Final()
{
    ShlBase::Final();
    if (const auto stage = StageCtrl::Instance())
        stage->RemoveOnPlayerTurnEndEvent({this, &ShlKaniMissileCtrl::DecTurn});
    if (const auto camera = CameraCtrl::Instance())
        camera->ForceFocusStage = false;
    // The signs still pending fall all the same, but harmlessly.
    for (MissileSign& sign : std::exchange(Sign, {}))
        sign.DropMissile(true);
}

void ShlKaniMissileCtrl::DecTurn()
{
    // Runs backwards so that erasing a sign does not shift those still to be counted down.
    for (size_t index = Sign.size(); index-- > 0;)
    {
        MissileSign& sign = Sign[index];
        --sign.Turn;
        if (sign.Turn < 1)
        {
            sign.DropMissile(false);
            Sign.erase(Sign.begin() + static_cast<std::ptrdiff_t>(index));
        }
        else
        {
            // The count has changed, so the sign needs the colour and scale of its new turn.
            sign.PlayVfxReq = true;
        }
    }
}

void ShlKaniMissileCtrl::CreateSign(Vec3 position, int index)
{
    MissileSign sign;
    sign.Position = position;
    if (IsAnger)
    {
        // Even and odd indices alternate between one and two turns, and each pair shares a delay:
        // indices 4 and 5 get turns 1 and 2, both with delay 2.
        sign.Turn = index % 2 + 1;
        sign.Delay = index / 2;
    }
    else if (index < shl_kani_missile_ctrl::FirstGroup)
    {
        sign.Turn = 1;
        sign.Delay = index;
    }
    else if (index < MissileNum / 2)
    {
        // With 21 missiles, indices 4 to 9 fall on the second turn with delays 1 to 6, and indices
        // from 10 on fall on the third with delays from 0.
        sign.Turn = 2;
        sign.Delay = index - MissileNum / 6;
    }
    else
    {
        sign.Turn = 3;
        sign.Delay = index - MissileNum / 2;
    }
    Sign.push_back(std::move(sign));
}

Vec3 ShlKaniMissileCtrl::ToInsideStage(Vec3 point) const
{
    const float s = StageSize;
    // A coordinate past one edge comes back in from the opposite one, and is clamped if still
    // outside. With s = 6.5, 7 becomes -6, and 20 becomes 7 and then 6.5.
    const auto fold = [s](float value) {
        if (value > s)
            return std::min(value - 2 * s, s);
        if (value < -s)
            return std::max(value + 2 * s, -s);
        return value;
    };
    return {fold(point.x), point.y, fold(point.z)};
}

bool ShlKaniMissileCtrl::Calc(Vec3 a, Vec3 b) const
{
    // Stretching z lets signs lie closer together along z than along x: at SIZE 1 they need more
    // than 1.8 apart in x, but only about 1.29 in z.
    a.z *= shl_kani_missile_ctrl::Tilt;
    b.z *= shl_kani_missile_ctrl::Tilt;
    return engine::Distance(a, b) > MinLength * SIZE;
}

bool ShlKaniMissileCtrl::PositionOK(Vec3 point, int index) const
{
    for (int j = 0; j < index && j < static_cast<int>(Sign.size()); ++j)
    {
        const MissileSign& other = Sign[static_cast<size_t>(j)];
        if (Calc(other.Position, point))
            continue;
        // Once an angry layout holds more than 28 signs, a new one may overlap those that fall on
        // another turn. The turn formula must match the one in CreateSign.
        if (IsAnger && static_cast<int>(Sign.size()) > shl_kani_missile_ctrl::AngryCrowd && other.Turn != index % 2 + 1)
            continue;
        return false;
    }
    return true;
}

Vec3 ShlKaniMissileCtrl::CentrePoint() const
{
    // Halfway between the crab and the players' mean; the layout reads four players, an absent one standing at the
    // origin.
    Vec3 sum{};
    const PlayerList& players = GameMain::Instance()->Players;
    for (size_t index = 0; index < 4 && index < players.size(); ++index)
    {
        if (players[index])
            sum = sum + players[index]->Position;
    }
    const Vec3 crab = ParentUnit ? ParentUnit->Position : Vec3::Zero;
    // An eighth of the sum is half the mean of four. With the crab at x = 2 and a single player at
    // x = 4, the centre is 1 + 0.5 = 1.5.
    Vec3 centre = crab * 0.5f + sum * 0.125f;
    centre.y = 0;
    return centre;
}

void ShlKaniMissileCtrl::CreateMissileRandom()
{
    using namespace shl_kani_missile_ctrl;
    // Taken before the player and centre signs are added, so these count towards MissileNum.
    const int first = static_cast<int>(Sign.size());
    int seed = AngrySeed;
    if (!IsAnger)
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player)
                CreateSign({player->Position.x, 0, player->Position.z}, static_cast<int>(Sign.size()));
        }
        CreateSign(CentrePoint(), static_cast<int>(Sign.size()));
        seed = FirstGroup;
    }
    else if (Sign.empty())
    {
        CreateSign(CentrePoint(), 0);
    }
    if (Sign.empty())
        return;
    // From an empty list, four players put the centre sign at index 4; with two players the list
    // holds three signs and the clamp gives 2, again the centre.
    seed = std::min(seed, static_cast<int>(Sign.size()) - 1);
    const int last = first + MissileNum;
    float angle = RandomRate * 360;
    int attempts = 0;
    int base = seed;
    const float step = MinLength * SIZE * Spacing;
    // Each new sign is tried around the seed, turning by a sixth at each miss, and around later signs when all six
    // miss; a sign is never given up, so the batch always has its number.
    while (static_cast<int>(Sign.size()) < last)
    {
        const int next = static_cast<int>(Sign.size());
        const Vec3 from = Sign.at(static_cast<size_t>(base)).Position;
        const Vec3 candidate = ToInsideStage(from + Quat::Euler(0, angle, 0) * Vec3::Forward * step);
        if (angle > 360)
            angle -= 360;
        if (PositionOK(candidate, next))
        {
            CreateSign(candidate, next);
            attempts = 0;
            // The next search starts turned by 22.5 to 67.5 degrees for rates from 1 down to 0,
            // which varies the pattern between rates.
            angle += (1.5f - RandomRate) * 45;
            base = seed;
        }
        else if (attempts < TriesAroundOne)
        {
            // Six turns of 60 degrees make a full circle, so the search around the next base
            // starts in the same direction.
            angle += TryTurn;
            ++attempts;
        }
        else if (base >= next - 1)
        {
            // Every sign from the seed on has been tried as a base, so the spot is taken although
            // it is too close. Without this the loop might not end.
            CreateSign(candidate, next);
            attempts = 0;
            angle += (1.5f - RandomRate) * 45;
            base = seed;
        }
        else
        {
            ++base;
            attempts = 0;
        }
    }
}

// Signs --------------------------------------------------------------------------------------------------------------

void ShlKaniMissileCtrl::MissileSign::Move()
{
    if (!PlayVfxReq)
        return;
    const auto stage = StageCtrl::Instance();
    const Ref<CharacterBase> crab = ParentUnit.As<CharacterBase>();
    // During battle the request stays pending until the crab's motion is over, and is tested again
    // on the next Move.
    if (stage && stage->IsBattle && crab && !crab->IsMotionEnd())
        return;
    PlayVfx();
}

void ShlKaniMissileCtrl::MissileSign::PlayVfx()
{
    using namespace shl_kani_missile_ctrl;
    if (Vfx)
        std::exchange(Vfx, nullptr)->Stop();
    PlayVfxReq = false;
    const char* name = nullptr;
    switch (Turn)
    {
    case 1: name = Red, VfxScale = SignScale; break;
    case 2: name = Yellow, VfxScale = SignScale * 0.7f; break;
    case 3: name = Yellow, VfxScale = SignScale * 0.5f; break;
    // Any other count shows nothing, and as the request is already cleared it is not tried again.
    default: return;
    }
    Vfx = VfxSystem::Instance()->Play(name, UnitUtil::ToDispPosition(Position), Quat::Identity,
                                      Vec3::One * (VfxScale * SIZE));
}

void ShlKaniMissileCtrl::MissileSign::DropMissile(bool collisionOff)
{
    if (Vfx)
        std::exchange(Vfx, nullptr)->Stop();
    if (!ShlSetup)
        return;
    const Quat downwards = Quat::Euler(180, 0, 0);
    const Ref<ShlKaniMissile> missile =
        ShlBase::CreateShl(ShlSetup, Position + Vec3{0, DropHeight, 0}, downwards, {}, ParentUnit).As<ShlKaniMissile>();
    if (!missile)
        return;
    // Missiles of one turn fall five frames apart per step of delay: delay 3 gives 15.1. The extra
    // 0.1 keeps the first one above zero.
    missile->DropDelay = static_cast<float>(Delay) * shl_kani_missile_ctrl::DropFrames + 0.1f;
    missile->TargetPos = Position;
    missile->SignVfxScale = SignScale * SIZE;
    missile->SignVfxName = shl_kani_missile_ctrl::Red;
    missile->CollisionOff = collisionOff;
}
