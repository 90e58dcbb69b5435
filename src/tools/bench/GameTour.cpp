#include "tools/bench/GameTour.h"

#include "battle/framework/GameMain.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Ui.h"

namespace bench
{
namespace game_tour
{
constexpr int Second = 60;
constexpr int PatienceFrames = 120 * Second;
/// A battle of the first quest on auto lasts well under a minute; this is patience, not a limit of play.
constexpr int BattleFrames = 1200 * Second;
const std::string HomeTop = "OnSubMenu";
const std::string SubMenu = "引き継ぎ";
const std::string PartyTop = "PartyEdit";
const std::string QuestTop = "Arena";
const std::string MultiTop = "SuddenMulti";
const std::string GachaTop = "GachaNotice";
/// The first visit to some menus opens a page of help over them, closed by this.
const std::string FirstHelp = "とじる";
const std::string RankUpOffer = "期間限定パック";
const std::vector<std::string> PassingButtons = {"SkipConversation", "ResultOk", "ResultTap", "TakeReward",
                                                 "いいえ",           "OK",       "とじる",    "あとで"};

/// A tap on the way into a menu: the button of that text or name, or, where the layout leaves the button unnamed, a
/// spot of the screen once the named button stands still.
struct Step
{
    std::string Label;
    std::optional<engine::Vec2> Spot;
};

bool IsScene(const std::string& name)
{
    return engine::Scenes::CurrentName() == name;
}

/// A spot given from the top left of the screen, as a player points at it.
engine::Vec2 FromTop(float x, float y)
{
    return {x, static_cast<float>(engine::Screen::Height) - y};
}
} // namespace game_tour

/// `Open` are the taps from the home screen; `Shown`, a button or text that only the open menu shows; `Leave`, its
/// own way back; `From`, what the screen that opened it shows again.
struct GameTour::Menu
{
    std::string Name;
    std::vector<game_tour::Step> Open;
    std::string Shown;
    std::string Leave;
    std::string From;
};

GameTour::GameTour() : HomeVisit(std::nullopt, true) {}

bool GameTour::ShowsMenu(const std::string& piece) const
{
    return FindButton(piece) || Sees(piece);
}

bool GameTour::PassOn()
{
    for (const std::string& name : game_tour::PassingButtons)
    {
        if (const std::optional<engine::Vec2> button = FindButton(name))
        {
            Tap(*button);
            return true;
        }
    }
    return false;
}

bool GameTour::SettleOn(const std::string& label, int calmFrames)
{
    constexpr int Pause = 5;
    int calm = 0;
    const auto settled = [&] {
        calm = !PassOn() && FindButton(label) ? calm + Pause : 0;
        support::RunFrames(Pause);
        return calm > calmFrames;
    };
    return support::RunUntil(settled, game_tour::PatienceFrames / Pause) || Fail("No undisturbed " + label);
}

bool GameTour::GoHome()
{
    using namespace game_tour;
    const auto home = [&] {
        if (FindButton(HomeTop))
            return true;
        for (const char* way : {"Close", "OnHome"})
        {
            if (const std::optional<engine::Vec2> button = FindButton(way))
            {
                Tap(*button);
                support::RunFrames(Second);
                return false;
            }
        }
        engine::Input::ReleaseBackKey();
        support::RunFrames(Second);
        return false;
    };
    return (support::RunUntil(home, PatienceFrames) || Fail("The home screen did not come back")) && Settle();
}

bool GameTour::Visit(const Menu& menu)
{
    using namespace game_tour;
    for (const Step& step : menu.Open)
    {
        if (step.Spot ? !support::RunUntil([&] { return FindButton(step.Label).has_value(); }, PatienceFrames)
                      : !Press(step.Label))
            return Fail(menu.Name + ": no " + step.Label + " to tap");
        if (step.Spot)
        {
            support::RunFrames(Second);
            Tap(*step.Spot);
        }
        support::RunFrames(Second / 2);
    }
    const auto open = [&] {
        for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
        {
            if (menu.Leave != FirstHelp && button.Text == FirstHelp &&
                (button.Name == "TutorialClose" || button.Name == "Button"))
            {
                Tap(button.Position);
                support::RunFrames(Second);
                return false;
            }
        }
        return ShowsMenu(menu.Shown);
    };
    if (!support::RunUntil(open, PatienceFrames))
        return Fail(menu.Name + " did not open");
    support::RunFrames(Second);
    if (!Press(menu.Leave))
        return Fail(menu.Name + " has no " + menu.Leave);
    const auto left = [&] { return FindButton(menu.From) && !ShowsMenu(menu.Shown); };
    if (!support::RunUntil(left, 10 * Second))
        return Fail(menu.Name + " was not left by " + menu.Leave);
    return GoHome();
}

bool GameTour::OpenFirstArea()
{
    // The camera keeps the leader, who stands on the current area, just under the middle of the screen.
    const engine::Vec2 currentArea = game_tour::FromTop(540, 1080);
    if (!Press("クエスト") || !Press("Quest") ||
        !support::RunUntil([] { return FindButton("Worlds").has_value(); }, game_tour::PatienceFrames))
        return Fail("The story's map did not open");
    support::RunFrames(2 * game_tour::Second);
    Tap(currentArea);
    return SettleOn("Quest", 4 * game_tour::Second);
}

bool GameTour::PlayQuest()
{
    using namespace game_tour;
    if (_Quest.empty())
    {
        // The first row is the newest quest, which for a new player is the first.
        for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
        {
            if (button.Name == "Quest")
            {
                _Quest = button.Text;
                break;
            }
        }
    }
    if (_Quest.empty() || !Press(_Quest) || !Press("出撃") ||
        !support::RunUntil([] { return IsScene("battle"); }, PatienceFrames))
        return Fail("The first quest did not start");
    if (!SettleOn("AutoBattle", 8 * Second) || !Press("AutoBattle"))
        return false;
    if (!GameMain::Instance() || !GameMain::Instance()->AutoPlay)
        return Fail("The auto battle did not take over");
    constexpr int Pause = 10;
    const auto over = [&] {
        PassOn();
        support::RunFrames(Pause);
        return !IsScene("battle");
    };
    if (!support::RunUntil(over, BattleFrames / Pause) ||
        !support::RunUntil([] { return IsScene("home"); }, PatienceFrames))
        return Fail("Battle " + std::to_string(Battles + 1) + " did not end");
    ++Battles;
    return true;
}

bool GameTour::PlayQuests(int count)
{
    for (int played = 0; played < count; ++played)
    {
        if (!PlayQuest() || !SettleOn("Quest", 4 * game_tour::Second))
            return false;
    }
    return true;
}

bool GameTour::VisitRankUpOffer()
{
    constexpr int Pause = 5;
    // A breath short of rank 10: the first quest's experience passes it, and the game offers the rank's pack on the
    // way back to the map.
    if (!Post("/api/debug/change_rank", R"({"rank":9})") || !Post("/api/debug/add_player_exp", R"({"add_exp":219})") ||
        !OpenFirstArea() || !PlayQuest())
        return false;
    const auto offered = [&] {
        if (Sees(game_tour::RankUpOffer))
            return true;
        PassOn();
        support::RunFrames(Pause);
        return false;
    };
    if (!support::RunUntil(offered, game_tour::PatienceFrames / Pause))
        return Fail("The rank-up offer did not come up");
    support::RunFrames(game_tour::Second);
    if (!Press("とじる") || !support::RunUntil([&] { return !Sees(game_tour::RankUpOffer); }, 10 * game_tour::Second))
        return Fail("The rank-up offer did not close");
    return SettleOn("Quest", 4 * game_tour::Second);
}

bool GameTour::VisitEveryScreen()
{
    using namespace game_tour;
    const std::vector<Menu> menus = {
        {"sub menu", {{HomeTop}}, SubMenu, "Close", HomeTop},
        {"party", {{"OnParty"}}, PartyTop, "OnHome", HomeTop},
        {"party editor", {{"OnParty"}, {PartyTop}}, "EditOk", "EditBack", PartyTop},
        {"characters", {{"OnParty"}, {"CharacterList"}}, "ListSort", "ListBack", PartyTop},
        {"character detail", {{"OnParty"}, {"CharacterDetail"}}, "OnDetailLuckUp", "DetailBack", PartyTop},
        {"growth: luck",
         {{"OnParty"}, {"CharacterDetail"}, {"OnDetailLuckUp"}},
         "LuckMenuBack",
         "LuckMenuBack",
         "OnDetailLuckUp"},
        {"growth: board",
         {{"OnParty"}, {"CharacterDetail"}, {"OnDetailSphereBord"}},
         "SphereBack",
         "SphereBack",
         "OnDetailSphereBord"},
        {"equipment", {{"OnParty"}, {"PartyEquip"}}, "お守り1", "Back", PartyTop},
        {"smith", {{"OnParty"}, {"PartySmith"}}, "OnSmithSell", "SmithBack", PartyTop},
        {"smith sale", {{"OnParty"}, {"PartySmith"}, {"OnSmithSell"}}, "SmithSellBack", "SmithSellBack", "OnSmithSell"},
        {"items", {{"OnItem"}}, "UnLockButton", "Back", HomeTop},
        {"exchange", {{"OnChangeShop"}}, "ChangeItemFilter", "ChangeItemClose", HomeTop},
        {"gacha", {{"OnGacha"}}, GachaTop, "OnHome", HomeTop},
        {"gacha shop", {{"OnGacha"}, {"Tab1"}}, "Tab0", "OnHome", HomeTop},
        {"store", {{"BuySapphire"}}, "Buy", "とじる", HomeTop},
        {"store from the gacha", {{"OnGacha"}, {"GachaBuySapphire"}}, "Buy", "とじる", GachaTop},
        // The home banner of the VIP course, which the layout leaves unnamed.
        {"VIP course", {{"Button", FromTop(760, 510)}}, "Quorvel 30日コースとは？", "とじる", HomeTop},
        {"presents", {{"OnPresent"}}, "ReceiveAll", "Back", HomeTop},
        {"missions", {{"OnMission"}}, "DailyTab", "Back", HomeTop},
        {"friends", {{"FriendMenu"}}, "SearchId", "Back", HomeTop},
        {"news", {{HomeTop}, {"お知らせ"}}, "冒険者のみなさんへのお知らせです。", "Close", SubMenu},
        {"player", {{HomeTop}, {"プレイヤー"}}, "Rename", "Back", SubMenu},
        {"book", {{HomeTop}, {"図鑑"}}, "BookMonsters", "Back", SubMenu},
        {"settings", {{HomeTop}, {"設定"}}, "SoundReset", "Back", SubMenu},
        {"migration", {{HomeTop}, {SubMenu}}, "PublishRegist", "Close", SubMenu},
        {"help", {{HomeTop}, {"サポート"}}, "お問い合わせ", "Back", SubMenu},
        {"support", {{HomeTop}, {"サポート"}, {"お問い合わせ"}}, "GameTrouble", "Close", "お問い合わせ"},
        {"hints", {{HomeTop}, {"ヒント"}}, "Back", "Back", SubMenu},
        {"quests", {{"OnQuest"}}, QuestTop, "OnHome", HomeTop},
        {"events", {{"OnQuest"}, {"Event"}}, "Banner", "Back", QuestTop},
        // The arena's top page, whether its week's fights are on or its rewards are being handed out: both show the
        // rewards' button, the challenge only the first.
        {"arena", {{"OnQuest"}, {QuestTop}, {"Banner"}}, "Reward", "Back", "Banner"},
        {"multiplayer lobby", {{"OnMultiQuest"}}, MultiTop, "OnHome", HomeTop},
        {"room joining", {{"OnMultiQuest"}, {"部屋に参加する"}}, "部屋番号で参加", "Back", MultiTop},
        {"room", {{"OnMultiQuest"}, {"部屋を作る"}, {"Banner"}, {"Quest"}, {"番号で募集"}}, "退出", "退出", MultiTop},
    };
    for (const Menu& menu : menus)
    {
        if (!Visit(menu))
            return false;
    }
    return VisitRankUpOffer();
}
} // namespace bench
