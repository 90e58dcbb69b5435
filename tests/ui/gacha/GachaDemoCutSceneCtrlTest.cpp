#include "ui/gacha/demo/GachaDemoCutSceneCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "support/GameTest.h"
#include "ui/home/view/demo/HomeDemoManager.h"

namespace gacha_demo_cut_scene_ctrl_test
{
using support::RunFrames;
using support::RunUntil;

// Stands in for the gacha menu and notes what the presentation asks of it.
class RecordingHud : public engine::Component, public GachaDemoHud
{
public:
    void EndDemoWipe() override { Calls.push_back("EndDemoWipe"); }
    bool IsDemoWipeRunning() const override { return false; }
    void CallPleaseFlick() override { Calls.push_back("CallPleaseFlick"); }
    void CancelPleaseFlick() override { Calls.push_back("CancelPleaseFlick"); }
    void CallDoorTap() override { Calls.push_back("CallDoorTap"); }
    void CancelDoorTap() override { Calls.push_back("CancelDoorTap"); }
    void CallDoorTapButton() override { Calls.push_back("CallDoorTapButton"); }
    void CancelDoorTapButton() override { Calls.push_back("CancelDoorTapButton"); }
    void CancelAllInDemoHud() override { Calls.push_back("CancelAllInDemoHud"); }
    void AddBurnOut() override { Calls.push_back("AddBurnOut"); }

    bool Saw(const std::string& call) const { return std::ranges::count(Calls, call) > 0; }

    std::vector<std::string> Calls;
};

// The presentation of the packed content, hosted as the home hosts it.
class GachaDemoTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The title would take the touches that the presentation reads.
        for (Ref<engine::Node> hit : engine::Ui::Raycast({540, 960}))
        {
            while (hit->Parent() && hit->Parent()->Name != "AdditiveScenes")
                hit = hit->Parent();
            if (hit->Parent())
                hit->SetActive(false);
        }
        engine::MountPackedContent(engine::PackedContentFolder(), {});
        AudioSystem::Instance()->LoadAndRegister(AudioSystem::BankSetPath, AudioSystem::SingleListPath);
        ASSERT_TRUE(Await([] { return !AudioSystem::Instance()->IsLoading(); }));
        host = engine::Instantiate(engine::Assets::Load<engine::Template>("home/prefab/home_demo_manager.prefab"))
                   ->GetComponent<HomeDemoManager>();
        hud = support::Spawn<RecordingHud>();
        GachaDemoCutSceneCtrl::OnProductAppearance = [this](int index) { appeared.push_back(index); };
        GachaDemoCutSceneCtrl::OnProductDisappearance = [this](int index) { left.push_back(index); };
    }

    void TearDown() override
    {
        GachaDemoCutSceneCtrl::OnProductAppearance = nullptr;
        GachaDemoCutSceneCtrl::OnProductDisappearance = nullptr;
        GameTest::TearDown();
    }

    /// The first characters of the table, the character at `newIndex` new to the player.
    static std::vector<HomeDemoManager::GachaDraw> Draws(size_t count, size_t newIndex)
    {
        std::vector<HomeDemoManager::GachaDraw> draws;
        for (const auto& row : MasterDataSystem::Instance()->CharacterData().LDatas)
        {
            if (draws.size() == count)
                break;
            draws.push_back({row->id, draws.size() == newIndex});
        }
        return draws;
    }

    /// The first character of that many stars, drawn that many times.
    static std::vector<HomeDemoManager::GachaDraw> DrawsOf(int stars, size_t count)
    {
        for (const auto& row : MasterDataSystem::Instance()->CharacterData().LDatas)
        {
            if (row->rare == stars)
                return std::vector<HomeDemoManager::GachaDraw>(count, {row->id, false});
        }
        return {};
    }

    Ref<GachaDemoCutSceneCtrl> Start(size_t count, size_t newIndex) { return Start(Draws(count, newIndex), 0); }

    Ref<GachaDemoCutSceneCtrl> Start(std::vector<HomeDemoManager::GachaDraw> draws, int directionId)
    {
        host->StartDemoGacha(std::move(draws), directionId, hud);
        Ref<GachaDemoCutSceneCtrl> demo;
        EXPECT_TRUE(RunUntil([&] {
            demo = host->GetNode()->GetComponentInChildren<GachaDemoCutSceneCtrl>();
            return demo && demo->Rno == GachaDemoCutSceneCtrl::RNO::RUN && demo->CurrentCutScene();
        }));
        RunFrames(1);
        return demo;
    }

    static std::string StateOf(const Ref<GachaDemoCutSceneCtrl>& demo)
    {
        return demo->StateMachine()->CurrentState().Name;
    }

    /// A finger that moves from `from` to `to` over a few frames, in screen pixels from the bottom left.
    static void Flick(engine::Vec2 from, engine::Vec2 to)
    {
        engine::Input::PressPointer(from);
        RunFrames(2);
        for (int step = 1; step <= 3; ++step)
        {
            engine::Input::MovePointer(from + (to - from) * (static_cast<float>(step) / 3));
            RunFrames(1);
        }
        engine::Input::ReleasePointer(to);
        RunFrames(2);
    }

    Ref<HomeDemoManager> host;
    Ref<RecordingHud> hud;
    std::vector<int> appeared;
    std::vector<int> left;
};

