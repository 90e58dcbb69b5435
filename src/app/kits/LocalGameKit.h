#pragma once

#include <cstdint>

// The game-services library's entry points, served from a file in the profile.
extern "C"
{
    void gamekit_init(const char* observerName);
    void gamekit_connect();
    void gamekit_disconnect();
    void gamekit_signin();
    void gamekit_signout();
    int32_t gamekit_isConnected();
    void gamekit_achievements_show();
    void gamekit_achievements_unlock(const char* id);
    void gamekit_achievements_setProgress(const char* id, double percent);
    void gamekit_leaderboards_show();
    void gamekit_leaderboards_submitScore(const char* id, int64_t value);
    int32_t gamekit_recorder_isAvailable();
    void gamekit_recorder_start();
    void gamekit_recorder_stop();
}
