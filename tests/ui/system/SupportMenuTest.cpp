#include "ui/system/support/SupportMenu.h"

#include <gtest/gtest.h>

// What the player types into the form, or a setting, must never end its parameter or add another one.
TEST(SupportMenuTest, MailLinkEscapesEveryPart)
{
    SupportMenu menu;
    menu.SUPPORT_ADDRESS = "help@example.com?cc=other@example.com";
    const std::string link = menu._MailLink("a&b?c#d", "line\nnext\v=1");
    EXPECT_EQ(link, "mailto:help@example.com%3Fcc%3Dother@example.com?subject=a%26b%3Fc%23d&body=line%0Anext%0B%3D1");
}

TEST(SupportMenuTest, SubjectsFollowTheKindOfInquiry)
{
    EXPECT_EQ(SupportMenu::_CreateMainSubject(0), "お問い合わせ【Vantorin】ご意見・ご要望");
    EXPECT_EQ(SupportMenu::_CreateMainSubject(2), "お問い合わせ【Vantorin】ゲーム内課金に関する不具合");
    EXPECT_EQ(SupportMenu::_CreateMainSubject(7), "");
}
