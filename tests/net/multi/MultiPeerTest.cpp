/*
 * Holds both ends of the talk between a test and the member processes that it starts. Start puts
 * the role and the server's address into the environment and runs game-tests with a filter for one
 * test. In the new process ReadRole and Open turn these back into a manager on its way into a
 * session, and Say writes prefixed lines that Report picks out of the output on the starting side.
 * Digest writes the battle's state as text, so that two processes can be compared by comparing
 * strings. The test at the end is the plain member's script, and the order of its reports is what
 * the starting test reads.
 */
#include "net/multi/MultiPeer.h"
#include "battle/character/CharacterBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em003/Em003.h"
#include "battle/enemy/boss/em004/Em004.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/enemy/boss/em021/Em021.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/enemy/boss/em024/Em024.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/enemy/boss/em046/Em046.h"
#include "battle/framework/GameMain.h"
#include "battle/object/bomber_rock/Om0903.h"
#include "battle/object/mushroom/Om0901.h"
#include "battle/shell/enemy/em004/ShlDarkPrison.h"
#include "battle/shell/enemy/em008/ShlKaniBubble.h"
#include "battle/shell/enemy/em008/ShlKaniMissileCtrl.h"
#include "battle/shell/enemy/em019/ShlEm019Fire.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderWeb.h"
#include "battle/shell/enemy/em022/ShlEm022LandMine.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"
#include "battle/stage/TurnManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Strings.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/MsgUnitSync.h"
#include "net/multi/sync/RetainUnitsCtrl.h"
#include "support/BattleFixture.h"

#include <csignal>
#include <cstdlib>

