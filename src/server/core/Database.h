#pragma once

#include "server/core/Refusal.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace SQLite
{
class Database;
}

namespace server
{

// The server's storage. Secrets and tokens are kept only as hashes; a player is one JSON document.
//
// Requests run at once, each in a transaction of its own: it reads from a snapshot of the last commit on a connection
// of its own, and what it writes is kept aside and applied by one writer at its end, all or nothing, before its answer
// leaves. A request therefore does not see its own writes, and two requests of one device must not run at once;
// uniqueness across players is the schema's, whose constraints refuse the second of two clashing writes.
class Database
{
public:
    struct StoredReply
    {
        std::string RequestHash;
        std::string Body;
    };

    struct StoredPlayer
    {
        std::string Id;
        std::string State;
    };

    // A secret by which a player's account can be taken to another device: a migration code, or a link to a
    // membership account. Only the salted hash of the password is kept; wrong tries lock the parties that make them
    // out of it for a while.
    struct AccountKey
    {
        std::string Kind;
        std::string Name; // The key's own name in its kind: a short id, or an e-mail address in lower case.
        std::string PlayerId;
        std::string SecretHash;
        std::string Salt;
        int64_t ExpiresAt = 0; // 0 for a key that does not expire.
        // Stored files keep these, of a count of all parties' tries that locked the key itself; they are no longer
        // read.
        int Failures = 0;
        int64_t LockedUntil = 0;
        std::string Label; // What the player typed as its name.
    };

    // What a try is counted against: the party that makes it at each level of its nesting, widest first and its
    // own device last, each with the wrong tries that lock it out of the key, and the end of a lock that one closes.
    struct TryLevel
    {
        std::string Trier;
        int Tries = 0;
    };
    struct TryLimits
    {
        std::vector<TryLevel> Levels;
        int64_t LockUntil = 0;
        // The client that tries, as the bounds on one client name it, and its device: the party whose rows a try's
        // new counts are, at every level of its nesting, when the rows of all tries are shared.
        std::string Address;
        std::string Device;
    };

    // One try of a key's password, as it was counted before the password was judged. Tries are counted for the party
    // that makes them at each level, so that a party's wrong tries lock only that party out of the key, and a fresh
    // address in a crowded network does not start afresh; nothing counts them for the key as a whole, so that no crowd
    // of strangers locks its owner out.
    struct CountedTry
    {
        // The key as it stood when the try was counted; none when there is none, or it had expired.
        std::optional<AccountKey> Key;
        std::string Kind;
        std::string Name;
        // The party at each level, widest first.
        std::vector<std::string> Triers;
        // Which of the tries that the narrowest party's lock allows this one is, from 1; 0 when the party was locked
        // out at some level, and so the password must not be judged.
        int Number = 0;
        // Until when the lock that turned the try away, or that the try closed, holds; 0 for none.
        int64_t LockedUntil = 0;
        // The counts of all tries were full and none could make room for this one's: nothing was counted, and the
        // password must not be judged.
        bool IsFull = false;
    };

    // The replies that a device may have kept at once; its oldest go first.
    static constexpr int RepliesPerDevice = 16;
    // The bytes that the stored replies of all devices may take together, counted in places of `ReplyPlaceBytes`
    // (a row takes one for each such part of it, and one at least). The parties of the addresses that stored them
    // share them (`FairShare`): once they are full, a new reply takes the places of the heaviest party's oldest, so
    // that a crowd of devices from many networks drops its own replies and not a player's latest.
    static constexpr size_t ReplyBytes = size_t{1} << 30;
    static constexpr size_t ReplyPlaceBytes = 16 * 1024;
    // The tokens of one device that work at once: a new one retires the oldest beyond them, so that a device that
    // asks again and again keeps a few rows, not one a request.
    static constexpr int LiveTokensPerDevice = 4;

