/*
 * Drives the overlays held by the CommonHudManager (dialog, loading sign, tips, connection signs)
 * through their request calls and checks what then stands on the screen. A request takes frames to
 * play out, so the tests ask first and then run frames or await a state before they look. Most of
 * them work on the one shared instance that Overlays() returns, and several end by waiting until
 * what they raised is no longer busy. The last test builds holders of its own from the packed
 * template and checks which children they make and in what order.
 */
#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/AndroidBackButton.h"
#include "app/overlay/ConfirmClearCache.h"
#include "app/overlay/ConnectionWaiter.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/ScreenCleaner.h"
#include "app/overlay/UseSapphireDialog.h"
#include "app/overlay/WebWindow.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "masterdata/enums/TipsType.h"
#include "support/GameTest.h"
#include "ui/character/equipment/EquipmentStatusMenu.h"
#include "ui/character/sort/CharacterSortMenu.h"
#include "ui/character/sort/EquipmentSortMenu.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/Flasher.h"
#include "ui/framework/overlays/Notification.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/framework/overlays/TipsMenu.h"
#include "ui/multi/SuddenMultiQuestMenu.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "ui/system/conversation/ConversationMenu.h"
#include "ui/system/migration/MigrateExecMenu.h"
#include "ui/system/migration/VelmarMembersMenu.h"
#include "ui/system/review/UserThankyouMenu.h"
#include "ui/system/setting/SettingMenu.h"
#include "ui/system/support/SupportMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"

namespace overlay_test
{
using support::RunFrames;

class OverlayTest : public support::GameTest
{
protected:
    static CommonHudManager& Overlays() { return *CommonHudManager::Instance(); }

    // Opens a yes/no dialog and returns once it can be pressed. A failed wait ends only this
    // helper, not the test that called it.
    void Ask()
    {
        // Wraps an answer in a callback that looks at the dialog at the moment it is called: if
        // the dialog is still busy, "early " is noted in place of the answer. The inner lambda
        // keeps only the pointer, which is enough because the answers are string literals.
        const auto note = [this](const char* answer) {
            return [this, answer] { Answers += Overlays().Dialog()->IsBusy() ? "early " : answer; };
        };
        Overlays().Dialog()->RequestStart("よろしいですか？", true, note("yes "), note("no "), "確認");
        // IsRunning alone would also accept a dialog that is still in transition.
        ASSERT_TRUE(Await([] { return Overlays().Dialog()->IsRunning() && !Overlays().Dialog()->IsTransition(); }));
    }

    // Holds the back key over a RunFrames call, so that the press is seen, then leaves 60 frames
    // for a dialog to close and give its answer.
    static void PressBackKey()
    {
        engine::Input::PressBackKey();
        RunFrames();
        engine::Input::ReleaseBackKey();
        RunFrames(60);
    }

