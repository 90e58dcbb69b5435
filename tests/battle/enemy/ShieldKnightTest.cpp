#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em007/Em007.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/enemy/em007/ShlEm007BrokenShield.h"
#include "battle/shell/enemy/em007/ShlEm007Shield.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

namespace shield_knight_test
{
using enum Em007State;
using Situation = Em007Situation;

constexpr int BossHp = 3000000;

class ShieldKnight : public EnemyFixture
{
protected:
    Outcome Meet(const std::string& model, WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        return EnemyFixture::Meet({{.Model = model,
                                    .At = {0, 3},
                                    .Hp = BossHp,
                                    .FirstWait = 2,
                                    .Wait = 1,
                                    .IsBoss = true,
                                    .AppearType = static_cast<int>(appearType)}});
    }

    static Ref<Em007> Boss() { return Enemy().As<Em007>(); }
    static Outcome AwaitState(Em007State state, int maxFrames = 6000)
    {
        return Watch([state] { return Boss()->State() == state; }, maxFrames);
    }

    template <class Shell>
    static Ref<Shell> Live()
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            if (const auto shell = unit.As<Shell>(); shell && !shell->IsDead)
                return shell;
        }
        return nullptr;
    }
};

TEST_F(ShieldKnight, TheLightKnightsTuningSetsItsRatesByThunderLevel)
{
    ASSERT_TRUE(Meet("em007_04"));
    support::RunFrames(2);
    ASSERT_TRUE(Boss()->AdjustParam);
    EXPECT_EQ(Boss()->AdjustParam->damagerateList.size(), 4u);
    EXPECT_EQ(Boss()->AdjustParam->thunderpointList.size(), 2u);
    EXPECT_EQ(Boss()->ThunderPoint, 50);
    EXPECT_EQ(Boss()->ThunderLevel(), 1);
    EXPECT_GT(Boss()->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER), 0);
}

// The thrown shield rebounds from the walls as often as the knight's mood allows, can strike again after each wall,
// and flies home, which ends the knight's wait and its turn.
TEST_F(ShieldKnight, AThrownShieldReboundsAndComesHome)
{
    ASSERT_TRUE(Meet("em007_05"));
    ASSERT_TRUE(AwaitState(fw));
    Boss()->sp02Flag = true;
    Boss()->OnAnger();
    ASSERT_TRUE(AwaitState(sp02_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("knight_shield_sign");
    ASSERT_TRUE(AwaitState(sp02_atk_l, 3000));
    ASSERT_TRUE(Watch([] { return Live<ShlEm007Shield>() != nullptr; }, 60));
    const Ref<ShlEm007Shield> shield = Live<ShlEm007Shield>();
    EXPECT_EQ(shield->BgHitMax, Boss()->Sp02BgHitNumAnger);
    int walls = 0;
    int frames = 0;
    ASSERT_TRUE(Watch([&] {
        ++frames;
        if (frames == 40)
            Photo("knight_shield_throw");
        if (shield && !shield->IsDead)
            walls = shield->BgHitCount;
        if (shield && frames % 20 == 0) std::printf("%d %s dead=%d n=%d p=%.1f,%.1f v=%.2f,%.2f\n", frames, shield->Fsm->CurrentState().Name.c_str(), shield->IsDead, shield->BgHitCount, shield->Position.x, shield->Position.z, shield->Velocity.x, shield->Velocity.z);
        return Boss()->State() != sp02_atk_l;
    }, 900));
    EXPECT_EQ(walls, 12);
    EXPECT_LT(frames, 700) << "the shield's return ends the wait";
    EXPECT_EQ(Boss()->State(), sp02_atk_e);
}
} // namespace shield_knight_test