    // Creates the file and its tables when it is missing. Throws, saying why, when it cannot be opened or is no
    // database: an empty or foreign file is never taken for a new one.
    // The players who have never fought (no finish that the server paid reported a battle) that the file keeps, some
    // 20 KB each with their device's rows: about 1 GB. Beyond them a new player takes the place of the one that has
    // been idle longest, once that one has been idle for `UnfoughtIdleSeconds`, and is refused while none has. A player
    // who has fought, or who has ever paid, is never removed, nor are the players that files kept before this count
    // began, since those cannot be told apart from players who fought.
    static constexpr size_t UnfoughtPlayers = 50'000;
    static constexpr int64_t UnfoughtIdleSeconds = 3 * 24 * 60 * 60;
    // Before that, while the bound is full, the idlest of the network that holds the most gives way to a newcomer from
    // a network that holds less, once it has been idle half an hour: every step of the first tutorial changes the
    // record, so a player idle so long has left it, and a crowd making players at its fastest always has such players.
    static constexpr int64_t UnfoughtLeastIdleSeconds = 30 * 60;
    // The write-ahead log is started again from its beginning before it holds this many pages (128 MB in pages of
    // 16 KB), as soon as it would reach them by the folding's next pass at the pace it grows: each restart holds the
    // writer back while the disk takes the last pages, and a long log costs the readers nothing, since they look only
    // among the pages that have not been folded in yet. The file of the log keeps the length of so many pages at most
    // once it has restarted: a log that a burst ran past them is cut back to them by the first commit after the
    // restart, or, once nothing has been written for two seconds, cut off whole by a restart.
    static constexpr int64_t LongLogPages = 8192;
    // The rows of wrong tries that the file keeps, each a party's count on one key at one level of the party (one to
    // four a try), some 450 to 535 bytes each with their indexes once a crowd has turned them over, and 1,280 at the
    // longest names: 45 to 128 MB. The parties whose tries made them share them at every level (`FairShare`): once
    // they are full, a try takes the places of the heaviest party's oldest rows, unlocked rows before locked ones; else
    // it is refused as busy and counts nothing.
    static constexpr size_t KeyTries = 100'000;
    // The devices without a player that the file keeps, some 350 bytes each and 1.4 KB with four live tokens: 17 to
    // 72 MB. Beyond them a new device takes the place of the oldest of the heaviest party at every level of the
    // registering clients' parties (`FairShare`), once that one is `PlayerlessLeastAgeSeconds` old, and is refused as
    // busy while none may give way.
    static constexpr size_t PlayerlessDevices = 50'000;
    static constexpr int64_t PlayerlessLeastAgeSeconds = 10 * 60;
    // The changes to the rows that strangers share (wrong tries, devices without a player, players who never fought)
    // that one request notes, some 200 bytes each, so that the request taken back gives each back as it was: a request
    // is a few rows' changes, and one that makes more (a sweep of many lapsed rows) has those shares read whole again.
    static constexpr size_t MostNotedChanges = 4096;
    // The newest players looked at for each place of a list of those who played last: a network that has more than
    // this many times the list's length among the newest holds the list until others play again.
    static constexpr int64_t ShownLookedAtAPlace = 32;

    // When the log is folded into the database, away from the writer: a server folds it every fifth of a second; a
    // test makes each pass come when it has written what it means to, and hears the log's length that the pass found.
    class FoldingPace
    {
    public:
        virtual ~FoldingPace() = default;
        // Waits until the next pass is due: false once the stop is asked for, and no pass comes.
        virtual bool WaitForPass(const std::stop_token& stop) = 0;
        // The log's length in pages at the pass's fold, told before the pass judges whether to restart the log.
        virtual void Folded(int64_t /*logPages*/) {}
        // The same after each fold that comes ahead of a restart, beside the writer.
        virtual void FoldedAhead(int64_t /*logPages*/) {}
        // With every write held back, just before the log restarts.
        virtual void Restarting() {}
    };

    // `pace` is a server's own when none is given.
    explicit Database(const std::filesystem::path& file, size_t replyBytes = ReplyBytes,
                      size_t unfoughtPlayers = UnfoughtPlayers, int64_t longLogPages = LongLogPages,
                      size_t keyTries = KeyTries, size_t playerlessDevices = PlayerlessDevices,
                      std::shared_ptr<FoldingPace> pace = nullptr);
    ~Database();

