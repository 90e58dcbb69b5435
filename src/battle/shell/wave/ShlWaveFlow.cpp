/*
 * Moves a water wave's front over the arena, drags along the units it has caught, and once in its
 * life washes away shells and puts out fires. Acts turn the wave with Face, which sets the axis
 * that CalcPos then uses to place the front and carry the units in HitList. Hits add to that list
 * through AddHitList, while Move runs the timer for the wash. The two concrete waves supply the
 * sheets, the lines to wash and the units to douse; the splash press also listens for damage so
 * that it can let units go.
 */
#include "battle/shell/wave/ShlWaveFlow.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "core/math/MathExt.h"

#include <algorithm>

REFLECT(ShlWaveFlow, ShlWave);
REFLECT(ShlWaveRider, ShlWaveFlow);
REFLECT(ShlSplashPress, ShlWaveFlow);

namespace shl_wave_flow
{
using Line = UnitManager::MOVE_LINE;
// A larger offset is nearer the camera, so the rider's bubbles lie one unit behind its upper sheet
// (-15 against -14) and the press's one unit in front of theirs (16 against 15).
constexpr ShlWave::Sheets RiderSheets{.Lower = {"efp_waverider03", 0, -20},
                                      .Upper = {"efp_waverider02", 30, -14},
                                      .Bubble = {"efp_waverider01", 30, -15}};
constexpr ShlWave::Sheets PressSheets{
    .Lower = {"efp_wnd01_22", 0, -13}, .Upper = {"efp_wnd01_52", 30, 15}, .Bubble = {"efp_wnd01_23", 30, 16}};
} // namespace shl_wave_flow

void ShlWaveFlow::Init()
{
    ShlWave::Init();
    PlaySheets(WaveSheets());
    // The wave's axis is its facing laid on the game plane.
    MatCnv = engine::Mat4::Compose(Vec3::Zero, Rotation, Vec3::One);
    HitList.clear();
    Timer = 0;
    SplashedShl = false;
}

void ShlWaveFlow::Face(Vec3 dir)
{
    // A direction with no length on the ground cannot be normalized, so the wave then keeps its
    // present facing.
    dir.y = 0;
    if (dir.LengthSquared() < 1e-10f)
        dir = MathExt::GetAxisZ(Rotation);
    Rotation = DispRotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, dir.Normalized());
    // CalcPos reads the axis from MatCnv, not from Rotation, so the two must change together.
    MatCnv = engine::Mat4::Compose(Vec3::Zero, Rotation, Vec3::One);
}

void ShlWaveFlow::CalcPos(float pos, Vec3 dir)
{
    // The axis runs through the arena's origin, not from where the shell was made: facing +X, a
    // pos of -20 puts the front at (-20, 0, 0).
    const Vec3 point = MatCnv.TransformPoint({0, 0, pos});
    Position = {point.x, 0, point.z};
    // The length of `dir` scales the drag, though it does not affect the test for who has been
    // passed.
    const Vec3 flow = dir * FlowSpeed;
    for (const Ref<UnitBase>& unit : HitList)
    {
        const Ref<CharacterBase> character = unit.As<CharacterBase>();
        if (!character || character->IsDead)
            continue;
        // Set ahead of the trap test, so a caught trap gets this flag too, but is neither stopped
        // nor carried.
        character->InstantFlagReq |= CharacterBase::NO_MOTION_VFX_TMP;
        if (character->IsTrap())
            continue;
        // With the front at 5 along `dir`, a unit at 8 gives 3 and waits; once the front reaches 9
        // it gives -1 and is carried.
        character->Velocity = Vec3::Zero;
        // Whom the front has not yet passed stands still until it comes.
        if (engine::Dot(character->Position - Position, dir) >= 0)
            continue;
        character->SetDraggingCharacter(this, flow, DeltaTime60(), BossFlowRatiio, false, false, false);
        // The unit is turned to look back against the flow. The length test keeps a zero flow from
        // being normalized.
        if (character->ActionType() == ActionParam::ACTION_TYPE::BLOWN && TurnsWithFlow(*character) &&
            flow.Length() > 1e-5f)
            character->Rotation = MathExt::LookAtYZ(character->Rotation, Vec3::Up, -flow.Normalized());
    }
}

bool ShlWaveFlow::Holds(const Ref<UnitBase>& unit) const
{
    return std::ranges::find(HitList, unit) != HitList.end();
}

// Does not look for duplicates: a unit listed twice would be dragged twice in each CalcPos, so
// callers ask Holds first.
void ShlWaveFlow::AddHitList(Ref<UnitBase> unit)
{
    HitList.push_back(unit);
}

