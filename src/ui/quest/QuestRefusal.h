#pragma once

#include <string>
#include <string_view>

struct PacketState;

// What a player reads when the server turns down the start of a quest: the refusal's code says why, and a cause
// that the game has a text for is told in that text.
struct QuestRefusal
{
    // The codes of the causes that the game tells apart.
    static constexpr std::string_view BoxFull = "EQP001";
    static constexpr std::string_view NoStamina = "PAY001";
    static constexpr std::string_view Closed = "EVT001";
    static constexpr std::string_view BossClosed = "DRB001";
    // A boost item that a boss fight was to take along is not held.
    static constexpr std::string_view NoBoostItem = "ITM001";

    // A boss fight that cannot start: the boss is gone or admits nobody more.
    static constexpr std::string_view BossGone =
        "ボスが既にいなくなっているか\n参加人数が上限のため\nクエストに出発できませんでした。";

    std::string Title;
    std::string Message;

    // The notice for a refused start; a cause without a text of its own gets the general message.
    static QuestRefusal Of(const PacketState& start, std::string_view general = "クエストに出発できませんでした");
    // The notice for a refused boss fight, or for one whose start was never made: a cause without a text of its own is
    // told as the boss's. `boostItems` names the boost items that the fight asked for, for a refusal over one of them.
    static QuestRefusal OfBossStart(const PacketState* start, std::string_view boostItems = {});
};
