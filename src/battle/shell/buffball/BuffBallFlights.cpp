// The flights of the support skills' balls: each is the common lob with a looping look of its own, which grows with
// the ball's level where the ball has levels.
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/buffball/ShlActBuffFlicMove.h"

#include <array>

namespace buff_ball_flights
{
/// Balls whose look has a size for each of four levels.
struct FourLevels
{
    enum class LEVEL
    {
        LV1,
        LV2,
        LV3,
        LV4,
        MAX,
    };
    static constexpr std::array<float, static_cast<size_t>(LEVEL::MAX)> Sizes{0.4f, 0.5f, 0.6f, 0.7f};
};

/// Balls whose look has one size.
struct OneLevel
{
    enum class LEVEL
    {
        LV1,
        MAX,
    };
    static constexpr std::array<float, static_cast<size_t>(LEVEL::MAX)> Sizes{0.6f};
};
} // namespace buff_ball_flights

/// What every member shares: its look starts with the flight and fades when the flight's state is left.
template <class Levels>
class BuffBallFlight : public ShlActBuffFlicMove
{
public:
    using LEVEL = typename Levels::LEVEL;

    void Init() override
    {
        ShlActBuffFlicMove::Init();
        vfx = PlayBallVfx(Effect(), levelSize);
    }

    void Final() override
    {
        ShlActBuffFlicMove::Final();
        if (vfx)
        {
            vfx->Stop();
        }
        vfx = {};
    }

protected:
    virtual std::string Effect() const = 0;

    VfxHandle vfx;
    std::array<float, static_cast<size_t>(LEVEL::MAX)> levelSize = Levels::Sizes;
};

using FourLevelFlight = BuffBallFlight<buff_ball_flights::FourLevels>;
using OneLevelFlight = BuffBallFlight<buff_ball_flights::OneLevel>;

/// The attack-up ball.
class ShlActBuffFlicMoveAttackBall : public FourLevelFlight
{
    std::string Effect() const override { return "efp_mce01_09"; }
};

/// The ball that cures ailments.
class ShlActBuffFlicMoveCure : public FourLevelFlight
{
    std::string Effect() const override { return "efp_cure_00"; }
};

/// The healing ball.
class ShlActBuffFlicMoveHealBall : public FourLevelFlight
{
    std::string Effect() const override { return "efp_mce01_00"; }
};

/// The innocent heart's ball, which monks take differently.
class ShlActBuffFlicMoveInnocentHeart : public OneLevelFlight
{
    std::string Effect() const override { return "efp_godbless_01"; }
};

/// The guarding ball.
class ShlActBuffFlicMoveKago : public OneLevelFlight
{
    std::string Effect() const override { return "efp_mce01_08"; }
};

/// The critical-up ball of the moonlight step.
class ShlActBuffFlicMoveMoonLightStepBall : public FourLevelFlight
{
    std::string Effect() const override { return "efp_criticalupball_00"; }
};

/// The regeneration ball; it looks like the healing ball.
class ShlActBuffFlicMoveRegene : public FourLevelFlight
{
    std::string Effect() const override { return "efp_mce01_00"; }
};

/// The shield ball, whose look is the first effect that its state names; without one it flies bare.
class ShlActBuffFlicMoveShieldBall : public FourLevelFlight
{
    std::string Effect() const override
    {
        const auto& looks = ActParam->ActionVfx;
        return looks.empty() || !looks.front() ? std::string() : looks.front()->VfxName;
    }
};

/// The blessing's ball, which monks take differently.
class ShlActBuffFlicMoveShukufuku : public OneLevelFlight
{
    std::string Effect() const override { return "efp_godbless_01"; }
};

REFLECT(ShlActBuffFlicMoveAttackBall, ShlActBuffFlicMove);
REFLECT(ShlActBuffFlicMoveCure, ShlActBuffFlicMove);
REFLECT(ShlActBuffFlicMoveHealBall, ShlActBuffFlicMove);
REFLECT(ShlActBuffFlicMoveInnocentHeart, ShlActBuffFlicMove);
REFLECT(ShlActBuffFlicMoveKago, ShlActBuffFlicMove);
REFLECT(ShlActBuffFlicMoveMoonLightStepBall, ShlActBuffFlicMove);
REFLECT(ShlActBuffFlicMoveRegene, ShlActBuffFlicMove);
REFLECT(ShlActBuffFlicMoveShieldBall, ShlActBuffFlicMove);
REFLECT(ShlActBuffFlicMoveShukufuku, ShlActBuffFlicMove);
