/*
 * Drives UnitManager and an action manager by hand and checks the order of the calls that they
 * make. Probe units and probe actions write each Init, Move and Final to the shared list Calls;
 * MoveLines::Step plays one frame and hands over what was written in it. Tests on units compare
 * that with the expected order or look at the units afterwards, while those on actions call the
 * manager's Move themselves and read Calls directly. The last test checks only how unit numbers
 * are made and read.
 */
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManagerBase.h"
#include "support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace move_line_test
{
using MOVE_LINE = UnitManager::MOVE_LINE;
using testing::ElementsAre;

// Shared by all probes and outliving each test, so the MoveLines constructor clears it before a
// test begins.
std::vector<std::string> Calls;

class Probe : public UnitBase
{
public:
    std::function<void()> OnMove;

    void Init() override
    {
        UnitBase::Init();
        Note("init");
    }
    void Move() override
    {
        UnitBase::Move();
        Note("move");
        // OnMove is emptied before it is called, so the step runs in one frame only, after its
        // unit's own move has been noted.
        if (const auto step = std::exchange(OnMove, nullptr))
        {
            step();
        }
    }
    void Final() override
    {
        UnitBase::Final();
        Note("final");
    }

private:
    void Note(const char* call) const { Calls.push_back(engine::Format("{} {}", UID, call)); }
};

class ProbeActBase : public ActionBaseOf<int>
{
public:
    void Init() override { Calls.push_back(engine::Format("init {}", *ActParam)); }
    void Move() override { Calls.push_back(engine::Format("move {}", *ActParam)); }
    void Final() override { Calls.push_back(engine::Format("final {}", *ActParam)); }
};

// The action that the tests request. It adds nothing to its base, but a request for ProbeActBase
// itself is refused, so a derived class is needed.
class ProbeAct : public ProbeActBase
{
};

class ProbeActManager : public ActionManagerBase<ProbeActBase, int>
{
};

class MoveLines : public testing::Test
{
protected:
    MoveLines()
    {
        support::Spawn<GameMain>();
        support::Spawn<UnitManager>()->Init();
        Calls.clear();
    }

    static Ref<Probe> Place(uint32_t uid, MOVE_LINE line)
    {
        const Ref<Probe> unit = support::Spawn<Probe>();
        // Set before the first Step, as the unit's Init writes this number to the log.
        unit->UID = uid;
        unit->ChangeMoveLine(line);
        return unit;
    }

    static std::vector<std::string> Step()
    {
        UnitManager::Instance()->Move();
        UnitManager::Instance()->MoveSecond();
        support::RunFrames();
        // Taken after the engine's own frame, so that calls made there are in the list too; the
        // exchange leaves Calls empty for the next Step.
        return std::exchange(Calls, {});
    }
};

TEST_F(MoveLines, StartANewUnitInTheSameFrameUnlessItsLineHasPassed)
{
    Place(1, MOVE_LINE::PLAYER)->OnMove = [] {
        Place(2, MOVE_LINE::ENEMY);
        Place(3, MOVE_LINE::PLAYER_SHELL);
        Place(4, MOVE_LINE::PLAYER);
    };
    // Unit 4 joins the line being walked and moves at once, before unit 3, whose line comes later.
    // The enemy line has already passed, so unit 2 waits for the next frame, where it goes first.
    EXPECT_THAT(Step(), ElementsAre("1 init", "1 move", "4 init", "4 move", "3 init", "3 move"));
    EXPECT_THAT(Step(), ElementsAre("2 init", "2 move", "1 move", "4 move", "3 move"));
}

TEST_F(MoveLines, FinaliseEveryUnitExactlyOnce)
{
    const Ref<Probe> killed = Place(1, MOVE_LINE::OM);
    const Ref<Probe> destroyed = Place(2, MOVE_LINE::OM);
    Step();
    killed->Kill();
    destroyed->GetNode()->Destroy();
    // A killed unit still moves in this frame before its Final. The order is left open here, and
    // further calls are allowed.
    EXPECT_THAT(Step(), testing::IsSupersetOf({"1 move", "1 final", "2 final"}));
    EXPECT_FALSE(killed);

    Place(3, MOVE_LINE::OM);
    UnitManager::Instance()->Final();
    // The exact list shows two things: unit 3 gets its Final though it never had an Init or a
    // Move, and units 1 and 2 are not finalised a second time.
    EXPECT_THAT(Step(), ElementsAre("3 final"));
}

TEST_F(MoveLines, ApplyOnlyTheLastRequestAndFindOnlyEnemiesInPlay)
{
    const Ref<Probe> enemy = Place(UIDGenerator::EnemyUID, MOVE_LINE::ENEMY);
    enemy->ChangeMoveLineReq(MOVE_LINE::ENEMY_DEAD);
    enemy->ChangeMoveLineReq(MOVE_LINE::ENEMY_IDLE);
    // A request does not change the line at once: the enemy is still found until the Step applies
    // the later one, ENEMY_IDLE.
    EXPECT_EQ(UnitManager::Instance()->GetUnit(enemy->UID), enemy);
    Step();
    EXPECT_EQ(enemy->MoveLine(), MOVE_LINE::ENEMY_IDLE);
    EXPECT_FALSE(UnitManager::Instance()->GetUnit(enemy->UID));
}

TEST_F(MoveLines, CountAUnitAsBusyForExactlyTheFrameThatItAskedFor)
{
    const Ref<Probe> unit = Place(1, MOVE_LINE::OM);
    // This unit stays busy throughout, yet the game ends up not busy below, so a busy unit in the
    // camera line does not count in these checks.
    Place(2, MOVE_LINE::CAMERA)->SetBusy(true);
    unit->InstantBusyReq = true;
    Step();
    EXPECT_TRUE(GameMain::Instance()->CheckGameBusy(true));
    // With the asking unit passed as the one to leave out, nothing else makes the game busy.
    EXPECT_FALSE(GameMain::Instance()->CheckGameBusy(true, false, unit));
    Step();
    EXPECT_FALSE(GameMain::Instance()->CheckGameBusy(true));
}

TEST_F(MoveLines, PullUnitsByTheirDistanceAndNeverPastTheCentre)
{
    const Ref<Probe> unit = Place(1, MOVE_LINE::OM);
    // The pull is 0.375 at a distance of 5 and a full 1 at 1.5. At 0.2 it is cut to 0.2, so that
    // the unit stops at the centre, and at 10 there is none.
    for (const auto& [from, to] : {std::pair{5.0f, 4.625f}, {1.5f, 0.5f}, {0.2f, 0.0f}, {10.0f, 10.0f}})
    {
        unit->Position = {from, 0, 0};
        unit->VacuumUnits({unit}, Vec3::Zero, 1, 10, 0, 2, false, false);
        EXPECT_NEAR(unit->Position.x, to, 1e-5f);
    }
}

class ActManager : public MoveLines
{
protected:
    ActManager()
    {
        Manager->Unit = support::Spawn<Probe>();
        Manager->ActionPool = New<ObjectPool<ProbeActBase>>();
    }

    // Spawned after the MoveLines constructor has set up GameMain and UnitManager, and before the
    // body above gives it its unit and pool.
    Ref<ProbeActManager> Manager = support::Spawn<ProbeActManager>();
};

TEST_F(ActManager, SwitchesToTheLatestRequestAndAlternatesTwoInstancesOfOneClass)
{
    Manager->SetAction<ProbeAct>(New<int>(1));
    // Replaces the request for 1 before any Move has taken it up, so action 1 never gets an Init.
    Manager->SetAction<ProbeAct>(New<int>(2));
    Manager->Move();
    const Shared<ProbeActBase> first = Manager->CurrentAction;
    Manager->SetAction<ProbeAct>(New<int>(3));
    Manager->Move();
    EXPECT_NE(Manager->CurrentAction, first);
    Manager->SetAction<ProbeAct>(New<int>(4));
    Manager->Move();
    // Action 4 runs in the object that served action 2, while action 3 had the other one.
    EXPECT_EQ(Manager->CurrentAction, first);
    Manager->SetAction<NUllAction>();
    Manager->Move();
    // With no action left, a second Move adds nothing: "final 4" is logged once.
    Manager->Move();
    EXPECT_THAT(Calls, ElementsAre("init 2", "move 2", "final 2", "init 3", "move 3", "final 3", "init 4", "move 4",
                                   "final 4"));
}

TEST_F(ActManager, KeepsThePendingRequestWhenALaterOneIsRefused)
{
    const support::ExpectedLog unknown("ActNobodyが存在しません。");
    const support::ExpectedLog foreign("の派生クラスではありません。");
    Manager->SetAction<ProbeAct>(New<int>(1));
    // Three requests that are refused: a name that does not exist, a class of another family, and
    // the manager's own base class. None of them may push out the pending action 1.
    Manager->SetAction("ActNobody", New<int>(2), nullptr);
    Manager->SetAction("ShlActDefault", New<int>(3), nullptr);
    Manager->SetAction<ProbeActBase>(New<int>(4));
    Manager->Move();
    EXPECT_THAT(Calls, ElementsAre("init 1", "move 1"));
}

TEST(UnitIds, CarryTheirKindAndWrapAfterAThousand)
{
    UIDGenerator shells(UIDGenerator::TYPE::SHELL);
    shells.UID = 999;
    // The kind stands in the ten thousands, 5 for a shell, and the counter below it wraps from 999
    // to 0, giving 50000 and not 51000.
    EXPECT_EQ(shells.generateUID(), 50999);
    EXPECT_EQ(shells.generateUID(), 50000);
    EXPECT_EQ(UIDGenerator::GetType(60999), UIDGenerator::TYPE::NPC);
    EXPECT_EQ(UIDGenerator::GetType(70000), UIDGenerator::TYPE::NONE);
}
} // namespace move_line_test

REFLECT(move_line_test::ProbeActBase, ActionBase);
REFLECT(move_line_test::ProbeAct, move_line_test::ProbeActBase);