void ShlWaveFlow::Move()
{
    ShlWave::Move();
    Timer += DeltaTime60();
    // At one frame per call the wash comes on the 41st, as a timer of exactly 40 still waits.
    if (SplashedShl || Timer <= WashFrame)
        return;
    SplashedShl = true;
    for (const UnitManager::MOVE_LINE line : MoveLineShl)
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            const Ref<ShlBase> shell = unit.As<ShlBase>();
            // The wave can itself stand in one of the lines it washes, so it leaves itself out.
            if (shell && shell.Get() != this && !shell->IsDead && shell->CheckFlag(SPLASHABLE))
                WashShell(*shell);
        }
    }
    PutOut();
}

void ShlWaveFlow::MoveAfter()
{
    ShlWave::MoveAfter();
    FollowSheets(WaveSheets());
}

void ShlWaveFlow::Final()
{
    ShlWave::Final();
    HitList.clear();
    // Douses again at the end, which catches fires lit since the wash and covers a wave that ends
    // before its wash frame.
    PutOut();
}

void ShlWaveFlow::PutOut()
{
    for (const Ref<UnitBase>& unit : Doused())
    {
        if (!unit)
            continue;
        unit->OffBurning();
        unit->OffKokuen();
    }
}

// The wave rider ----------------------------------------------------------------------------------------------------

ShlWaveRider::ShlWaveRider()
{
    using shl_wave_flow::Line;
    MoveLineShl = {Line::PLAYER_SHELL, Line::PLAYER_SHELL_SUB, Line::PLAYER_SHELL_SUB2,
                   Line::NPC_SHELL,    Line::NPC_SHELL_SUB,    Line::NPC_SHELL_SUB2};
}

const ShlWave::Sheets& ShlWaveRider::WaveSheets() const
{
    return shl_wave_flow::RiderSheets;
}

void ShlWaveRider::WashShell(ShlBase& shell) const
{
    shell.Kill();
}

UnitList ShlWaveRider::Doused()
{
    UnitList players;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        players.push_back(player);
    return players;
}

bool ShlWaveRider::TurnsWithFlow(const CharacterBase& /*character*/) const
{
    return true;
}

// The splash press --------------------------------------------------------------------------------------------------

ShlSplashPress::ShlSplashPress()
{
    using shl_wave_flow::Line;
    MoveLineShl = {Line::PLAYER_SHELL, Line::PLAYER_SHELL_SUB, Line::PLAYER_SHELL_SUB2,
                   Line::ENEMY_SHELL,  Line::ENEMY_SHELL_SUB,  Line::ENEMY_SHELL_SUB2,
                   Line::NPC_SHELL,    Line::NPC_SHELL_SUB,    Line::NPC_SHELL_SUB2};
}

void ShlSplashPress::Init()
{
    ShlWaveFlow::Init();
    RemoveList.clear();
}

const ShlWave::Sheets& ShlSplashPress::WaveSheets() const
{
    return shl_wave_flow::PressSheets;
}

void ShlSplashPress::WashShell(ShlBase& shell) const
{
    shell.Splash();
}

UnitList ShlSplashPress::Doused()
{
    return FriendUnits();
}

bool ShlSplashPress::TurnsWithFlow(const CharacterBase& character) const
{
    const auto setup = character.CharacterModelSetup();
    return !setup || !setup->IsBossSize();
}

// The damage hook is what lets OnDamageEnemy hear of other attacks on a caught unit.
void ShlSplashPress::AddHitList(Ref<UnitBase> unit)
{
    ShlWaveFlow::AddHitList(unit);
    if (unit && unit->CollisionManager)
        unit->CollisionManager->OnDamage.Add(this, &ShlSplashPress::OnDamageEnemy);
}

void ShlSplashPress::Unhook(const Ref<UnitBase>& unit)
{
    if (unit && unit->CollisionManager)
        unit->CollisionManager->OnDamage.RemoveAll(this);
}

void ShlSplashPress::Move()
{
    ShlWaveFlow::Move();
    for (const Ref<UnitBase>& unit : RemoveList)
    {
        // A unit struck several times before this call is queued several times; after its first
        // removal the rest are skipped.
        if (!Holds(unit))
            continue;
        std::erase(HitList, unit);
        Unhook(unit);
    }
    RemoveList.clear();
}

// Called with the struck unit in `mine` and the attacker in `others`. It only queues the release,
// since unhooking here would change OnDamage while it is being called. The parent is tested by
// type, so hits from another splash press do not free the unit either.
bool ShlSplashPress::OnDamageEnemy(HitInfo& mine, HitInfo& others)
{
    // The press's own hits keep whom they caught.
    if (const Ref<ShlBase> attacker = others.Unit.As<ShlBase>(); attacker && attacker->ParentShl.As<ShlSplashPress>())
        return true;
    const Ref<CharacterBase> character = mine.Unit.As<CharacterBase>();
    if (character && Holds(character) && character->DamageCtrl && character->DamageCtrl->DamageReactionReq)
        RemoveList.push_back(character);
    return true;
}

void ShlSplashPress::Final()
{
    // Must come before the base Final, which clears the list that tells whom to unhook.
    for (const Ref<UnitBase>& unit : HitList)
        Unhook(unit);
    RemoveList.clear();
    ShlWaveFlow::Final();
}
