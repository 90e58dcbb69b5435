#pragma once

#include "core/Core.h"

#include <functional>

/// The game's access to the game-services library: achievements, leaderboards and a screen recorder.
namespace GameKit
{

/// Without a node it makes one for the observer that survives scene loads.
void Init(Ref<engine::Node> serviceNode = nullptr);
void Connect();
void Disconnect();
void SignIn();
/// Not called yet: a sign-out entry of the game services would call this.
void SignOut();
bool IsConnected();

struct Achievements
{
    static void Show();
    static void Unlock(const std::string& id);
    /// Not called yet: an achievement that fills in steps would call this.
    static void SetProgress(const std::string& id, double percent);
};

struct Leaderboards
{
    static void Show();
    static void SubmitScore(const std::string& id, int64_t value);
};

struct Recorder
{
    enum class State
    {
        STARTED,
        STOPED,
        CANCELED,
        UNAVAILABLE,
        ALREADY_RECORDING,
    };

    /// Not called yet: a button that records play would ask this.
    static bool IsAvailable();
    /// Not called yet: a button that records play would call this; the observer's start serves it.
    static void Start(std::function<void(State)> callback);
    /// Not called yet: a button that ends a recording would call this; the observer's stop serves it.
    static void Stop(std::function<void()> callback);
};

/// Receives the library's messages, and lets its connection follow the application's pauses.
class Observer : public engine::Component
{
public:
    static inline Ref<Observer> Instance;

    void StartRecording(std::function<void(Recorder::State)> callback);
    void StopRecording(std::function<void()> callback);
    void OnApplicationPause(bool isPaused);

    void __gamekit_recorder_onStartRecording__(const std::string& hexState);
    void __gamekit_recorder_onStopRecording__(const std::string& text);

protected:
    void OnCreated() override { Instance = this; }

private:
    bool mRecording = false;
    std::function<void(Recorder::State)> mOnStartRecording;
    std::function<void()> mOnStopRecording;
};

} // namespace GameKit