    // Keeps all that the work changes or, if it throws, none of it. The methods below may only be called inside.
    void InTransaction(const std::function<void()>& work);
    // Runs work that takes long and reads nothing, such as a wait, with the request's snapshot let go, so that it does
    // not hold the log's restart back; the request's reads after it see the latest commit. Its writes are kept.
    void AwayFromSnapshot(const std::function<void()>& work);
    // Holds the writer back once it is done with what it writes, as a restart of the log does, until `ReleaseWrites`:
    // the requests that come meanwhile wait, and are then written together in the order they came. So the tests form a
    // batch of their own choosing; `WaitingWrites` tells how many wait.
    void HoldWrites();
    void ReleaseWrites();
    size_t WaitingWrites();

    // The same secret always gives the same device, so a repeated registration makes no second one. A new one, made
    // from `address`, is refused with `code::Busy` when the file holds as many devices without a player as it may and
    // none may make room for it (`PlayerlessDevices`): `refused` is then called, by the writer, before the refusal
    // reaches the caller, as it is when the device is not made for another reason found as it is written (another
    // registration of the same secret written first).
    std::string RegisterDevice(const std::string& secretKey, const std::string& address, int64_t now,
                               std::function<void()> refused = {});
    bool IsDeviceSecret(const std::string& deviceId, const std::string& secretKey);
    std::optional<std::string> DeviceOfSecret(const std::string& secretKey);
    std::string IssueToken(const std::string& deviceId, int64_t now, int64_t lifetime);
    std::optional<std::string> DeviceOfToken(const std::string& token, int64_t now);

    // A new player, who has not fought yet, signed up from `address`: refused with `code::Busy` when the file holds as
    // many such players as it may and none may make room for it (`UnfoughtPlayers`): `refused` is then called, by the
    // writer, before the refusal reaches the caller, as it is when the player is not written for another reason.
    void AddPlayer(const std::string& playerId, int64_t shortId, const std::string& deviceId,
                   const std::string& address, const std::string& state, int64_t now,
                   std::function<void()> refused = {});
    // A player is among the recently active ones only once it has played: `activeAt` is 0 until then. `now` is when
    // it was last seen, which an idle player who has never fought is judged by.
    void SavePlayer(const std::string& playerId, const std::string& state, int64_t activeAt, int64_t now);
    // A damaged row throws an error that names its table and key.
    std::optional<StoredPlayer> PlayerOfDevice(const std::string& deviceId);
    std::optional<StoredPlayer> PlayerById(const std::string& playerId);
    std::optional<StoredPlayer> PlayerByShortId(int64_t shortId);
    // The players who played last, newest first, taking turns by the network that signed each up.
    std::vector<std::string> RecentPlayerIds(int count);

    std::optional<std::string> DeviceOfPlayer(const std::string& playerId);
    // The old device's player now belongs to the new device, which signs in under the old device's id with its own
    // secret. The old device's secret and tokens stop working, and the new device's own registration is forgotten.
    void MoveDevice(const std::string& oldDeviceId, const std::string& newDeviceId, const std::string& newSecretKey);

    std::optional<AccountKey> FindAccountKey(const std::string& kind, const std::string& name);
    std::optional<AccountKey> AccountKeyOfPlayer(const std::string& kind, const std::string& playerId);
    // Replaces the key of that name and any other key of that kind of the same player. The new key ends the counts
    // and locks on its name of the tries made from `network`, the widest level of the party that saves it, and of no
    // other network: a stranger's counts carry on as they would on a name with no key, so that they tell nobody that
    // a key was saved.
    void SaveAccountKey(const AccountKey& key, const std::string& network);
    // Adds a key whose name and player have none of that kind yet. Two requests that add clashing keys at once are
    // both let through by their snapshots; the second to be written is refused whole with `clash`.
    void AddAccountKey(const AccountKey& key, const Refusal& clash);
    // Deletes the key, and the counts on its name of the tries made from `network`, as a saved key does.
    void DeleteAccountKey(const std::string& kind, const std::string& name, const std::string& network);
    // Counts a try of the key's password by the party at each level, whether or not the key exists; an expired key
    // counts as none. A level whose count reaches its `Tries` is locked out of the key until `LockUntil`, and its count
    // starts again. The counts and the locks are one write, committed before this returns and kept whatever the
    // request does after: tries that come together are each counted, and no more than the limits are judged before a
    // lock. A party locked out at any level counts nothing.
    CountedTry CountTry(const std::string& kind, const std::string& name, const TryLimits& limits, int64_t now);
    // Until when the party is locked out of the key at some level, as the request's snapshot has it; 0 when it is not.
    // A try that this finds locked need not wait to be counted, since a lock ends only at its time or by a new key.
    int64_t LockOfTry(const std::string& kind, const std::string& name, const TryLimits& limits, int64_t now);
    // After a right password the narrowest party's count starts again.
    void ForgiveTries(const CountedTry& counted);

