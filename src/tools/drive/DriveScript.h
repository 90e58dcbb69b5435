#pragma once

#include "app/GameSession.h"
#include "engine/math/Vector.h"
#include "engine/object/Log.h"
#include "tools/drive/FaultyLink.h"

#include <filesystem>

struct lua_State;

namespace engine
{
class Window;
}

namespace drive
{

/// A game session played by a Lua script. Script positions count from the top left of the 1080 x 1920 screen.
class DriveScript
{
public:
    explicit DriveScript(const GameSession::Options& options);
    ~DriveScript();

    /// Throws std::runtime_error with the script's error. Gives the number of the game's logged errors that the script
    /// has forgiven as what it provoked on purpose.
    int Run(const std::filesystem::path& script, const std::vector<std::string>& arguments);
    /// From now on SIGTERM ends the running script at its next frame with an error that describes the screen, so that
    /// a run stopped for taking too long tells where it waited.
    static void StopOnSignal();

private:
    template <int (DriveScript::*Method)()>
    static int Call(lua_State* lua);
    void DeclareFunctions();

    // What scripts call; each returns its number of results.
    int Frames();
    int Now();
    int Scene();
    int Tap();
    int Drag();
    int TouchDown();
    int TouchMove();
    int TouchUp();
    int Back();
    int DebugKey();
    int KeyStroke();
    int Enter();
    int Erase();
    int Texts();
    int Buttons();
    /// Sets the box's sides, in the script's screen from the top left, on the table at the top of the stack.
    void PushBox(engine::Vec2 min, engine::Vec2 max);
    int Boxes();
    int Shot();
    int Warnings();
    int ForgiveErrors();
    int HasQuit();
    int Battle();
    int LoadScene();
    int PassTime();
    int Post();
    int Restart();
    int KillServer();
    int RestartServer();
    int User();
    int Volumes();
    int Playing();
    int OpenedUrl();
    int PresentDraw();
    int PresentSmith();
    int StartFaultyLink();
    int ArmFaults();
    int SeenRequests();
    int PendingFaults();
    int LinkPaths();
    int ScatterFaults();
    int LinkLog();
    int Stored();
    int Spoil();
    int ProfileFile();
    int WriteProfileFile();

    float NumberAt(int index) const;
    std::string TextAt(int index) const;
    engine::Vec2 PointAt(int index) const;
    int PushList(const std::vector<std::string>& texts);
    void RunFrames(int count);
    /// The stage's state, whose turn it is and the busy units, then the enemies on the field; empty outside a battle.
    static std::string BattleState();
    /// The scene, the visible texts and, in a battle, its state.
    static std::string DescribeScreen();
    std::string PostToServer(const std::string& path, const std::string& body) const;
    void SendClockToServer();
    LocalServer& OwnServer() const;
    FaultyLink& Link() const;
    void StartSession();
    /// The profile of the named device; every device's game starts the one server of the first device's folder.
    void UseDevice(const std::string& name);
    /// A path inside the profile folder, which may not lead out of it.
    std::filesystem::path InProfile(const std::string& path) const;

    std::vector<std::string> _Warnings;
    /// The errors logged and not yet forgiven, and the number forgiven.
    std::vector<std::string> _Errors;
    int _ForgivenErrors = 0;
    engine::Log::Listener _Listener;
    /// Opened for the first picture; declared before the session, whose objects may hold its resources.
    std::unique_ptr<engine::Window> _Window;
    GameSession::Options _Options;
    std::optional<GameSession> _Session;
    /// Once a script asks for it, the game reaches its server only through this.
    std::unique_ptr<FaultyLink> _Link;
    lua_State* _Lua;
    /// Seconds of play, across restarts.
    double _Elapsed = 0.0;
    double _ClockSentAt = 0.0;
    bool _IsServerKilled = false;
    /// The player as last told while no edit of the game's own waited for the server's answer.
    std::string _ToldUser;
    /// The first device's profile, once a script has asked for another device.
    std::filesystem::path _MainProfile;
};

} // namespace drive
