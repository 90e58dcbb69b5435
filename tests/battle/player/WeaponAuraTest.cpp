#include "battle/character/PlayerBase.h"
#include "battle/player/weapon/WeaponModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "support/BattleFixture.h"
#include "userdata/persist/PersistSetting.h"

namespace weapon_aura_test
{
class WeaponAura : public support::BattleFixture
{
protected:
    ~WeaponAura() override { Choose(PersistSetting::Setting::GRAPHICS_MODE::HIGH); }

    static void Choose(PersistSetting::Setting::GRAPHICS_MODE mode)
    {
        PersistSetting::setting.Data().GraphicsMode = mode;
        PersistSetting::setting.Data().Apply();
    }

    static std::string Shown(const VfxHandle& aura) { return aura ? aura->GetNode()->Name : "none"; }
};

// A top-grade weapon glows in the hand; both hands' auras follow a change of the graphics setting, and a hand whose
// weapon has a glow only at one level gains or loses it with the level.
TEST_F(WeaponAura, ATopGradeWeaponGlowsAndBothHandsFollowTheGraphicsSetting)
{
    using enum PersistSetting::Setting::GRAPHICS_MODE;
    constexpr int DawnSword = 103;
    ASSERT_TRUE(Start({.Party = {{.Weapon = DawnSword}}}));
    support::RunFrames(30);
    const Ref<PlayerBase> hero = Hero();
    EXPECT_TRUE(Shown(hero->WeaponAuraVfxR).starts_with("efp_weaponaura_00"));
    Photo("weapon_aura");

    auto offHand = New<WeaponModelSetup>(*hero->WeaponModelSetupROrg);
    offHand->AuraVfxName.clear();
    hero->CreateWeaponLeft(offHand);
    hero->SetWepAuraEffects();
    EXPECT_FALSE(hero->WeaponAuraVfxL) << "the left weapon has no glow at the high level";

    Choose(LOW);
    support::RunFrames(2);
    EXPECT_TRUE(Shown(hero->WeaponAuraVfxR).starts_with("efp_weaponaura_low_00"));
    EXPECT_TRUE(Shown(hero->WeaponAuraVfxL).starts_with("efp_weaponaura_low_00"));
    ASSERT_TRUE(hero->WeaponAuraVfxL);
    EXPECT_EQ(hero->WeaponAuraVfxL->ConstraintTarget, hero->WeaponModelL);

    Choose(HIGH);
    support::RunFrames(2);
    EXPECT_TRUE(Shown(hero->WeaponAuraVfxR).starts_with("efp_weaponaura_00"));
    EXPECT_FALSE(hero->WeaponAuraVfxL) << "the left glow goes with the level that named it";
}
} // namespace weapon_aura_test
