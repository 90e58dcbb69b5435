// The layers below the game declare seams that the game fills as it starts. An empty seam does nothing, so a filler
// that went missing would make a setting or a skill's form vanish without a word: these hold that the program's own
// parts fill them with what they did before.
#include "battle/framework/records/SkillInfo.h"
#include "ui/framework/rendering/RenderTargetSystem.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistSetting.h"

#include <gtest/gtest.h>

TEST(LayerSeams, TheGraphicsSettingReducesTheRenderTargetsOrTurnsThemOff)
{
    const auto& apply = PersistSetting::Setting::ApplyReducedScale;
    ASSERT_TRUE(apply);
    apply(0.5f);
    EXPECT_TRUE(RenderTargetSystem::Active);
    EXPECT_FLOAT_EQ(RenderTargetSystem::SizeRate(), 0.5f);
    apply(std::nullopt);
    EXPECT_FALSE(RenderTargetSystem::Active);
    EXPECT_FLOAT_EQ(RenderTargetSystem::SizeRate(), 1.0f);
    EXPECT_TRUE(PersistSetting::Setting::ApplyAutomatic);
}

TEST(LayerSeams, ThePlayersEquipmentKnowsTheBattlesCheaperLegendaryForms)
{
    const auto& hasForm = UserDataUser::HasCheaperLegendaryForm;
    ASSERT_TRUE(hasForm);
    for (const int skill : {SkillInfo::FIRE_BALL, SkillInfo::ICE_BALL, SkillInfo::GRAVI_BALL, SkillInfo::POISON_BALL,
                            SkillInfo::THUNDER_BALL})
        EXPECT_TRUE(hasForm(skill)) << skill;
    EXPECT_FALSE(hasForm(SkillInfo::FIRE_STORM));
    EXPECT_FALSE(hasForm(0));
}