    // The answers in the order they came, each ending in a space, so one string shows order,
    // number and timing: "no back " is a refusal followed by the screen's own button.
    std::string Answers;
};

// A second answer would read "yes yes ", and one given before the dialog had closed would read
// "early ".
TEST_F(OverlayTest, ADialogAnswersOnceAndOnlyWhenItHasClosed)
{
    Ask();
    // Read once before the first tap, so that both taps land on the same spot even though the
    // dialog may already be closing.
    const Vec2 yes = Overlays().Dialog()->OkButton->GetRect()->ScreenCenter();
    Tap(yes);
    Tap(yes);
    RunFrames(120);
    EXPECT_EQ(Answers, "yes ");
}

// The screen's button also listens to the back key but lies behind the dialog. The first press
// must therefore refuse the dialog and leave the button alone; only the second press, with the
// dialog gone, may reach it.
TEST_F(OverlayTest, TheBackKeyPressesOnlyTheButtonInFront)
{
    const Ref<engine::Node> screen = support::Spawn<engine::UiRect>()->GetNode();
    screen->AddComponent<engine::Canvas>()->SortOrder = 300;
    const Ref<engine::Node> back = support::Spawn<engine::UiRect>(screen)->GetNode();
    back->AddComponent<engine::Button>()->OnClick.Add(back.Get(), [this] { Answers += "back "; });
    back->AddComponent<AndroidBackButton>();

    Ask();
    PressBackKey();
    EXPECT_EQ(Answers, "no ");
    PressBackKey();
    EXPECT_EQ(Answers, "no back ");
}

// An end asked for in the same frame as its start does not cancel it: the sign must first be seen
// running and then come to rest. The loading_sign calls behave differently, since there the last
// one wins.
TEST_F(OverlayTest, RequestsOfOneFrameArePlayedInTurn)
{
    NowLoading& label = *Overlays().NowLoading();
    label.RequestStart();
    label.RequestEnd();
    EXPECT_TRUE(Await([&] { return label.IsRunning(); }));
    EXPECT_TRUE(Await([&] { return !label.IsBusy(); }));
}

TEST_F(OverlayTest, TheLoadingSignGoesByWhatWasLastAskedOfIt)
{
    NowLoading& label = *Overlays().NowLoading();
    // Lowered in the frame it was raised, before its canvas has begun to move: it never stays up.
    loading_sign::Raise();
    loading_sign::Lower();
    RunFrames(10);
    EXPECT_FALSE(label.IsBusy());

    // Raised every frame, it comes up once; lowered and raised again in one frame, it stays.
    for (int frame = 0; frame < 5; ++frame)
    {
        loading_sign::Raise();
        RunFrames(1);
    }
    EXPECT_TRUE(Await([] { return loading_sign::IsUp(); }));
    loading_sign::Lower();
    loading_sign::Raise();
    // Ten frames give a lowering that was wrongly kept the time to show itself.
    RunFrames(10);
    EXPECT_TRUE(loading_sign::IsUp());

    loading_sign::Lower();
    EXPECT_TRUE(Await([&] { return !label.IsBusy(); }));
}

TEST_F(OverlayTest, TheLoadingDotsGrowToThreeAndStartAgain)
{
    NowLoading& label = *Overlays().NowLoading();
    label.RequestStart();
    // Starts with the empty text, so the blank sign at the beginning is not noted again. Since a
    // text is added only when it differs from the last one, a text that stays for many frames
    // counts once, and the fifth entry is the return to blank after three dots.
    std::vector<std::string> shown{""};
    ASSERT_TRUE(Await([&] {
        if (const std::string& text = label.DotText->GetText(); text != shown.back())
            shown.push_back(text);
        return shown.size() == 5;
    }));
    EXPECT_EQ(shown, (std::vector<std::string>{"", ".", "..", "...", ""}));
}

// Switching the node off cuts the sign short two frames after its start and end were asked for.
// Whatever was left of those requests must not block the new start.
TEST_F(OverlayTest, AMenuThatWasDeactivatedMidRequestStillOpens)
{
    NowLoading& label = *Overlays().NowLoading();
    label.RequestStart();
    label.RequestEnd();
    RunFrames(2);
    label.GetNode()->SetActive(false);
    label.GetNode()->SetActive(true);
    label.RequestStart();
    RunFrames(180);
    EXPECT_TRUE(label.IsRunning());
}

TEST_F(OverlayTest, TipsTakeTurnsAndAKindWithoutAnyStillCloses)
{
    TipsMenu& tips = *Overlays().Tips();
    tips.RequestStart(TIPS_TYPE::QUEST_BEFORE);
    ASSERT_TRUE(Await([&] { return tips.TipsText->GetNode()->IsActive(); }));
    // A copy, because the text is compared later, after the sign has moved on to another tip.
    const std::string first = tips.TipsText->GetText();
    EXPECT_TRUE(Await([&] { return tips.TipsText->GetText() != first; }));
    tips.RequestEnd();
    ASSERT_TRUE(Await([&] { return !tips.IsBusy(); }));

    RunFrames(10);
    // A kind for which no tip is expected: the menu must still take the request and close on
    // demand, but show no text.
    tips.RequestStart(static_cast<TIPS_TYPE>(99));
    // A text that must stay hidden gives nothing to await, so a fixed number of frames passes
    // before the look.
    RunFrames(120);
    EXPECT_FALSE(tips.TipsText->GetNode()->IsActive());
    tips.RequestEnd();
    EXPECT_TRUE(Await([&] { return !tips.IsBusy(); }));
}
// While the server client's sign is up over a menu's wait, the player sees one sign: the client's lies on the menu's.
TEST_F(OverlayTest, TheServerClientsConnectingSignCoversTheMenusInsteadOfShowingASecond)
{
    ConnectionWaiting& menu = *Overlays().ConnectionWaiting();
    ConnectionWaiter& client = *Overlays().ConnectionWaiterForSystem();
    menu.RequestStart();
    client.RequestStart();
    ASSERT_TRUE(Await([&] { return menu.ConnectingObj->IsActive() && client.IsRunning() && !client.IsTransition(); }));

    const Ref<engine::UiRect> below = menu.ConnectingObj->GetComponent<engine::UiRect>();
    // The client's sign is reached through its dots, whose parent is the rectangle to compare with
    // the menu's.
    const Ref<engine::UiRect> above = client.DotText->GetNode()->Parent()->GetComponent<engine::UiRect>();
    // The centres may differ by half a pixel; the sizes must match exactly.
    EXPECT_NEAR(below->ScreenCenter().x, above->ScreenCenter().x, 0.5f);
    EXPECT_NEAR(below->ScreenCenter().y, above->ScreenCenter().y, 0.5f);
    EXPECT_EQ(below->Size(), above->Size());
    // Covering needs the order as well as the place: the nearest canvas above the client's sign
    // must sort over the menu's, or the menu's words would be drawn on top.
    EXPECT_GT(above->GetNode()->GetComponentInParent<engine::Canvas>()->SortOrder,
              below->GetNode()->GetComponentInParent<engine::Canvas>()->SortOrder);

    menu.RequestEnd();
    client.RequestEnd(0);
    EXPECT_TRUE(Await([&] { return !menu.IsBusy() && !client.IsBusy(); }));
}

// A menu's wait under the loading sign shows one sign: the spinner's words come only once the loading sign has gone.
TEST_F(OverlayTest, AMenusSpinnerWaitsForTheLoadingSignToGo)
{
    ConnectionWaiting& menu = *Overlays().ConnectionWaiting();
    loading_sign::Raise();
    ASSERT_TRUE(Await([] { return loading_sign::IsUp(); }));
    menu.RequestStart();
    // Three times the menu's own waiting time, counted at 60 frames a second. A WaitingTime of 0.5
    // would give 30 × 3 = 90 frames, so the words stay hidden because of the loading sign and not
    // because the wait is still short.
    RunFrames(static_cast<int>(menu.WaitingTime * 60) * 3);
    EXPECT_TRUE(menu.IsRunning());
    EXPECT_FALSE(menu.ConnectingObj->IsActive());

    loading_sign::Lower();
    EXPECT_TRUE(Await([&] { return menu.ConnectingObj->IsActive(); }));
    // And the loading sign raised over a spinner already shown hides its words again.
    loading_sign::Raise();
    EXPECT_TRUE(Await([&] { return !menu.ConnectingObj->IsActive(); }));

    loading_sign::Lower();
    menu.RequestEnd();
    EXPECT_TRUE(Await([&] { return !menu.IsBusy() && !Overlays().NowLoading()->IsBusy(); }));
}

// The holder's children stand in the order of its templates; the two waiting signs come only as a pair.
TEST_F(OverlayTest, TheHolderMakesItsOverlaysInOrderAndTheWaitingSignsOnlyWithTheSystemsOne)
{
    // The content must be mounted before the template in it can be loaded.
    engine::MountPackedContent(engine::PackedContentFolder());
    const auto prefab = engine::Assets::Load<engine::Template>("hud/common/common_hud.prefab");
    ASSERT_TRUE(prefab);
    // This is the holder inside the template itself, not a copy, so changing its fields changes
    // what later Instantiate calls make.
    const Ref<CommonHudManager> original = prefab->Root()->GetComponent<CommonHudManager>();
    // Both templates must be there to begin with; otherwise the missing pair at the end would
    // prove nothing.
    ASSERT_TRUE(original->ConnectionWaiterPrefab && original->ConnectionWaitingPrefab);

    const Ref<CommonHudManager> whole = engine::Instantiate(prefab)->GetComponent<CommonHudManager>();
    // Compared as a whole list, so a missing, extra or misplaced child fails. A new overlay must
    // be added here at the place where the holder makes it.
    const std::vector<Ref<engine::Node>> expected{
        whole->Fader()->GetNode(),
        whole->Dialog()->GetNode(),
        whole->UseSapphireDialog()->GetNode(),
        whole->Notification()->GetNode(),
        whole->ConnectionWaiting()->GetNode(),
        whole->ConnectionWaiterForSystem()->GetNode(),
        whole->Flasher()->GetNode(),
        whole->NowLoading()->GetNode(),
        whole->SapphireMenu()->GetNode(),
        whole->MigrateExecMenu()->GetNode(),
        whole->VelmarMembersMenu()->GetNode(),
        whole->ConfirmClearCache()->GetNode(),
        whole->SettingMenu()->GetNode(),
        whole->Tips()->GetNode(),
        whole->Transition()->GetNode(),
        whole->AllButtonMasking()->GetNode(),
        whole->EquipmentStatusMenu()->GetNode(),
        whole->CharacterStatusMenu()->GetNode(),
        whole->EquipmentSortMenu()->GetNode(),
        whole->EquipmentChangeSortMenu()->GetNode(),
        whole->CharacterSortMenu()->GetNode(),
        whole->WebWindow()->GetNode(),
        whole->SuddenMultiQuestMenu()->GetNode(),
        whole->TutorialMenu()->GetNode(),
        whole->UserThankyouMenu()->GetNode(),
        whole->SupportMenu()->GetNode(),
        whole->ScreenCleaner()->GetNode(),
        whole->ConversationMenu()->GetNode(),
    };
    EXPECT_EQ(whole->GetNode()->Children(), expected);
    // The two sorting menus must be separate objects, not one shared by both accessors.
    EXPECT_NE(whole->EquipmentSortMenu(), whole->EquipmentChangeSortMenu());

    // Takes the system sign's template away just long enough to make one holder. It is put back
    // straight after, because the loaded template would otherwise stay changed for its later
    // users.
    const Shared<engine::Template> waiter = std::exchange(original->ConnectionWaiterPrefab, nullptr);
    const Ref<CommonHudManager> partial = engine::Instantiate(prefab)->GetComponent<CommonHudManager>();
    original->ConnectionWaiterPrefab = waiter;
    // The menu's sign is missing too, although its own template was still set.
    EXPECT_FALSE(partial->ConnectionWaiting());
    EXPECT_FALSE(partial->ConnectionWaiterForSystem());
    EXPECT_TRUE(partial->Dialog() && partial->Flasher());
    // A holder without the pair must also get through its initialisation and run for some frames.
    partial->Initialize();
    RunFrames(30);
}
} // namespace overlay_test