namespace multi_peer
{
namespace
{
// Neither prefix is the beginning of the other, so Report can tell the two kinds of line apart
// with starts_with alone.
constexpr std::string_view Prefix = "peer: ";
constexpr std::string_view LoggedPrefix = "peer logged: ";

/// What this process has logged since its last report.
support::UnexpectedLog& Heard()
{
    // Built at the first call, so nothing logged before that call is heard.
    static support::UnexpectedLog heard;
    return heard;
}

// The type that a signal handler may write while the main program reads it. The handler does
// nothing else, since little else is allowed there.
volatile std::sig_atomic_t isStopAsked = 0;

void AskToStop(int)
{
    isStopAsked = 1;
}

std::string Env(const char* name)
{
    // getenv gives null for an unset variable, and a string must not be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The gimmicks that bosses keep beside the turn queue: the basilisk's barrier, mushrooms and bomber rocks.
std::string GimmickDigest()
{
    std::string digest;
    for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
    {
        if (const Ref<Em036> basilisk = enemy.As<Em036>())
            digest += engine::Format("barrier:{} ", basilisk->isBarrier);
    }
    for (const Ref<UnitBase>& object : GameMain::Instance()->Oms())
    {
        // Called before SPosition is read, as Digest does for the queued units.
        object->CalcFixedPosition();
        if (const Ref<Om0901> mushroom = object.As<Om0901>())
            digest += engine::Format("m{}:{:08x} ", static_cast<int>(mushroom->Mode()), object->SPosition.ToUint());
        else if (const Ref<Om0903> rock = object.As<Om0903>())
            digest += engine::Format("r{}:{:08x} ", rock->TurnCount, object->SPosition.ToUint());
    }
    return digest;
}

} // namespace

void CatchStop()
{
    struct sigaction action = {};
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    // Lets a blocking system call that the signal interrupts start again where the system supports
    // it, instead of failing in the middle of the peer's work.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

bool IsAskedToStop()
{
    return isStopAsked != 0;
}

void TellLogged()
{
    for (const std::string& logged : Heard().Take())
        std::cout << LoggedPrefix << logged << '\n';
    // Lines could otherwise stay in the buffer, as this is also called without a report to follow.
    std::cout.flush();
}

void Say(const std::string& line)
{
    // Logged lines go first, because Report returns at the first report line and would leave later
    // ones to the next call.
    TellLogged();
    std::cout << Prefix << line << std::endl;
}

std::string Digest()
{
    // Each unit gives "UID:HP:position:waiting", with the position as eight hex digits, followed
    // by what its own kind adds. The result is compared as a whole string, so a different order in
    // the queue also counts as a difference.
    std::string digest;
    for (const auto& node : TurnManager::Instance()->NodeList)
    {
        const auto& unit = node->Unit;
        unit->CalcFixedPosition();
        digest += engine::Format("{}:{}:{:08x}:{} ", unit->UID, unit->DamageCtrl->HP(), unit->SPosition.ToUint(),
                                 node->WaitingTime);
        // The gimmicks that the host sends at each turn change.
        if (const Ref<Em024> dragon = unit.As<Em024>())
            digest += engine::Format("barrier:{}:{} ", dragon->isBarrier, dragon->smashnum);
        // The skeleton lord's next summon and what it holds.
        if (const Ref<Em021> lord = unit.As<Em021>())
            digest += engine::Format("lord:{}:{}:{} ", lord->SummonNum, lord->IsGrabing,
                                     lord->TargetZako ? lord->TargetZako->UID : 0);
        // The crab's cycle, the bubbles that hold players, the barrage's signs and the poison pools.
        if (const auto crab = unit.As<Em008>())
        {
            // A bubble, target or prison without a unit is written as 0 throughout, so an empty
            // one still takes its place in the text.
            digest += engine::Format("crab:{}:{}:{}:{}:", static_cast<int>(crab->AttackType), crab->BubbleCount(),
                                     crab->PoisonPoolCount(), crab->TargetUnit() ? crab->TargetUnit()->UID : 0);
            if (crab->KaniMissileCtrl)
            {
                for (const auto& sign : crab->KaniMissileCtrl->Sign)
                    digest += engine::Format("{}@{:.1f},{:.1f} ", sign.Turn, sign.Position.x, sign.Position.z);
            }
            for (const auto& bubble : crab->BubbleList)
                digest += engine::Format("b{}:{:.1f},{:.1f} ", bubble->Prisoner ? bubble->Prisoner->UID : 0,
                                         bubble->Position.x, bubble->Position.z);
            for (int index = 0; index < crab->PoisonPoolCount(); ++index)
            {
                // The message and the shell of a pool are looked up by the same index, and either
                // may be missing: the turns then read -1 and the place 0,0.
                const Shared<MsgFirepool> pool = crab->poisonCtrl->getMessage(index).As<MsgFirepool>();
                const Ref<UnitBase> shell = crab->poisonCtrl->getUnit(index);
                digest += engine::Format("p{}@{:.1f},{:.1f} ", pool ? pool->RemainingTurn : -1,
                                         shell ? shell->Position.x : 0, shell ? shell->Position.z : 0);
            }
        }
        // The spider's place in its cycle, its anger, its bomb, its web and the fires lit on the ring.
        if (const Ref<Em019> spider = unit.As<Em019>())
        {
            int fires = 0;
            // One bit for each slot whose fire exists and is not dead. Fires in slots 0 and 2 give
            // 1 + 4 = 5, so the number tells which slots burn and not just how many.
            for (size_t slot = 0; slot < spider->FireShlList.size(); ++slot)
                fires |= spider->FireShlList[slot] && !spider->FireShlList[slot]->IsDead ? 1 << slot : 0;
            digest += engine::Format("spider:{}:{}:{}:{}:{}:{} ", spider->AttackCycleIndex, spider->AngerPoint,
                                     static_cast<int>(spider->AttackTypeReserve), spider->HaveBomb,
                                     spider->SpiderWebShl && !spider->SpiderWebShl->IsDead, fires);
        }
        // The dark dragon's prisons and whom they hold.
        if (const Ref<Em004> dragon = unit.As<Em004>())
        {
            for (const Ref<ShlDarkPrison>& prison : dragon->PrisonList)
                digest += engine::Format("prison{}:{:.1f},{:.1f} ", prison->Prisoner ? prison->Prisoner->UID : 0,
                                         prison->Position.x, prison->Position.z);
        }
        // The wyvern's phase and count of attacks in it.
        if (const Ref<Em003> wyvern = unit.As<Em003>())
            digest += engine::Format("wyvern:{}:{} ", wyvern->IsFlying, wyvern->AttackCount);
        // The helmet crab's place in its pattern, its minion steps and slots, and its daze.
        if (const Ref<Em046> crab = unit.As<Em046>())
        {
            digest += engine::Format("helmet:{}:{}:{}:{}:{}", static_cast<int>(crab->EmActionType), crab->PatternIndex,
                                     crab->CallMinionCount, crab->DownCount, crab->IsInDown);
            // An empty slot and a dead minion both write 0, so the later slots keep their places.
            // The closing space comes after the loop, because the slots continue the same
            // colon-separated group.
            for (const Ref<EnemyBase>& minion : crab->Minions)
                digest += engine::Format(":{}", minion && !minion->IsDead ? minion->UID : 0);
            digest += " ";
        }
        // A golem's limbs, countdown and mines are its own to keep.
        if (const auto golem = unit.As<Em022>())
        {
            digest += engine::Format("golem:{}:{}:{}:", golem->LimbRendererFlag, golem->ForceFinalModeTurn,
                                     golem->ShlLandMineList.size());
            for (const auto& mine : golem->ShlLandMineList)
                digest += engine::Format("{:.1f},{:.1f} ", mine->Position.x, mine->Position.z);
        }
    }
    return digest + GimmickDigest();
}

Ref<MultiManager> Open(const Role& role)
{
    // The address is split at every colon, so the host part must not contain one. A missing
    // variable makes at() throw.
    const auto address = engine::Split(Env("VANTORIN_PEER_MATCHING"), ':');
    const std::string keys = Env("VANTORIN_PEER_KEYS");
    const Ref<MultiManager> manager =
        MultiManager::Instance() ? MultiManager::Instance() : support::Spawn<MultiManager>();
    manager->MatchingAddress = address.at(0);
    manager->MatchingPort = std::stoi(address.at(1));
    // The keys are split at the first colon alone, so the second may contain colons itself:
    // "12:ab:c" gives 12 and "ab:c".
    manager->ConvertKey = static_cast<uint32_t>(std::stoul(keys.substr(0, keys.find(':'))));
    manager->AuthKey = keys.substr(keys.find(':') + 1);
    // Address and keys are set before this call and before the session is asked for, in the same
    // order as in the session tests' own manager.
    manager->InitManager(true);
    // A host opens a room that is found by its number. A guest with room 0 takes random matching,
    // and with any other number asks for that room.
    if (role.IsHost)
        manager->CreateSession(0, 0, 0, CREATE_TYPE::SESSION_SEARCH);
    else
        manager->JoinSession(0, 0, 0, role.Room,
                             role.Room == 0 ? CREATE_TYPE::RANDOM_MATCHING : CREATE_TYPE::SESSION_SEARCH);
    return manager;
}

Role ReadRole()
{
    // Called for its effect alone: it builds the log that hears this process from here on.
    Heard();
    // The fields stand in the order in which Start writes them. A plain host for two that plays
    // arrives as "host:0:2:1::0:0:0:0:0:::", so empty fields must survive the split or the later
    // ones would move up. The first four are required and throw when absent, while the others fall
    // back to the defaults of Role.
    const auto fields = engine::Split(Env("VANTORIN_PEER_ROLE"), ':');
    return {.IsHost = fields.at(0) == "host",
            .Room = static_cast<uint32_t>(std::stoul(fields.at(1))),
            .Members = std::stoi(fields.at(2)),
            .Plays = fields.at(3) == "1",
            .Fight = fields.size() > 4 ? fields[4] : "",
            .Turns = fields.size() > 5 ? std::stoi(fields[5]) : 0,
            .Idle = fields.size() > 6 && fields[6] == "1",
            .Stamp = fields.size() > 7 ? std::stoi(fields[7]) : 0,
            .Skill = fields.size() > 8 ? std::stoi(fields[8]) : 0,
            .IsLegendary = fields.size() > 9 && fields[9] == "1",
            .Lacks = fields.size() > 10 ? fields[10] : "",
            .Ending = fields.size() > 11 ? fields[11] : "",
            .Pacing = fields.size() > 12 ? fields[12] : ""};
}

std::unique_ptr<engine::ChildProcess> Start(const api::MatchingHostReply& matching, const Role& role)
{
    // The variables are set in this process for the next child to take over, and each call
    // overwrites the last one's. Calls must therefore follow one another and not run on several
    // threads.
    setenv("VANTORIN_PEER_MATCHING", engine::Format("{}:{}", matching.host, matching.port).c_str(), 1);
    setenv("VANTORIN_PEER_KEYS", engine::Format("{}:{}", matching.first, matching.value).c_str(), 1);
    // Adding a field means adding it at the same position in ReadRole. No text among them may
    // contain a colon, which would shift every field after it.
    setenv("VANTORIN_PEER_ROLE",
           engine::Format("{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}", role.IsHost ? "host" : "guest", role.Room,
                          role.Members, role.Plays ? 1 : 0, role.Fight, role.Turns, role.Idle ? 1 : 0, role.Stamp,
                          role.Skill, role.IsLegendary ? 1 : 0, role.Lacks, role.Ending, role.Pacing)
               .c_str(),
           1);
    // A peer runs its one test, whichever shard of a sweep the starting process runs.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    // The skill is looked at first, so a role with both a skill and a fight becomes a member of
    // the skill sweep. The tests are named DISABLED to keep them out of ordinary runs, hence the
    // extra flag below.
    const std::string test = role.Skill != 0      ? "SkillSweepPeer.DISABLED_Member"
                             : role.Fight.empty() ? "MultiPeer.DISABLED_Member"
                                                  : "MultiSweepPeer.DISABLED_Member";
    return engine::ChildProcess::Start(engine::ProgramFolder() / "game-tests",
                                       {"--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
}

std::string Report(engine::ChildProcess& peer, float timeoutSeconds)
{
    std::deque<std::string> ignored;
    return Report(peer, timeoutSeconds, ignored);
}

std::string Report(engine::ChildProcess& peer, float timeoutSeconds, std::deque<std::string>& otherOutput,
                   std::vector<std::string>* logged)
{
    constexpr size_t KeptLines = 30;
    // The time-out applies to each line and not to the whole wait, so a peer that keeps printing
    // other output can hold this call longer than timeoutSeconds.
    while (const auto line = peer.ReadLine(timeoutSeconds))
    {
        if (line->starts_with(Prefix))
            return line->substr(Prefix.size());
        if (logged && line->starts_with(LoggedPrefix))
            logged->push_back(line->substr(LoggedPrefix.size()));
        // A logged line is kept here too, so a failure's message shows it among the output around
        // it. The 31st line pushes out the oldest.
        otherOutput.push_back(*line);
        if (otherOutput.size() > KeptLines)
            otherOutput.pop_front();
    }
    // The same value as an empty report would give, so a peer should never say an empty line.
    return "";
}

class MultiPeer : public support::BattleFixture
{
protected:
    static Ref<MultiManager> Connect(const Role& role)
    {
        const Ref<MultiManager> manager = Open(role);
        // Waits for either outcome, so the caller has to ask IsError before it uses the session.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(Await([&] { return manager->IsConnect() || manager->IsError(); }));
        return manager;
    }
};

// A member of a session, played in a process of its own by the session tests; never run by itself.
TEST_F(MultiPeer, DISABLED_Member)
{
    const Role role = ReadRole();
    // This is the fixture's Start, which hides the function of the same name that launches peers.
    // Every member begins with the same enemies and the same seed, so the different flicks below
    // are what drives their battles apart.
    ASSERT_TRUE(Start(
        {.Stages = {{.Enemies = {{.At = {0.4f, 0}, .FirstWait = 3}, {.At = {3, 3}, .FirstWait = 4}}}}, .Seed = 5}));
    // Each member plays its turn its own way, so that only the host's record can make them agree.
    Flick(role.IsHost ? Vec2{0, 1} : Vec2{1, 0.4f});
    ASSERT_TRUE(Await([] { return IsAwaitingFlick(); }));

    const Ref<MultiManager> manager = Connect(role);
    if (manager->IsError())
    {
        Say(engine::Format("error {} {}", static_cast<int>(manager->GetError()), manager->GetErrorString()[0]));
        return;
    }
    // Said before the wait for members: the starting process needs the number to launch the
    // guests, and the host would otherwise wait for guests that nobody can send.
    if (role.IsHost)
        Say(engine::Format("room {}", manager->GetSessionId()));
    ASSERT_TRUE(Await([&] { return manager->getConnectUserCount() == role.Members; }));
    const auto own = manager->getUserInfo(manager->getUserId());
    Say(engine::Format("members {} myself {} host {}", manager->getConnectUserCount(), own && own->isMyself,
                       manager->IsHost()));

    // The first channel after the session's own has the same id on every device.
    TurnManager& turns = *TurnManager::Instance();
    // Host and guest both create it at this point. Another channel made earlier on one side would
    // give the two different ids, and the record would not arrive.
    turns.MsgUnitSync = New<MsgUnitSync>();
    if (role.IsHost)
    {
        // Switched on for this one call and off again right after it.
        GameMain::Instance()->IsMulti = true;
        turns.SendQueueSync();
        GameMain::Instance()->IsMulti = false;
        // For three units the session test expects 8 + 3 * 46 + 19 = 165 bytes.
        Say(engine::Format("sent {}", turns.MsgUnitSync->getSocketData().getSize()));
    }
    else
    {
        // Told before the host's record is applied, so that the starting test can see that the
        // guest's state differed until then.
        Say("before " + Digest());
        // Asked again until the record has come. After that the digest below must equal the
        // host's.
        ASSERT_TRUE(Await([&] { return turns.ReceiveQueueSync(); }));
    }
    Say("state " + Digest());

    if (!role.Plays)
    {
        // Until the guests have had it, and gone.
        if (role.IsHost)
            ASSERT_TRUE(Await([&] { return manager->getConnectUserCount() == 1; }));
        return;
    }
    if (role.IsHost)
    {
        ASSERT_TRUE(Await([&] { return manager->getConnectUserCount() == role.Members; }));
        manager->GameStart();
    }
    // Host and guests all wait here, although the host alone asked for the start.
    ASSERT_TRUE(Await([&] { return manager->mRno == MATCH_RNO::SESSION_PLAYING; }));
    Say("playing");
    // The session lasts until the members are too few; every departure is reported.
    while (!manager->IsError())
    {
        // An error also ends the wait, and the events are still read afterwards. The last
        // departure is thus reported before the loop ends and the error line follows it.
        ASSERT_TRUE(Await([&] { return manager->IsError() || manager->checkDisconnect(); }, 36000));
        std::vector<ConnectInfo> events;
        manager->getConnectList(events);
        // The count is taken when the line is written, so departures collected together can all
        // show the count after the last of them.
        for (const ConnectInfo& event : events)
            Say(engine::Format("left {} connected {}", event.userId, manager->getConnectUserCount()));
    }
    Say(engine::Format("error {} {}", static_cast<int>(manager->GetError()), manager->GetErrorString()[0]));
}
} // namespace multi_peer
