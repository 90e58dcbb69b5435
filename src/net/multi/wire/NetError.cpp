/*
 * Turns a network error code into a name and into the Japanese title and message for the player.
 * One constant table holds all of it, and both public functions look their row up through Find.
 * They differ for a code without a row: Name falls back to the number, Texts to two blank strings.
 */
#include "net/multi/wire/NetError.h"

namespace NetError
{
// The titles, shared by many rows: timed out, disconnected, party disbanded, could not start
// recruiting, could not join. Changing one changes it for every code that uses it.
constexpr const char* TimedOut = "通信がタイムアウトしました";
constexpr const char* Disconnected = "通信が切断されました";
constexpr const char* Disbanded = "パーティが解散されました";
constexpr const char* CannotRecruit = "募集の開始をできませんでした";
constexpr const char* CannotJoin = "参加できませんでした";
// The messages that go below the titles. Their line breaks are placed by hand, so a reworded text
// needs its breaks set again.
constexpr const char* TimedOutText = "通信がタイムアウトしたため、\n処理が中断されました。";
constexpr const char* DisconnectedText = "通信が切断されたため、\n処理が中断されました。";
constexpr const char* DisbandedText = "パーティが解散されたため、\n出発できませんでした。";
constexpr const char* CrowdedText =
    "現在サーバーが混雑しています。\nしばらく時間をおいてから、\nもう一度募集してください。";
constexpr const char* NoRoomText = "指定の条件での募集は\nありませんでした。";
constexpr const char* OutdatedText = "アプリのバージョンが最新か\nご確認ください。";
constexpr const char* FullText = "既に満室か解散されている部屋が\n指定されました。";

// One row of the table. The pointers refer to string literals, which live as long as the program,
// so rows own nothing.
struct Entry
{
    NET_ERROR Code;
    const char* Name;
    const char* Title;
    const char* Message;
};

// Each code has one row, and the order doesn't matter to the lookup. Name is typed by hand beside
// its enumerator, so a rename must change both. The digit at the end of a code often separates
// recruiting from joining, as in NEW_FAILED1 and NEW_FAILED2, but this is no rule:
// SESSION_UNPUBLISHED2 is shown as a disconnection. Choose the texts for each new code by itself.
constexpr Entry Entries[] = {
    {NET_ERROR::SUCCESS, "SUCCESS", "", ""},
    {NET_ERROR::TIMEOUT, "TIMEOUT", TimedOut, TimedOutText},
    {NET_ERROR::DISCONNECT, "DISCONNECT", Disconnected, DisconnectedText},
    {NET_ERROR::THREAD_NOT_ALIVE, "THREAD_NOT_ALIVE", Disconnected, DisconnectedText},
    {NET_ERROR::CLOSE_SESSION, "CLOSE_SESSION", Disbanded, DisbandedText},
    {NET_ERROR::OPERATION_TIMEOUT, "OPERATION_TIMEOUT", "", ""},
    {NET_ERROR::NEW_FAILED1, "NEW_FAILED1", CannotRecruit, CrowdedText},
    {NET_ERROR::NEW_FAILED2, "NEW_FAILED2", CannotJoin, CrowdedText},
    {NET_ERROR::SOCKET_, "SOCKET_", "", ""},
    {NET_ERROR::USERID_COUNTER_STOP1, "USERID_COUNTER_STOP1", CannotRecruit, CrowdedText},
    {NET_ERROR::USERID_COUNTER_STOP2, "USERID_COUNTER_STOP2", CannotJoin, CrowdedText},
    {NET_ERROR::USERID_DUPLICATED1, "USERID_DUPLICATED1", CannotRecruit, CrowdedText},
    {NET_ERROR::USERID_DUPLICATED2, "USERID_DUPLICATED2", CannotJoin, CrowdedText},
    {NET_ERROR::SESSIONID_COUNTER_STOP1, "SESSIONID_COUNTER_STOP1", CannotRecruit, CrowdedText},
    {NET_ERROR::ACCOUNT_CREATE_FAILED1, "ACCOUNT_CREATE_FAILED1", CannotRecruit, CrowdedText},
    {NET_ERROR::ACCOUNT_CREATE_FAILED2, "ACCOUNT_CREATE_FAILED2", CannotJoin, CrowdedText},
    {NET_ERROR::ACCOUNT_NOT_EXIST1, "ACCOUNT_NOT_EXIST1", Disconnected, DisconnectedText},
    {NET_ERROR::SESSION_CREATE_FAILED1, "SESSION_CREATE_FAILED1", CannotRecruit, CrowdedText},
    {NET_ERROR::SESSION_FIND_SESSIONID_ZERO1, "SESSION_FIND_SESSIONID_ZERO1", CannotJoin, NoRoomText},
    {NET_ERROR::SESSION_FIND_FAILED1, "SESSION_FIND_FAILED1", CannotJoin, NoRoomText},
    {NET_ERROR::SESSION_FIND_FAILED2, "SESSION_FIND_FAILED2", CannotJoin, NoRoomText},
    {NET_ERROR::SESSION_VERSION_APPLI_FAILED, "SESSION_VERSION_APPLI_FAILED", CannotJoin, OutdatedText},
    {NET_ERROR::SESSION_VERSION_ASSET_FAILED, "SESSION_VERSION_ASSET_FAILED", CannotJoin, OutdatedText},
    {NET_ERROR::SESSION_GAME_PLAYED1, "SESSION_GAME_PLAYED1", CannotJoin, FullText},
    {NET_ERROR::SESSION_GAME_PLAYED2, "SESSION_GAME_PLAYED2", CannotJoin, FullText},
    {NET_ERROR::SESSION_GAME_PLAYED3, "SESSION_GAME_PLAYED3", CannotJoin, FullText},
    {NET_ERROR::SESSION_JOIN_FAILED1, "SESSION_JOIN_FAILED1", CannotJoin, FullText},
    {NET_ERROR::SESSION_JOIN_FAILED2, "SESSION_JOIN_FAILED2", CannotJoin, FullText},
    {NET_ERROR::SESSION_UNPUBLISHED1, "SESSION_UNPUBLISHED1", CannotJoin, CrowdedText},
    {NET_ERROR::SESSION_UNPUBLISHED2, "SESSION_UNPUBLISHED2", Disconnected, DisconnectedText},
    {NET_ERROR::SESSION_NOT_EXIST1, "SESSION_NOT_EXIST1", "", ""},
    {NET_ERROR::SESSION_NOT_EXIST2, "SESSION_NOT_EXIST2", Disconnected, DisconnectedText},
    {NET_ERROR::SESSION_NOT_EXIST3, "SESSION_NOT_EXIST3", Disconnected, DisconnectedText},
    {NET_ERROR::SESSION_NOT_EXIST4, "SESSION_NOT_EXIST4", CannotJoin, NoRoomText},
    {NET_ERROR::SESSION_STATUS_INCORRECT1, "SESSION_STATUS_INCORRECT1", Disconnected, DisconnectedText},
    {NET_ERROR::SESSION_CREATE_TYPE_NOT_EQUAL1, "SESSION_CREATE_TYPE_NOT_EQUAL1", CannotJoin, NoRoomText},
    {NET_ERROR::SESSIONLIST_ADD_FAILED1, "SESSIONLIST_ADD_FAILED1", CannotRecruit, CrowdedText},
    {NET_ERROR::SESSION_SERVER_FULL1, "SESSION_SERVER_FULL1", CannotRecruit, CrowdedText},
};

// A linear search that returns the first match, so a second row for the same code would never be
// reached. The result points into the static table and stays valid; it is null for a code without
// a row, and callers must test for that.
static const Entry* Find(NET_ERROR error)
{
    for (const Entry& entry : Entries)
    {
        if (entry.Code == error)
        {
            return &entry;
        }
    }
    return nullptr;
}

std::string Name(NET_ERROR error)
{
    const Entry* entry = Find(error);
    // A code without a row still gives something to read: the value 999 would become "999".
    return entry ? entry->Name : std::to_string(static_cast<int>(error));
}

// The title is at index 0 and the message at index 1.
std::array<std::string, 2> Texts(NET_ERROR error)
{
    const Entry* entry = Find(error);
    if (!entry)
    {
        return {};
    }
    // Both strings are built from the row's pointers, and std::string can't be built from null, so
    // a row without a text needs "" there.
    return {entry->Title, entry->Message};
}
} // namespace NetError
