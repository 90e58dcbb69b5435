#include "tools/bench/HomeVisit.h"

#include "engine/input/Input.h"
#include "engine/platform/Digest.h"
#include "engine/ui/Ui.h"

namespace bench
{
namespace home_visit
{
constexpr int PatienceFrames = 7200;
/// How long the home screen must stay undisturbed to count as idle.
constexpr int CalmFrames = 120;
const std::vector<std::string> DismissingButtons = {"TakeReward", "SkipConversation", "OK", "とじる", "Close"};

std::optional<engine::Vec2> FindButton(const std::string& label)
{
    for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
    {
        if (button.Text == label || button.Name == label)
            return button.Position;
    }
    return std::nullopt;
}

bool IsScene(const std::string& name)
{
    return engine::Scenes::CurrentName() == name;
}
} // namespace home_visit

HomeVisit::HomeVisit() : _Profile(std::filesystem::temp_directory_path() / ("vantorin-bench-" + engine::NewGuid()))
{
    _Session.emplace(GameSession::Options{.Profile = _Profile});
}

HomeVisit::~HomeVisit()
{
    _Session.reset();
    std::filesystem::remove_all(_Profile);
}

bool HomeVisit::Fail(const std::string& problem)
{
    Problem = problem + " (in the scene " + engine::Scenes::CurrentName() + ")";
    return false;
}

bool HomeVisit::Reach()
{
    using namespace home_visit;
    const auto titleReady = [] {
        if (FindButton("Touch"))
            Tap({540, 960});
        return FindButton("Start").has_value();
    };
    if (!support::RunUntil(titleReady, PatienceFrames) || !Press("Start"))
        return Fail("The title did not come up");
    const auto titleLeft = [&] {
        for (const char* answer : {"同意する", "ダウンロード"})
        {
            if (FindButton(answer))
                (void)Press(answer);
        }
        return !IsScene("launch");
    };
    if (!support::RunUntil(titleLeft, PatienceFrames))
        return Fail("The title did not end");

    if (IsScene("prologue"))
    {
        if (!Press("SkipButton") || !Press("SkipTutorial") ||
            !support::RunUntil([] { return IsScene("usercreate"); }) || !Press("PlayerName"))
            return Fail("The prologue could not be skipped");
        engine::Input::PendingText().Typed += "ベンチ";
        support::RunFrames();
        engine::Input::PendingText().Submitted = true;
        support::RunFrames();
        if (!Press("OkButton"))
            return Fail("The name was not taken");
    }
    if (!support::RunUntil([] { return IsScene("home"); }, PatienceFrames))
        return Fail("The home screen did not come up");

    int calm = 0;
    const auto isIdle = [&] {
        for (const std::string& name : DismissingButtons)
        {
            if (const std::optional<engine::Vec2> button = FindButton(name))
            {
                Tap(*button);
                calm = 0;
                return false;
            }
        }
        calm = FindButton("クエスト") ? calm + 1 : 0;
        return calm > CalmFrames;
    };
    return support::RunUntil(isIdle, PatienceFrames) || Fail("The home screen did not settle");
}
} // namespace bench
