/*
 * Forwards game-service calls to a C library and brings its recorder answers back as callbacks.
 * Init has to come first, since it creates the observer through which the recorder calls go. The
 * observer holds one pending callback for a start and one for a stop, along with a flag that
 * decides whether a request reaches the library or is answered on the spot.
 */
#include "app/bridge/GameKit.h"

#include "app/kits/LocalGameKit.h"

REFLECT(GameKit::Observer, engine::Component,
        METHODS(__gamekit_recorder_onStartRecording__, __gamekit_recorder_onStopRecording__));

namespace GameKit
{

void Init(Ref<engine::Node> serviceNode)
{
    if (!serviceNode)
    {
        serviceNode = engine::Node::Create("GameKit.Observer");
        serviceNode->KeepAcrossScenes();
    }
    // The observer is added before the library learns the node's name, so its messages have a
    // receiver from the start. Adding it also sets Observer::Instance.
    serviceNode->GetOrAddComponent<Observer>();
    gamekit_init(serviceNode->Name.c_str());
}

void Connect()
{
    gamekit_connect();
}
void Disconnect()
{
    gamekit_disconnect();
}
void SignIn()
{
    gamekit_signin();
}
void SignOut()
{
    gamekit_signout();
}
bool IsConnected()
{
    return gamekit_isConnected() != 0;
}

void Achievements::Show()
{
    gamekit_achievements_show();
}
void Achievements::Unlock(const std::string& id)
{
    gamekit_achievements_unlock(id.c_str());
}
void Achievements::SetProgress(const std::string& id, double percent)
{
    gamekit_achievements_setProgress(id.c_str(), percent);
}
void Leaderboards::Show()
{
    gamekit_leaderboards_show();
}
void Leaderboards::SubmitScore(const std::string& id, int64_t value)
{
    gamekit_leaderboards_submitScore(id.c_str(), value);
}

bool Recorder::IsAvailable()
{
    return gamekit_recorder_isAvailable() != 0;
}
void Recorder::Start(std::function<void(State)> callback)
{
    // Instance is null until an observer has been created, so Init must have run.
    Observer::Instance->StartRecording(std::move(callback));
}
void Recorder::Stop(std::function<void()> callback)
{
    Observer::Instance->StopRecording(std::move(callback));
}

void Observer::StartRecording(std::function<void(Recorder::State)> callback)
{
    // The flag is raised with the request, not with the answer, so a second start in between is
    // told ALREADY_RECORDING and leaves the first one's callback in place. That immediate answer
    // needs a callback that is not empty.
    if (std::exchange(mRecording, true))
    {
        callback(Recorder::State::ALREADY_RECORDING);
        return;
    }
    mOnStartRecording = std::move(callback);
    gamekit_recorder_start();
}

void Observer::StopRecording(std::function<void()> callback)
{
    // With nothing to stop, the callback runs at once and the library is not called; it must not
    // be empty here either.
    if (!mRecording)
    {
        callback();
        return;
    }
    mOnStopRecording = std::move(callback);
    gamekit_recorder_stop();
}

void Observer::OnApplicationPause(bool isPaused)
{
    isPaused ? Disconnect() : Connect();
}

void Observer::__gamekit_recorder_onStartRecording__(const std::string& hexState)
{
    // Taking the callback out means that a repeated message finds none and changes nothing.
    const auto callback = std::exchange(mOnStartRecording, nullptr);
    if (!callback)
        return;
    // The state arrives as hexadecimal text and is cast by number, so the order of the enumerators
    // matters: "0" is STARTED and "2" is CANCELED. Text that is not a number makes stoi throw.
    const auto state = static_cast<Recorder::State>(std::stoi(hexState, nullptr, 16));
    callback(state);
    mRecording = state == Recorder::State::STARTED || state == Recorder::State::ALREADY_RECORDING;
}

void Observer::__gamekit_recorder_onStopRecording__(const std::string&)
{
    // The flag is cleared and the callback taken out before it runs, so it may start a new
    // recording itself.
    mRecording = false;
    if (const auto callback = std::exchange(mOnStopRecording, nullptr))
        callback();
}

} // namespace GameKit
