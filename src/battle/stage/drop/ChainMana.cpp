/*
 * Moves one orb of mana from a unit to a player's panel and credits it on arrival. Init must come
 * first, since it supplies the centre, the target and the random curves. Circle then turns the orb
 * around the start unit until it faces the panel, and Arrive pays out. The curves are drawn from
 * the stage's shared RewardFlightRandom, so adding, dropping or reordering draws changes later
 * flights.
 */
#include "battle/stage/drop/ChainMana.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/Bezier.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/drop/RewardLayer.h"

#include <cmath>
#include <numbers>

REFLECT(ChainMana, engine::Component);

namespace chain_mana
{
constexpr float Pi = std::numbers::pi_v<float>;

constexpr float CIRCLE_RADIUS = 5;
constexpr float ROT_SPEED_MIN = 0.1f;
constexpr float ROT_SPEED_MAX = 0.18f;
constexpr float ROT_LENGTH_MIN = 0.3f;
constexpr float ROT_LENGTH_MAX = 0.54f;
constexpr float DriftSpeed = 1.5f;
constexpr float DriftSegment = 0.5f;
constexpr float OrbScale = 3;

/// The orb leaves its circle within this angle before the point nearest to its panel.
constexpr float ExitWindow = 0.2f * Pi;

// The panels, in heights of the picture.
constexpr float PanelWidth = 0.125f;
constexpr float OwnPanelsY = 0.01f;
constexpr float OpponentPanelsY = 1.2f;

/// The smash with which a warrior's ability earns more.
constexpr int BonusSmash = 3;
} // namespace chain_mana

ChainMana::ChainMana() : FlyingOrb({.VACUUM_SPEED = 1.5f, .ACCEL_RATE = 0.3f, .RestSeconds = 0.7f}) {}

float ChainMana::Drift::At(float t) const
{
    return QuadraticBezier(Start, Middle, End, t);
}

void ChainMana::Init(Ref<UnitBase> start, Ref<PlayerBase> target, int smashes)
{
    startUnit = start;
    _Center = start->Position;
    targetPlayer = target;
    smashCount = smashes;
    lr = StageCtrl::Instance()->RewardFlightRandom.Range(0, 1) == 0 ? -1 : 1;
    // The direction lr is drawn first because DrawTurnSpeed multiplies by it. Both curves start at
    // 0, so the orb spirals out from the centre instead of jumping onto its circle.
    _TurnSpeed = {0, DrawTurnSpeed(), DrawTurnSpeed()};
    _Reach = {0, DrawReach(), DrawReach()};
}

float ChainMana::DrawTurnSpeed() const
{
    return StageCtrl::Instance()->RewardFlightRandom.Range(chain_mana::ROT_SPEED_MIN, chain_mana::ROT_SPEED_MAX) * lr;
}

float ChainMana::DrawReach()
{
    return StageCtrl::Instance()->RewardFlightRandom.Range(chain_mana::ROT_LENGTH_MIN, chain_mana::ROT_LENGTH_MAX);
}

bool ChainMana::Appear()
{
    if (!targetPlayer)
        return false;
    radian = -chain_mana::Pi / 2;
    createVfx("efp_mce01_28", chain_mana::OrbScale, RewardLayer::FromArena(UnitUtil::ToDispPosition(_Center)));
    Rno = RNO::CIRCLE;
    return true;
}

void ChainMana::Circle()
{
    using namespace chain_mana;
    _DriftTime += GameMain::DeltaTimeSec() * DriftSpeed;
    const float reach = _Reach.At(_DriftTime);
    const float turnSpeed = _TurnSpeed.At(_DriftTime);
    const bool mayLeave = _DriftTime < DriftSegment && FacesPanel();
    if (_DriftTime >= DriftSegment)
    {
        // A curve is left halfway, after a third of a second, and the next begins at the value
        // reached, with the old end as its middle: {0, 0.4, 0.5} stands at 0.325, so {0.325, 0.5,
        // new} follows.
        _DriftTime -= DriftSegment;
        _TurnSpeed.Continue(turnSpeed, DrawTurnSpeed());
        _Reach.Continue(reach, DrawReach());
    }

    // Once the unit is gone, the orb goes on around its last known position.
    if (startUnit)
        _Center = startUnit->Position;
    radian = std::fmod(radian + turnSpeed, 2 * Pi);
    const Vec3 orbit = Vec3{std::cos(radian), 0, std::sin(radian)} * (reach * CIRCLE_RADIUS);
    setpos(RewardLayer::FromArena(UnitUtil::ToDispPosition(_Center + orbit) + Vec3::Up));
    if (mayLeave)
        initpos(PanelPoint());
}

// For lr 1 and a panel below, radian 1.4 pi leaves 0.1 pi to turn, inside the window of 0.2 pi.
// The window is about 0.63 wide and a call turns by at most about 0.18, so the orb does not step
// over it.
bool ChainMana::FacesPanel() const
{
    using chain_mana::Pi;
    // The angle keeps the sign of the turning, so straight down or up has another name in each direction.
    const float down = lr < 0 ? -Pi / 2 : 3 * Pi / 2;
    const float up = lr < 0 ? -3 * Pi / 2 : Pi / 2;
    const float stillToTurn = ((targetPlayer->IsPlayer ? down : up) - radian) * lr;
    return stillToTurn > 0 && stillToTurn < chain_mana::ExitWindow;
}

Vec3 ChainMana::PanelPoint() const
{
    using namespace chain_mana;
    return RewardLayer::HudPoint(PanelWidth * (static_cast<float>(targetPlayer->SideNo()) + 0.5f),
                                 targetPlayer->IsPlayer ? OwnPanelsY : OpponentPanelsY);
}

void ChainMana::Arrive()
{
    if (!targetPlayer)
        return;
    // The bonus needs exactly the third smash, not three or more.
    const int bonus = smashCount == chain_mana::BonusSmash
                          ? targetPlayer->PassiveParam->GetValue(SkillEffectID::WARIER_RECOVERY_MANA_PLUS)
                          : 0;
    // With 4 mana, a bonus of 2 and a maximum of 6, the sum of 7 is cut to 6.
    targetPlayer->Mana = std::min(targetPlayer->Mana + 1 + bonus, targetPlayer->ManaMax);
}

void ChainMana::OnDestroyed()
{
    FlyingOrb::OnDestroyed();
    if (const Ref<DropManager> drops = DropManager::Instance())
        drops->RemoveChainManaList(this);
}
