/*
 * Sweeps a wave along its own facing and drags the units it has passed. Callers register caught
 * units with AddHitList and place the wave with CalcPos, which also does the carrying. Move runs a
 * separate timer that triggers WashAway once, after WashFrame. Init clears the hit list and the
 * timer state, and Final clears the list again and puts the players out.
 */
#include "battle/shell/enemy/em008/ShlKaniSplashPress.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "core/math/MathExt.h"

REFLECT(ShlKaniSplashPress, ShlWave);

namespace shl_kani_splash_press
{
constexpr ShlWave::Sheets Sheets{.Lower = {"efp_em008splash_00", 0, -13},
                                 .Upper = {"efp_em008splash_01", 30, 15},
                                 .Bubble = {"efp_em008splash_02", 30, 16}};
constexpr float CarriedBossRate = 0.5f;
} // namespace shl_kani_splash_press

void ShlKaniSplashPress::Init()
{
    ShlWave::Init();
    PlaySheets(shl_kani_splash_press::Sheets);
    if (!VfxUpper)
        MatUpper = engine::Mat4::Compose(Vec3::Zero, UnitUtil::ToDispRotation(Rotation, 1), Vec3::One);
    // Like the hell fire, the wave's axis is its facing laid on the game plane.
    MatCnv = engine::Mat4::Compose(Vec3::Zero, Rotation, Vec3::One);
    HitList.clear();
    Timer = 0;
    SplashedShl = false;
}

void ShlKaniSplashPress::CalcPos(float pos, Vec3 moveDir)
{
    MatCnv = engine::Mat4::Compose(Vec3::Zero, Rotation, Vec3::One);
    // The distance is laid along the wave's local z axis and turned into the game plane; height is
    // dropped.
    const Vec3 point = MatCnv.TransformPoint({0, 0, pos});
    Position = {point.x, 0, point.z};
    const Vec3 flow = moveDir * FlowSpeed;
    for (const Ref<UnitBase>& unit : HitList)
    {
        const Ref<CharacterBase> character = unit.As<CharacterBase>();
        if (!character || character->IsDead)
            continue;
        // Set before the trap test, so traps get the flag too, though they are neither stopped nor
        // carried.
        character->InstantFlagReq |= CharacterBase::NO_MOTION_VFX_TMP;
        if (character->IsTrap())
            continue;
        character->Velocity = Vec3::Zero;
        // Zero or more means the character is level with the wave or ahead of it. It has lost its
        // velocity but is not dragged until the wave has passed it.
        if (engine::Dot(character->Position - Position, moveDir) >= 0)
            continue;
        character->SetDraggingCharacter(this, flow, DeltaTime60(), shl_kani_splash_press::CarriedBossRate, false, false,
                                        false);
        // A blown character is turned to face against the flow. The length test keeps a zero flow
        // from being normalized.
        if (character->ActionType() == ActionParam::ACTION_TYPE::BLOWN && flow.Length() > 1e-5f)
            character->Rotation = MathExt::LookAtYZ(character->Rotation, Vec3::Up, -flow.Normalized());
    }
}

void ShlKaniSplashPress::AddHitList(Ref<UnitBase> unit)
{
    HitList.push_back(unit);
}

void ShlKaniSplashPress::Move()
{
    ShlWave::Move();
    Timer += DeltaTime60();
    if (!SplashedShl && Timer > WashFrame)
    {
        SplashedShl = true;
        WashAway();
    }
}

void ShlKaniSplashPress::WashAway() const
{
    for (const UnitManager::MOVE_LINE line : MoveLineShl)
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            if (const Ref<ShlBase> shell = unit.As<ShlBase>(); shell && shell->CheckFlag(SPLASHABLE))
                shell->Splash();
        }
    }
    // Covers all players, whether or not the wave caught them.
    PutOutPlayers();
}

void ShlKaniSplashPress::PutOutPlayers()
{
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (!player)
            continue;
        player->OffBurning();
        player->OffKokuen();
    }
}

void ShlKaniSplashPress::MoveAfter()
{
    ShlWave::MoveAfter();
    FollowSheets(shl_kani_splash_press::Sheets);
}

void ShlKaniSplashPress::Final()
{
    ShlWave::Final();
    HitList.clear();
    // Puts the players out even when the wave ends before WashFrame is reached.
    PutOutPlayers();
}
