/*
 * Checks on the login bonus menu of a loaded home scene that a reward's count fits its icon. The
 * menu is never started: the test switches on two of its reward statuses, fills them itself and
 * measures the result.
 */
#include "ui/collection/login/LoginBonusMenu.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "masterdata/enums/MaterialType.h"
#include "support/HomeMenuTest.h"
#include "ui/collection/login/LoginBonusRewardStatus.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/home/HomeRootResources.h"

namespace login_bonus_menu_test
{

class LoginBonusMenuTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        menu = resources->LoginBonusMenu();
        ASSERT_TRUE(menu);
    }

    Ref<LoginBonusMenu> menu;
};

// Half the width to the right of the centre: a centre at 300 and a width of 80 give 340.
float RightEdge(const Ref<engine::Node>& node)
{
    const Ref<engine::UiRect> rect = node->GetComponent<engine::UiRect>();
    return rect->ScreenCenter().x + rect->Width() / 2;
}

// A count is drawn at the right of its icon, outline and all, without reaching over the icon's frame: the day's
// reward in its dialog, and a row of the course's list.
TEST_F(LoginBonusMenuTest, ARewardsCountKeepsItsOutlineInsideTheIconsFrame)
{
    for (const Ref<LoginBonusRewardStatus>& status : {menu->RewardDialogStatus, menu->VipLoginBonusRewardStatus})
    {
        // A node shows only if all its ancestors are active, so the whole chain up to the root is
        // switched on.
        for (Ref<engine::Node> node = status->GetNode(); node; node = node->Parent())
            node->SetActive(true);
        status->SetData(static_cast<int>(MATERIAL_TYPE::GOLD), 0, 1000, false);
        support::RunFrames(2);
        const Ref<engine::Text> count = status->MultiIconFace->Number;
        ASSERT_EQ(count->GetText(), "×1,000");
        EXPECT_LE(count->PreferredWidth(), count->GetRect()->Width()) << "the count is squeezed";
        // The outline is added to the edge of the count's rect. With the frame ending at 340, a
        // reach of 338 passes and 339 fails.
        const float reach = RightEdge(count->GetNode()) + count->OutlineWidth;
        EXPECT_LE(reach, RightEdge(status->MultiIconFace->GetNode()) - 2)
            << status->GetNode()->Name << ": the count's outline reaches to " << reach << ", over the frame at "
            << RightEdge(status->MultiIconFace->GetNode());
    }
}

} // namespace login_bonus_menu_test
