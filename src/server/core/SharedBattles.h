#pragma once

#include "net/api/records/BattleRecords.h"
#include "server/core/FairShare.h"
#include "server/core/Party.h"
#include "server/players/Player.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace server
{

// A multiplayer battle that its members share: the first start rolls it, and every member plays the same.
struct SharedBattle
{
    int QuestId = 0;
    int64_t StartedAt = 0;
    api::QuestStartReply Stages;
    std::vector<Spoils> Spoils;
    // The short ids of the players who have started it.
    std::set<int64_t> Starters;
};

/// The battles rolled for the rooms' keys, kept for as long as one can last. A room's key is what its first member
/// says it is, so the places are shared among the parties of the players who rolled them (`FairShare`, by address and
/// account): when the table is full, a roller under its share takes the place of the heaviest party's oldest battle,
/// where that party holds more than one more than it, or, where its network holds none and some network more than
/// its share (a crowd of more networks than places, each holding one), of the table's oldest; any other is refused.
/// So no one who rolls battles faster than anyone plays them pushes out the battles that others' guests are joining
/// and whose ends they are to be paid for, and no crowd holds the table against a newcomer. The battles that lapse are
/// found oldest first, so that nothing walks the table. Not locked: the caller holds the lock of the shared battles.
class SharedBattles
{
public:
    static constexpr int64_t LifeSeconds = 6 * 60 * 60;
    static constexpr size_t MostBattles = 10000;
    /// The longest room's key that a battle is kept under: the game's is a 64-bit number's decimal text, 20
    /// characters at most, and any other would let a roller make each of its places as large as a request's body.
    static constexpr size_t MostKeyBytes = 32;
    /// The most players who start one battle: a room seats four, and a few more leave room for members who change
    /// while it plays under one key; every other player who may start the quest could otherwise join every battle.
    static constexpr size_t MostStarters = 16;

    /// Told of each battle as it is forgotten, before it goes.
    using Forgotten = std::function<void(const std::string& key, const SharedBattle& battle)>;

    explicit SharedBattles(size_t mostBattles = MostBattles);

    const SharedBattle* Find(const std::string& key) const;
    SharedBattle* Find(const std::string& key);
    /// Forgets the battles older than their life at `now`, in game seconds.
    void ForgetLapsed(int64_t now, const Forgotten& forgotten);
    /// Keeps `battle` under `key`, rolled by `roller`; none when the table is full and the roller may take no place. A
    /// battle that gives its place up is forgotten. The key must not be held.
    SharedBattle* Add(const std::string& key, SharedBattle battle, const Party& roller, const Forgotten& forgotten);
    size_t Size() const { return _Battles.size(); }

private:
    struct Held
    {
        SharedBattle Battle;
        uint64_t Serial = 0;
    };

    void Forget(std::map<std::string, Held>::iterator held, const Forgotten& forgotten);

    std::map<std::string, Held> _Battles;
    /// The keys by the serial of their battle, which grows with time: the oldest first.
    std::map<uint64_t, std::string> _BySerial;
    FairShare _Share;
    uint64_t _NextSerial = 0;
};

} // namespace server