TEST_F(GachaDemoTest, AnElevenDrawWaitsForAnUpwardFlickAndThenShowsEveryCharacterInTurn)
{
    const Ref<GachaDemoCutSceneCtrl> demo = Start(11, 3);
    ASSERT_TRUE(demo);
    EXPECT_EQ(StateOf(demo), "Cut Wonba 0");
    EXPECT_TRUE(hud->Saw("EndDemoWipe"));

    // The first three seconds are closed to flicks.
    Flick({300, 300}, {300, 900});
    EXPECT_FALSE(demo->IsDemoStart());
    RunFrames(200);
    EXPECT_TRUE(hud->Saw("CallPleaseFlick"));

    // Sideways, downward and from the upper half: nothing.
    Flick({300, 300}, {900, 300});
    Flick({300, 900}, {300, 300});
    Flick({300, 1200}, {300, 1800});
    EXPECT_FALSE(demo->IsDemoStart());

    Flick({300, 300}, {300, 900});
    EXPECT_TRUE(demo->IsDemoStart());
    EXPECT_EQ(demo->SelectedWonbatId(), 1) << "a flick in the left half chooses the white mascot";
    EXPECT_TRUE(demo->isDemoBusy());

    ASSERT_TRUE(RunUntil([&] { return !demo->isDemoBusy(); }, 60 * 60));
    RunFrames(2);
    EXPECT_EQ(appeared, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(left, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(demo->GachaCnt, 0);
    EXPECT_EQ(demo->Rno, GachaDemoCutSceneCtrl::RNO::STOP);
    EXPECT_EQ(StateOf(demo), "endNone_s");
    EXPECT_TRUE(demo->GachaObjs.back().m_ModelObj->IsActive()) << "the last character stands in the final cut";
    EXPECT_TRUE(hud->Saw("CallDoorTapButton"));
    EXPECT_TRUE(hud->Saw("CancelDoorTapButton"));
}

TEST_F(GachaDemoTest, SkipNextPassesOverAKnownCharacterButNotANewOneAndSkipAllGoesToTheEnd)
{
    const Ref<GachaDemoCutSceneCtrl> demo = Start(11, 1);
    ASSERT_TRUE(demo);
    RunFrames(200);
    Flick({800, 300}, {800, 900});
    EXPECT_EQ(demo->SelectedWonbatId(), 0);

    // Before the first count-down the check falls on the second character, which is new.
    demo->SkipNextCharaDemo();
    RunFrames(2);
    EXPECT_NE(StateOf(demo), "Cut 4");
    EXPECT_FALSE(hud->Saw("CancelAllInDemoHud"));

    ASSERT_TRUE(RunUntil([&] { return appeared.size() == 1; }, 60 * 20));
    // The first character is on show and known: skipping goes to the second's count-down at once.
    demo->SkipNextCharaDemo();
    RunFrames(2);
    EXPECT_TRUE(hud->Saw("CancelAllInDemoHud"));
    EXPECT_EQ(demo->GachaCnt, 9);
    ASSERT_TRUE(RunUntil([&] { return appeared.size() == 2; }, 60 * 5));

    // On the new second character it does nothing.
    const int count = demo->GachaCnt;
    demo->SkipNextCharaDemo();
    RunFrames(2);
    EXPECT_EQ(demo->GachaCnt, count);
    EXPECT_EQ(StateOf(demo), "Cut Appear");

    demo->CancelDemo();
    RunFrames(2);
    EXPECT_EQ(demo->GachaCnt, 0);
    EXPECT_EQ(demo->Rno, GachaDemoCutSceneCtrl::RNO::STOP);
    EXPECT_EQ(StateOf(demo), "endNone_s");
    EXPECT_FALSE(demo->isDemoBusy());
    // Once stopped, a second skip changes nothing.
    demo->CancelDemo();
    RunFrames(1);
    EXPECT_EQ(StateOf(demo), "endNone_s");
}

// A draw whose tables decide the fourth rarity counts every five-star character a class lower: the door starts gold
// and no change can turn it rainbow, whatever the dice say.
TEST_F(GachaDemoTest, ADrawThatDecidesTheFourthRarityNeverOpensARainbowDoor)
{
    using Count = GachaDemoCutSceneCtrl::RarityCountType;
    constexpr int DecidesTheFourth = 1;
    const std::vector<HomeDemoManager::GachaDraw> stars = DrawsOf(5, 2);
    ASSERT_EQ(stars.size(), 2u);
    const Ref<GachaDemoCutSceneCtrl> demo = Start(stars, DecidesTheFourth);
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->RarityCount(Count::Rare4), 2);
    EXPECT_EQ(demo->RarityCount(Count::Rare5) + demo->RarityCount(Count::ImitateRare5), 0);
    EXPECT_EQ(demo->CurrentDishRank(), GachaDemoCutSceneCtrl::DishRank::Gorgeous) << "two of note make a feast";

    RunFrames(200);
    Flick({300, 300}, {300, 900});
    ASSERT_TRUE(RunUntil([&] { return StateOf(demo) == "Cut 4"; }, 60 * 10));
    EXPECT_EQ(demo->CurrentDoorRarity(), GachaDemoCutSceneCtrl::DoorRarity::Gold);
}
} // namespace gacha_demo_cut_scene_ctrl_test

REFLECT(gacha_demo_cut_scene_ctrl_test::RecordingHud, engine::Component);
