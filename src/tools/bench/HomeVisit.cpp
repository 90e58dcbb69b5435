/*
 * Starts a game session on a throwaway profile and works it by taps, polling the screen under a
 * frame limit until the expected scene or button appears. Reach follows the path through
 * ReachOnce, which ends in Settle. When a box is wanted, it then fills it through Post and walks
 * the same path again on a new session. A step that gives up goes through Fail, so a false return
 * comes with Problem set.
 */
#include "tools/bench/HomeVisit.h"

#include "engine/input/Input.h"
#include "engine/net/HttpRequest.h"
#include "engine/object/Json.h"
#include "engine/platform/Digest.h"
#include "engine/ui/Ui.h"
#include "net/api/NewAuthSystem.h"

namespace bench
{
namespace home_visit
{
constexpr int PatienceFrames = 7200;
/// How long the home screen must stay undisturbed to count as idle.
constexpr int CalmFrames = 120;
// Settle taps the first of these that it finds, in this order. FindButton matches names as well as
// captions, so the list may mix both.
const std::vector<std::string> DismissingButtons = {"TakeReward", "SkipConversation", "OK", "とじる", "Close"};

constexpr int PostTimeoutSeconds = 60;

/// Only a box to fill needs the server's debug routes.
GameSession::Options SessionOptions(const std::filesystem::path& profile, bool withDebugRoutes)
{
    GameSession::Options options{.Profile = profile.string()};
    if (withDebugRoutes)
        options.LocalServerArguments = {"--debug-api"};
    return options;
}

bool IsScene(const std::string& name)
{
    return engine::Scenes::CurrentName() == name;
}
} // namespace home_visit

// A box turns the debug routes on by itself, because Reach fills it through one of them. The GUID
// keeps the profiles of separate visits apart.
HomeVisit::HomeVisit(std::optional<LargeBox> box, bool withDebugRoutes)
    : _Profile(std::filesystem::temp_directory_path() / ("vantorin-bench-" + engine::NewGuid())), _Box(box),
      _WithDebugRoutes(withDebugRoutes || box.has_value())
{
    _Session.emplace(home_visit::SessionOptions(_Profile, _WithDebugRoutes));
}

HomeVisit::~HomeVisit()
{
    // Members are destroyed only after this body, so without the reset the folder would be removed
    // under a running session.
    _Session.reset();
    std::filesystem::remove_all(_Profile);
}

bool HomeVisit::Fail(const std::string& problem)
{
    // What the screen shows, for a problem that is the game's.
    std::string buttons, texts;
    // Each button is shown as name[text], the two labels that FindButton accepts.
    for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
        buttons += " " + button.Name + "[" + button.Text + "]";
    for (const std::string& text : engine::Ui::VisibleTexts())
        texts += " | " + text;
    Problem =
        problem + " (in the scene " + engine::Scenes::CurrentName() + "; buttons:" + buttons + "; texts:" + texts + ")";
    return false;
}

bool HomeVisit::Reach()
{
    if (!ReachOnce())
        return false;
    if (!_Box)
        return true;
    const std::string body = engine::Json()
                                 .Set("characters", static_cast<int64_t>(_Box->Characters))
                                 .Set("equipments", static_cast<int64_t>(_Box->Equipments))
                                 .Dump();
    if (!Post("/api/debug/large_box", body))
        return false;
    // The game reads the box as it signs in, so it is started again on the same profile and server data.
    _Session.reset();
    _Session.emplace(home_visit::SessionOptions(_Profile, _WithDebugRoutes));
    // With the box forgotten, a later Reach does not fill it a second time.
    _Box.reset();
    return ReachOnce();
}

std::optional<engine::Vec2> HomeVisit::FindButton(const std::string& label)
{
    for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
    {
        if (button.Text == label || button.Name == label)
            return button.Position;
    }
    // If several buttons share a label, the first one listed has already won; nothing here means
    // that none is in reach now.
    return std::nullopt;
}

bool HomeVisit::Post(const std::string& path, const std::string& body)
{
    const Ref<NewAuthSystem> auth = NewAuthSystem::Instance();
    if (!auth || !auth->IsTokenValid())
        return Fail("The player is not signed in");
    const engine::HttpRequest request(
        _Session->ServerUrl() + path, body,
        {{"Content-Type", "application/json"}, {"Authorization", "velmar " + auth->AccessToken}},
        home_visit::PostTimeoutSeconds);
    // This loop runs no frames itself, so the request gets on only by being polled here.
    while (!request.IsDone())
        engine::HttpRequest::PollAllAwaitingLocal();
    return request.Error().empty() || Fail(path + ": " + request.Error() + " " + request.Body());
}

bool HomeVisit::ReachOnce()
{
    using namespace home_visit;
    // The condition also acts: each look taps again for as long as the touch prompt is up, until
    // the start button shows.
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
            // Either question may be absent, and the result of the press is dropped, since only
            // leaving the launch scene counts.
            if (FindButton(answer))
                (void)Press(answer);
        }
        return !IsScene("launch");
    };
    if (!support::RunUntil(titleLeft, PatienceFrames))
        return Fail("The title did not end");

    // Passed over when the title leads elsewhere, so the same path also serves the restart on a
    // used profile.
    if (IsScene("prologue"))
    {
        if (!Press("SkipButton") || !Press("SkipTutorial") ||
            !support::RunUntil([] { return IsScene("usercreate"); }) || !Press("PlayerName"))
            return Fail("The prologue could not be skipped");
        engine::Input::PendingText().Typed += "ベンチ";
        // The text and its submission go in on separate frames, so the field has the name before
        // it is told to finish.
        support::RunFrames();
        engine::Input::PendingText().Submitted = true;
        support::RunFrames();
        if (!Press("OkButton"))
            return Fail("The name was not taken");
    }
    if (!support::RunUntil([] { return IsScene("home"); }, PatienceFrames))
        return Fail("The home screen did not come up");
    return Settle();
}

bool HomeVisit::Settle()
{
    using namespace home_visit;
    int calm = 0;
    const auto isIdle = [&] {
        for (const std::string& name : DismissingButtons)
        {
            if (const std::optional<engine::Vec2> button = FindButton(name))
            {
                Tap(*button);
                // A closed greeting may uncover another, so the count starts over and the next
                // look sees a fresh screen.
                calm = 0;
                return false;
            }
        }
        // A look without the quest button also sets the count back to 0, so only an unbroken run
        // counts. With CalmFrames at 120, the 121st such look in a row ends the wait.
        calm = FindButton("クエスト") ? calm + 1 : 0;
        return calm > CalmFrames;
    };
    return support::RunUntil(isIdle, PatienceFrames) || Fail("The home screen did not settle");
}
} // namespace bench
