/*
 * Draws the border around the arena, first one edge at a time with appearing effects, then all
 * four at once with lasting ones. Move steps through these states, using _NextEdge and the timeout
 * to pace the edges, and plays one sound along the way. Each edge has its own effect names, which
 * a damage wall on that side can replace. UpdateBattleLine reads the names again and rebuilds the
 * lasting border.
 */
#include "battle/stage/BattleSquare.h"

#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/collision/arena/DamageWallCtrl.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"

REFLECT(BattleSquare, BattleLineBase);

namespace battle_square
{
/// In halves of the arena's size; an edge runs from its corner to the next.
constexpr std::array<Vec2, 4> Corners{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
/// The frames that pass after each edge has appeared.
constexpr std::array<float, 4> Wait{4, 4, 4, 50};

// Measured in the units of DeltaTime60, like SeTimer.
constexpr float SoundFrame = 30;
/// The lines lie this far behind the plane of play, so that everything else is drawn over them.
constexpr float DepthBehindUnits = 15;

// Turns a wall's side into the index of the edge that starts at the same corner index. FRONT is
// edge 1, from (1, -1) to (-1, -1), which is the side with negative z. Any side not listed falls
// to edge 0, at positive x.
size_t EdgeOf(DamageWallCtrl::SIDE side)
{
    switch (side)
    {
    case DamageWallCtrl::SIDE::FRONT: return 1;
    case DamageWallCtrl::SIDE::LEFT: return 2;
    case DamageWallCtrl::SIDE::BACK: return 3;
    default: return 0;
    }
}

Vec3 CornerOf(const BgCollisionAsset& arena, size_t corner)
{
    // The remainder closes the ring: edge 3 ends at corner 4, which is corner 0 again. In an arena
    // of 20 by 10, corner 1 lies at (10, 0, -5).
    const Vec2 sign = Corners[corner % Corners.size()];
    return {sign.x * arena.SquareSize.x / 2, 0, sign.y * arena.SquareSize.y / 2};
}
} // namespace battle_square

Ref<BattleSquare> BattleSquare::CreateBattleSquare()
{
    const Ref<BattleSquare> line = BattleRootManager::CreateChild("BattleLine")->AddComponent<BattleSquare>();
    line->CreateComponent();
    line->ChangeMoveLine(UnitManager::MOVE_LINE::STAGE_CTRL);
    return line;
}

void BattleSquare::Init()
{
    BattleLineBase::Init();
    // May be empty, in which case Show draws nothing.
    BgCollision = StageCtrl::Instance()->BgCollisionAsset;
    SetVfxName();
}

void BattleSquare::Move()
{
    BattleLineBase::Move();
    switch (Rno)
    {
    case RNO::DEMO_START: Rno = RNO::DEMO_APPEAR; break;
    case RNO::DEMO_APPEAR:
        // The first edge appears at once; each later one waits for the timeout set by the edge
        // before it.
        if (_NextEdge == 0 || IsTimeout)
            CreateAppearVfx();
        break;
    case RNO::DEMO_END:
        if (IsTimeout)
            Rno = RNO::CREATE_FINAL_VFX;
        break;
    case RNO::CREATE_FINAL_VFX:
        // The appearing effects are stopped here because StopVfx handles only the lasting ones.
        for (const EdgeEffects& edge : _Appearing)
        {
            edge.BorderVFX->Stop();
            edge.CornerVFX->Stop();
        }
        UpdateBattleLine();
        Rno = RNO::IDLE;
        break;
    case RNO::IDLE: break;
    }
    StepSound();
}

void BattleSquare::StepSound()
{
    using battle_square::SoundFrame;
    // Once the timer has reached the limit this returns every time, so the sound plays only once.
    if (SeTimer >= SoundFrame)
        return;
    SeTimer += DeltaTime60();
    if (SeTimer >= SoundFrame)
        AudioSystem::Instance()->Play("bsystem_stage_start_border");
}

void BattleSquare::Final()
{
    BattleLineBase::Final();
    StopVfx();
}

void BattleSquare::UpdateBattleLine()
{
    // The order matters: the old effects must be stopped before CreateFinalVfx overwrites their
    // handles, or nothing could stop them any more.
    SetVfxName();
    StopVfx();
    CreateFinalVfx();
}

// Gives every edge the default names first and then lets the walls in use override their own side,
// so an edge whose wall is no longer in use returns to the default. The graphics level affects
// only the corner effects.
void BattleSquare::SetVfxName()
{
    const bool isHigh = GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH;
    for (size_t edge = 0; edge < _Lasting.size(); ++edge)
    {
        _Appearing[edge].BorderVFXName = "efp_battlesquare_01";
        _Appearing[edge].CornerVFXName = isHigh ? "efp_battlesquarepod_01" : "efp_battlesquarepodlight_01";
        _Lasting[edge].BorderVFXName = "efp_battlesquare_00";
        _Lasting[edge].CornerVFXName = isHigh ? "efp_battlesquarepod_00" : "efp_battlesquarepodlight_00";
    }
    if (!DamageWallCtrl::Instance())
        return;

    for (const Shared<DamageWallCtrl::DamageWall>& wall : DamageWallCtrl::Instance()->OmDamageWallList)
    {
        if (!wall->IsUseDamageWall)
            continue;
        // If two walls in use share a side, the later one in the list wins.
        const size_t edge = battle_square::EdgeOf(wall->Side);
        _Appearing[edge].BorderVFXName = wall->BorderVfxAppearName;
        _Appearing[edge].CornerVFXName = isHigh ? wall->CornerVfxAppearName : wall->CornerVfxAppearNameLight;
        _Lasting[edge].BorderVFXName = wall->BorderVfxName;
        _Lasting[edge].CornerVFXName = isHigh ? wall->CornerVfxName : wall->CornerVfxNameLight;
    }
}

void BattleSquare::CreateAppearVfx()
{
    Show(_Appearing, _NextEdge, true);
    // The edges appear at about 0, 4, 8 and 12 frames, and the last wait of 50 ends the sequence
    // near frame 62.
    SetTimeout(battle_square::Wait.at(_NextEdge));
    if (++_NextEdge == _Appearing.size())
        Rno = RNO::DEMO_END;
}

void BattleSquare::CreateFinalVfx()
{
    for (size_t edge = 0; edge < _Lasting.size(); ++edge)
        Show(_Lasting, edge, false);
}

// Plays one edge's border and its starting corner, and keeps the handles in the given set so that
// they can be stopped later. Appearing effects are attached to this node and follow its
// DeltaTimeCtrl; lasting ones are played without either.
void BattleSquare::Show(Border& border, size_t edge, bool isOwnChild)
{
    using namespace battle_square;
    if (!BgCollision)
        return;
    const auto play = [&](const std::string& name, const Vec3& position, const Quat& rotation, const Vec3& scale) {
        VfxSystem& effects = *VfxSystem::Instance();
        return isOwnChild ? effects.Play(name, GetNode(), position, rotation, scale, DeltaTimeCtrl)
                          : effects.Play(name, position, rotation, scale);
    };

    const Vec3 corner = CornerOf(*BgCollision, edge);
    const Vec3 from = UnitUtil::ToGamePlane(corner);
    const Vec3 to = UnitUtil::ToGamePlane(CornerOf(*BgCollision, edge + 1));
    const Vec3 up = StageCtrl::Instance()->Rotation * Vec3::Up;
    EdgeEffects& effects = border.at(edge);
    // The effect sits at the middle of the edge and points along it, so its z scale is half the
    // length: corners 20 apart give 10.
    effects.BorderVFX =
        play(effects.BorderVFXName, (from + to) / 2 - up * DepthBehindUnits,
             SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, up, to - from), {1, 1, engine::Distance(from, to) / 2});
    // Only the starting corner is drawn, so four edges make four corners with none doubled.
    effects.CornerVFX = play(effects.CornerVFXName, UnitUtil::ToDispPosition(corner), Quat::Identity, Vec3::One);
}

void BattleSquare::StopVfx()
{
    for (const EdgeEffects& edge : _Lasting)
    {
        edge.BorderVFX->StopForce();
        edge.CornerVFX->StopForce();
    }
}