    std::optional<StoredReply> FindReply(const std::string& deviceId, const std::string& key);
    // Replaces the reply under the same key, and forgets the device's old ones and those beyond its share. `address`
    // is the client's, as the bounds on one client count it, whose party the reply's bytes count against.
    void StoreReply(const std::string& deviceId, const std::string& address, const std::string& key,
                    const StoredReply& reply, int64_t now);

    // Whether the order is known already, as `AddOrder` would find.
    bool HasOrder(const std::string& orderId);
    // False when the order is known already.
    bool AddOrder(const std::string& playerId, const std::string& orderId);

    // A connection with the statements that it has prepared, each kept for the next use of the same text.
    class Connection;

private:
    struct Session;
    class ReplyShares;
    class RowShares;
    using Write = std::function<void(Connection& sql)>;

    Connection& Reader();
    void Later(Write write);
    // One request's writes, waiting for the writer.
    struct QueuedWrites
    {
        const std::vector<Write>* Writes = nullptr;
        std::exception_ptr Error;
        bool IsDone = false;
        std::condition_variable Woken;
    };

    std::unique_ptr<Connection> Lease();
    void Commit(const std::vector<Write>& writes);
    void WriteTogether(const std::vector<QueuedWrites*>& batch);
    // Under the queue's lock, once the writer is free.
    void WakeNextWriter();
    // In the writer, before a player who has not fought is added.
    void MakeRoomForAnUnfought(Connection& sql, const std::string& address, int64_t now);
    // In the writer, before a device is added.
    void MakeRoomForAPlayerless(Connection& sql, const std::string& address, int64_t now);
    // In the writer, before a try adds `wanted` rows of its counts: false, with nothing removed, when no room can be
    // made for them.
    bool MakeRoomForTries(Connection& sql, const TryLimits& limits, int64_t wanted);
    void RemovePlayer(Connection& sql, const std::string& playerId, const std::string& deviceId);
    void FoldLog(const std::stop_token& stop);
    // `logPages` is the log's length at the fold just made. `quietAt` is the count of commits after which no write has
    // come for a while, when none has: the log's file is cut only if that is still the count once the writer is held
    // back.
    void RestartLog(SQLite::Database& sql, int64_t logPages, std::optional<uint64_t> quietAt);
    bool IsLogPastItsLength() const;

    // The request that this thread is running.
    static thread_local Session* _Current;

    std::filesystem::path _File;
    const size_t _UnfoughtPlayers;
    const int64_t _LongLogPages;
    const size_t _KeyTries;
    const size_t _PlayerlessDevices;
    // The length of the log's file at which it restarts; set before the checkpoints begin.
    int64_t _LongLogBytes = 0;
    const std::shared_ptr<FoldingPace> _Pace;
    std::unique_ptr<Connection> _Writer;
    // Used by the writer alone.
    std::unique_ptr<ReplyShares> _Replies;
    std::unique_ptr<RowShares> _Unfought;
    std::unique_ptr<RowShares> _Playerless;
    std::unique_ptr<RowShares> _Tries;
    std::mutex _QueueMutex;
    // For the checkpoints, which wait until the writer is free.
    std::condition_variable _QueueChanged;
    std::vector<QueuedWrites*> _Queue;
    bool _IsWriting = false;
    // The batches that the writer has committed, under the queue's lock, by which the folding tells a log gone quiet.
    uint64_t _Commits = 0;
    std::jthread _Checkpointer;
    std::mutex _IdleMutex;
    std::vector<std::unique_ptr<Connection>> _Idle;
};

} // namespace server
