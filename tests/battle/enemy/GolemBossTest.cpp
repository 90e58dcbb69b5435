#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/enemy/em022/ShlEm022LandMine.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

namespace golem_boss_test
{
using enum Em022State;
using Attack = Em022AttackType;

constexpr int BossHp = 3000000;
constexpr int LimbHp = 400000;

class GolemBoss : public EnemyFixture
{
protected:
    /// The golem with its four limbs and the record of its core.
    Outcome Meet(int element = 1, WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        const std::string body = engine::Format("em022_0{}", element);
        std::vector<Foe> foes = {{.Model = body,
                                  .At = {0, 3},
                                  .Hp = BossHp,
                                  .FirstWait = 2,
                                  .Wait = 1,
                                  .IsBoss = true,
                                  .AppearType = static_cast<int>(appearType)}};
        for (const char piece : {'a', 'b', 'c', 'd'})
            foes.push_back({.Model = body + piece, .At = {0, 3}, .Hp = LimbHp, .FirstWait = 2, .Wait = 2});
        foes.push_back({.Model = body, .At = {0, 3}, .AppearType = static_cast<int>(WaveUnitAppearType::Em022Core)});
        return EnemyFixture::Meet(std::move(foes));
    }

    static Ref<Em022> Golem() { return Enemy().As<Em022>(); }
    static Outcome AwaitState(Em022State state, int maxFrames = 12000)
    {
        return Watch([state] { return Golem()->State() == state; }, maxFrames);
    }

    template <class Shell>
    static std::vector<Ref<Shell>> Live()
    {
        std::vector<Ref<Shell>> found;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            if (const auto shell = unit.As<Shell>(); shell && !shell->IsDead)
                found.push_back(shell);
        }
        return found;
    }
};

// With all its limbs on and nobody close it punches twice, then lays mines, and its limbs stay hidden on it.
TEST_F(GolemBoss, PunchesTwiceThenLaysMines)
{
    ASSERT_TRUE(Meet());
    const Ref<Em022> golem = Golem();
    EXPECT_EQ(golem->LimbUnitFlag, 15);
    EXPECT_EQ(golem->LimbRendererFlag, 0);
    EXPECT_EQ(golem->BeamType, Em022BeamType::N);
    EXPECT_EQ(golem->BeamPosIndex, -1);
    EXPECT_FALSE(golem->DawnHammerCtrl) << "the plain golem brings no hammers";
    for (const Ref<Em022Limb>& limb : golem->LimbUnits)
        ASSERT_TRUE(limb && limb->BodyUnit == golem);
    std::vector<Em022State> attacks;
    Em022State last = Em022State::Unlisted;
    ASSERT_TRUE(Watch(
        [&] {
            const Em022State state = golem->State();

            if (state != last && (state == punch || state == move_drill || state == land_mine || state == move_pile))
                attacks.push_back(state);
            last = state;
            if (state == land_mine)
                Photo("golem_mines");
            return attacks.size() == 3;
        },
        20000));
    EXPECT_EQ(attacks, (std::vector{punch, punch, land_mine}));
}
} // namespace golem_boss_test
