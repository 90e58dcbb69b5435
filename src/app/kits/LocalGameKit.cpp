#include "app/kits/LocalGameKit.h"

#include "app/kits/KitMessages.h"
#include "app/kits/KitStorage.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"

namespace local_game_kit
{

constexpr const char* Account = "game_services";
constexpr const char* Achievements = "achievements";
constexpr const char* Leaderboards = "leaderboards";
constexpr double Unlocked = 100.0;
constexpr const char* RecorderUnavailable = "3";

std::string observer;
bool isConnected = false;

/// Keeps the best value reported for the id.
void Raise(const char* book, const char* id, double value)
{
    engine::Json records = kit_storage::Read(book);
    if (isConnected && (!records.Find(id) || records[id].AsReal() < value))
        kit_storage::Write(book, records.Set(id, value));
}

/// The ids serve as the names shown.
void Show(const char* book, const std::string& title, std::string (*describe)(double value))
{
    const engine::Json records = kit_storage::Read(book);
    std::string text;
    for (const std::string& id : records.Keys())
        text += engine::Format("{}{}　{}", text.empty() ? "" : "\n", id, describe(records[id].AsReal()));
    CommonHudManager::Instance()->Dialog()->RequestStart(text.empty() ? "まだ記録がありません。" : text, "OK", "",
                                                         false, nullptr, nullptr, title);
}

void SetSignedIn(bool isSignedIn)
{
    kit_storage::Write(Account, engine::Json().Set("signedIn", isSignedIn));
    isConnected = isSignedIn;
}

} // namespace local_game_kit

void gamekit_init(const char* observerName)
{
    local_game_kit::observer = observerName;
    local_game_kit::isConnected = false;
}

void gamekit_connect()
{
    local_game_kit::isConnected = kit_storage::Read(local_game_kit::Account)["signedIn"].AsBool();
}
void gamekit_disconnect()
{
    local_game_kit::isConnected = false;
}
void gamekit_signin()
{
    local_game_kit::SetSignedIn(true);
}
void gamekit_signout()
{
    local_game_kit::SetSignedIn(false);
}
int32_t gamekit_isConnected()
{
    return local_game_kit::isConnected;
}

void gamekit_achievements_show()
{
    local_game_kit::Show(local_game_kit::Achievements, "実績", [](double percent) {
        return percent >= local_game_kit::Unlocked ? std::string("達成") : engine::Format("{:.0f}%", percent);
    });
}

void gamekit_achievements_unlock(const char* id)
{
    gamekit_achievements_setProgress(id, local_game_kit::Unlocked);
}
void gamekit_achievements_setProgress(const char* id, double percent)
{
    local_game_kit::Raise(local_game_kit::Achievements, id, percent);
}

void gamekit_leaderboards_show()
{
    local_game_kit::Show(local_game_kit::Leaderboards, "自己ベスト",
                         [](double score) { return engine::Format("{:.0f}", score); });
}

void gamekit_leaderboards_submitScore(const char* id, int64_t value)
{
    local_game_kit::Raise(local_game_kit::Leaderboards, id, static_cast<double>(value));
}

int32_t gamekit_recorder_isAvailable()
{
    return false;
}

void gamekit_recorder_start()
{
    kit_messages::Send(local_game_kit::observer, "__gamekit_recorder_onStartRecording__",
                       local_game_kit::RecorderUnavailable);
}

void gamekit_recorder_stop()
{
    kit_messages::Send(local_game_kit::observer, "__gamekit_recorder_onStopRecording__");
}
