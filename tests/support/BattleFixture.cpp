/*
 * Runs whole battles inside a test process, without a quest server's answer: the plan of a test is
 * turned into the party and the quest reply that the battle scene starts from. Prepare starts the
 * shared systems and fills the battle context, Enter loads the scene and waits for the first
 * player turn, and the test then plays through pointer input and waits on conditions while frames
 * run. Waiting goes through Await, which taps dialogues away, stops at a new test failure and
 * describes the battle when it gives up. The profile on disk lives as long as the fixture.
 */
#include "support/BattleFixture.h"

#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "engine/ui/Ui.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/EnemyTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "support/Login.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/result/BattleResultMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/system/conversation/ConversationMenu.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/persist/SaveFile.h"

#include <fmt/ranges.h>
#include <unistd.h>

namespace support
{
namespace battle_fixture
{
// The predicate does the matching, because the tables spell the model differently (a field in some
// rows, a function in the enemy rows). The model's name is passed for the message alone, so that a
// misspelt one in a plan fails by name.
template <class Table, class Predicate>
int RowId(const Table& table, const std::string& model, Predicate isOfModel)
{
    const auto row = FirstRow(table, isOfModel);
    if (!row)
        throw std::runtime_error("No master row has the model " + model);
    return row->id;
}

// Turns metres on the ground into the whole hundredths that the reply carries, with the plan's y
// as the depth: (1.25, -0.5) becomes PosX 125 and PosZ -50. Rounding keeps a product that lands
// just below a whole number from losing a unit.
api::position Place(Vec2 at, int angle, int id)
{
    constexpr float UnitsPerMetre = 100;
    return {.AngleY = angle,
            .PosX = static_cast<int>(std::lround(at.x * UnitsPerMetre)),
            .PosZ = static_cast<int>(std::lround(at.y * UnitsPerMetre)),
            .position_id = id};
}

BattleContext::PartyMemberInfo MakeMember(const BattlePlan::Hero& hero, size_t slot)
{
    const auto character = New<UserDataCharacter>();
    // The id comes from the slot and not from the model, so a party may hold the same model twice.
    character->id = engine::Format("hero{}", slot);
    character->character_id = RowId(MasterDataSystem::Instance()->Character(), hero.Model,
                                    [&](const auto& row) { return row.model_id == hero.Model; });
    character->level = 1;
    character->hp.foundation = hero.Hp;
    character->atk.foundation = hero.Attack;
    character->magic.foundation = hero.Magic;
    character->defence.foundation = hero.Defence;
    // Positions count from 1 and follow the plan's order: the list's size before the push, plus
    // one. The abilities below are numbered in the same way.
    for (const int skill : hero.Skills)
        character->active_skills.push_back(
            {character->id, skill, static_cast<int>(character->active_skills.size()) + 1});
    for (const int ability : hero.Abilities)
        character->abilities.push_back({character->id, ability, static_cast<int>(character->abilities.size()) + 1});

    BattleContext::PartyMemberInfo member{.PlayerId = "tester", .PlayerName = "Tester", .Character = character};
    // A weapon of 0 in the plan means that the hero fights without one.
    if (hero.Weapon != 0)
    {
        const auto weapon = New<UserDataEquipment>();
        weapon->equipment_id = hero.Weapon;
        weapon->position = EQUIPMENT_POSITION::WEAPON;
        member.Equipments.push_back(weapon);
    }
    return member;
}

api::enemy_info MakeEnemy(const BattlePlan::Enemy& enemy, int positionId)
{
    // An id in the plan goes before the model, which is then not looked up at all but still passed
    // on in the reply.
    const int id = enemy.Id != 0 ? enemy.Id
                                 : RowId(MasterDataSystem::Instance()->Enemy(), enemy.Model,
                                         [&](const auto& row) { return row.model_id() == enemy.Model; });
    // The row gives the maximum, which a plan may exceed.
    MasterDataEnemyRow& row = const_cast<MasterDataEnemyRow&>(*MasterDataSystem::Instance()->EnemyData().GetData(id));
    // This writes into the shared master table, so another enemy with the same id meets the raised
    // maximum too. It is never lowered: with a maximum of 500, a plan's 800 raises it to 800, and
    // a plan's 200 leaves it at 500.
    row.hp = std::max(row.hp, enemy.Hp);
    // Enemies are turned by 180 degrees and heroes by 0, so the two sides look in opposite
    // directions.
    api::enemy_info info{.enemy = {.hp = enemy.Hp, .id = id, .model_id = enemy.Model},
                         .is_boss = enemy.IsBoss,
                         .position = Place(enemy.At, 180, positionId)};
    info.position.initial_wait_time = enemy.FirstWait;
    info.position.reset_wait_time = enemy.Wait;
    info.position.unit_appear_type = enemy.AppearType;
    return info;
}

api::stage_info MakeStage(const BattlePlan& plan, int index)
{
    const BattlePlan::Stage& stage = plan.Stages[index];
    api::stage_info info;
    info.quest_stage = {.bg_set_id = stage.Background,
                        .bgm_id = "bgm_battle",
                        .id = index + 1,
                        .stage_number = index + 1,
                        .battle_type = static_cast<int>(stage.Type)};
    // One count runs through heroes, enemies and objects, so no two units of a stage share a
    // position id. Two heroes, three enemies and an object get 1 and 2, 3 to 5, and 6. The heroes
    // come first and so have the same ids in each stage of a plan.
    int positionId = 0;
    for (const BattlePlan::Hero& hero : plan.Party)
    {
        info.character_list.push_back({Place(hero.At, 0, ++positionId)});
        // Uses the id just given out, so the first hero is "ch1".
        info.character_list.back().position.unit_type = engine::Format("ch{}", positionId);
    }
    for (const BattlePlan::Enemy& enemy : stage.Enemies)
        info.enemy_list.push_back(MakeEnemy(enemy, ++positionId));
    for (const BattlePlan::Object& object : stage.Objects)
    {
        const int id = RowId(MasterDataSystem::Instance()->Om(), object.Model,
                             [&](const auto& row) { return row.model_id == object.Model; });
        info.om_list.push_back(
            {.om = {.id = id, .model_id = object.Model}, .position = Place(object.At, 0, ++positionId)});
    }
    return info;
}

// Part of the text of a failed wait, so it has to work at any moment: a unit whose state machine
// is not ready yet is shown with an empty state name instead of being asked for one.
std::string DescribeUnit(const UnitBase& unit)
{
    const auto fsm = unit.GetComponent<SorvaneLibrary::Fsm>();
    return engine::Format("\n  {} in '{}' at {}", unit.GetNode()->Name,
                          fsm && fsm->IsReady() ? fsm->CurrentState().Name : "",
                          engine::ToJson(unit.GetNode()->Position()).Dump());
}

// Frames run between the press and the release, so that the game sees the finger down before it is
// lifted.
void Tap(Vec2 position)
{
    engine::Input::PressPointer(position);
    RunFrames();
    engine::Input::ReleasePointer(position);
    RunFrames();
}

/// Pages through a conversation or a message that holds the battle up.
void TapThroughTalk()
{
    // There is no battle HUD while the scene is still loading or already gone. Await calls this in
    // those times too, so the missing HUD has to be ruled out first.
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    if (hud && (CommonHudManager::Instance()->ConversationMenu()->IsBusy() || hud->IsTutorialMessageBusy() ||
                hud->IsBossMessageBusy()))
        Tap({540, 960});
}
} // namespace battle_fixture

// The folder carries the process id, so test processes running side by side do not share a
// profile.
BattleFixture::BattleFixture()
    : _profile(std::filesystem::temp_directory_path() / engine::Format("vantorin-battle-{}", getpid()))
{
    // A process that was stopped may have left its files behind, for a later one with the same id to find.
    std::filesystem::remove_all(_profile);
    std::filesystem::create_directories(_profile);
    // Has to come before anything reads or writes a save, and so stands here and not in
    // StartSystems.
    engine::SetProfileFolder(_profile);
}

// The folder is deleted last, after the scene and the saves held in memory have been let go.
BattleFixture::~BattleFixture()
{
    engine::Frame::Reset();
    SaveFileBase::ForgetAll();
    std::filesystem::remove_all(_profile);
}

// Brings the systems up in the order they depend on each other, running frames until each stage is
// done. A stage that does not finish throws, as nothing after it could work. The reset at the
// start lets one test prepare more than one battle.
void BattleFixture::StartSystems()
{
    engine::Frame::Reset();
    SaveFileBase::ForgetAll();
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false, .Tests = true});
    // The systems must outlive the change of scene that LoadBattle makes. The frames after it let
    // them start before their instances are used.
    engine::Instantiate(engine::Assets::Load<engine::Template>("startup/common_systems.prefab"))->KeepAcrossScenes();
    RunFrames(2);

    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    SignIn({_content.Url()});
    bundles->Initialize();
    if (!RunUntil([&] { return !bundles->IsPreparing(); }))
        throw std::runtime_error("The content's manifest did not load");
    // The master data is loaded once the manifest is there; the plan's models are looked up in it
    // later, so Fill cannot run before this is done.
    MasterDataSystem::Instance()->Load();
    if (!RunUntil([] { return MasterDataSystem::Instance()->IsReady(); }))
        throw std::runtime_error("The master data did not load: " + MasterDataSystem::Instance()->LoadError());

    const Ref<AudioSystem> audio = AudioSystem::Instance();
    // Sounds and icons are asked for together and share one wait.
    audio->LoadAndRegister(AudioSystem::BankSetPath, AudioSystem::SingleListPath);
    IconHolderSystem::Instance()->LoadBattleIcon();
    if (!RunUntil([&] { return !audio->IsLoading() && IconHolderSystem::Instance()->IsBattleIconLoaded(); }))
        throw std::runtime_error("The sounds and icons did not load");
    CommonHudManager::Instance()->Initialize();
}

// Returns the context before the battle scene is loaded, so a test can still change it and then
// call Enter. Start does both in one go.
Ref<BattleContext> BattleFixture::Prepare(const BattlePlan& plan)
{
    StartSystems();
    return Fill(plan);
}

Ref<BattleContext> BattleFixture::PrepareArena(const std::vector<BattlePlan::Hero>& party)
{
    const Ref<BattleContext> context = Prepare({.Party = party, .Stages = {{.Enemies = {}, .Type = BATTLE_TYPE::PVP}}});
    context->QuestCategory = QUEST_CATEGORY::PVP;
    // The opposing side is the party itself, so the stage needs no enemies of its own.
    context->NpcPartyMember = context->PartyMember;
    return context;
}

Ref<BattleContext> BattleFixture::Fill(const BattlePlan& plan)
{
    // Seeded before anything is built, so the same plan draws the same random numbers in each run.
    engine::Random::SetSeed(plan.Seed);

    const Ref<BattleContext> context = BattleContext::ButtonInstance();
    // The context is a shared instance and may still hold the party of an earlier battle. Clearing
    // it also makes the slots count from 0 again.
    context->PartyMember.clear();
    for (const BattlePlan::Hero& hero : plan.Party)
        context->PartyMember.push_back(battle_fixture::MakeMember(hero, context->PartyMember.size()));

    const auto reply = New<api::QuestStartReply>();
    for (int i = 0; i < std::ssize(plan.Stages); ++i)
        reply->stage_infos.push_back(battle_fixture::MakeStage(plan, i));
    // Stands in for a finished request: the packet is given its reply and marked as successful
    // without being sent.
    context->PacketQuestStart = PacketSystem::Instance()->CreatePacket<PacketObjectQuestStart>();
    context->PacketQuestStart->ReceiveData = reply;
    context->PacketQuestStart->IsSuccess = true;
    return context;
}

// Needs the context that Fill has set up. No frames run here, so the battle is there only after
// the caller has run some.
void BattleFixture::LoadBattle()
{
    BattleContext::Instance()->InitUserData();
    engine::Scenes::Load("battle");
}

BattleFixture::Outcome BattleFixture::Enter()
{
    LoadBattle();
    return AwaitPlayerTurn();
}

BattleFixture::Outcome BattleFixture::Start(const BattlePlan& plan)
{
    Prepare(plan);
    return Enter();
}

BattleFixture::Outcome BattleFixture::Await(const std::function<bool()>& condition, int maxFrames)
{
    // An error that repeats in every frame would bury its first report.
    const bool hadFailed = HasFailure();
    // Ends the wait on the condition or on a failure that is new since the wait began. A test that
    // had failed before can therefore still wait for its condition.
    const auto isOver = [&] {
        battle_fixture::TapThroughTalk();
        return condition() || HasFailure() != hadFailed;
    };
    // The failure is checked again because the condition may come true in the very frame that
    // reported an error, and that must not count as success.
    if (RunUntil(isOver, maxFrames) && HasFailure() == hadFailed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Describe();
}

bool BattleFixture::IsAwaitingFlick()
{
    // Asked from the first frame of loading on, when neither instance need exist, so both are
    // checked before their members are read.
    const Ref<GameMain> game = GameMain::Instance();
    return game && StageCtrl::Instance() && StageCtrl::Instance()->IsBattle && game->IsPlayerTurn &&
           game->HasFlag(GameMain::PLAYER_STANDBY);
}

BattleFixture::Outcome BattleFixture::AwaitPlayerTurn()
{
    return Await(IsAwaitingFlick);
}

bool BattleFixture::PassHeroTurn()
{
    // Without a GameMain the hero is null, and the check below returns before the instance is
    // used. False means that the turn could not be passed at this moment and nothing was changed;
    // a caller may run frames and try again.
    const Ref<PlayerBase> hero = GameMain::Instance() ? GameMain::Instance()->ActivePlayer() : nullptr;
    if (!hero || !IsAwaitingFlick() || GameMain::Instance()->IsGameBusy())
        return false;
    StageCtrl::Instance()->ChangeTurnByTime(1, hero);
    return true;
}

BattleFixture::Outcome BattleFixture::AwaitLeaving()
{
    BattleRootManager::Instance()->NextScene = "after_battle";
    // The units are noted before the battle is left, because afterwards there are no lines to find
    // them in.
    std::vector<Ref<UnitBase>> units;
    for (const MoveLine& line : UnitManager::Instance()->MoveLines)
        units.insert(units.end(), line.UnitList.begin(), line.UnitList.end());
    // The results menu would hold the battle open, so it is told to skip at each check for as long
    // as it is there. The battle counts as left once its root manager is gone.
    const auto hasLeft = [] {
        if (const Ref<BattleResultMenu> results = BattleResultMenu::Instance())
            results->AutoSkip();
        return !BattleRootManager::Instance();
    };
    if (Outcome left = Await(hasLeft); !left)
        return left;
    // A Ref tests false once its object is destroyed, so one that still tests true is a unit that
    // the change of scene left alive.
    for (const Ref<UnitBase>& unit : units)
    {
        if (unit)
            return testing::AssertionFailure() << unit->GetNode()->Name << " outlives its battle.";
    }
    if (VfxSystem::Instance()->VfxCount() != 0)
        return testing::AssertionFailure() << "An effect outlives its battle.";
    return testing::AssertionSuccess();
}

BattleFixture::Outcome BattleFixture::AwaitTurnChange()
{
    // A missing stage counts as well, so the wait also ends when the turn finished the battle and
    // the scene has gone.
    return Await([] { return !StageCtrl::Instance() || !StageCtrl::Instance()->IsBattle; });
}

// The direction is normalized, so its length has no effect; the speed alone sets how far the
// finger goes. At 60 pixels a frame, a flick along (1, 0) moves from (540, 900) to (840, 900) in
// five steps, with frames run after each so that the game sees a movement and not a jump.
void BattleFixture::Flick(Vec2 direction, float pixelsPerFrame)
{
    constexpr int SweepFrames = 5;
    Vec2 finger{540, 900};
    engine::Input::PressPointer(finger);
    RunFrames();
    for (int i = 0; i < SweepFrames; ++i)
    {
        finger += direction.Normalized() * pixelsPerFrame;
        engine::Input::MovePointer(finger);
        RunFrames();
    }
    engine::Input::ReleasePointer(finger);
    RunFrames();
}

BattleFixture::Outcome BattleFixture::PlayTurn(Vec2 direction)
{
    // A flick outside the player's turn would not start a move, so a failed wait is handed back
    // before any input is made.
    if (Outcome ready = AwaitPlayerTurn(); !ready)
        return ready;
    Flick(direction);
    return AwaitTurnChange();
}

BattleFixture::Outcome BattleFixture::ChooseFirstSkill()
{
    // The mana is filled first, and the frames after it give the button time to follow before it
    // is pressed.
    Hero()->Mana = FullMana;
    RunFrames(30);
    if (!Press("Skill0"))
        return testing::AssertionFailure() << "no skill button";
    RunFrames(20);
    return testing::AssertionSuccess();
}

Ref<PlayerBase> BattleFixture::Hero(int slot)
{
    return GameMain::Instance()->Players.at(slot);
}

Ref<EnemyBase> BattleFixture::Enemy(int index)
{
    return GameMain::Instance()->Enemies().at(index).As<EnemyBase>();
}

void BattleFixture::Photo(const std::string& name)
{
    constexpr float Scale = 0.4f;
    // Without SHOTS in the environment nothing is drawn, so ordinary runs do not open a window for
    // photos.
    const char* folder = std::getenv("SHOTS");
    if (!folder)
        return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Picture(Scale).SavePng(std::filesystem::path(folder) / (name + ".png")));
}

// Gives the share of nearly white pixels, from 0 to 1, in a square around a point given in
// viewport coordinates.
float BattleFixture::WhiteRound(Vec2 point)
{
    const engine::Bitmap picture = Picture(0.5f);
    const int middleX = static_cast<int>(point.x * static_cast<float>(picture.Width));
    // Viewport heights grow upwards and picture rows downwards, hence the flip: 0.25 in a picture
    // 800 high is row 600.
    const int middleY = static_cast<int>((1 - point.y) * static_cast<float>(picture.Height));
    // A picture 400 wide gives a reach of 5, a square of 11 by 11 pixels. At an edge the square is
    // cut off and the share is taken of what remains; a point far outside leaves no pixels and
    // gives 0.
    const int reach = std::max(1, picture.Width / 80);
    int white = 0;
    int all = 0;
    for (int y = std::max(0, middleY - reach); y <= std::min(picture.Height - 1, middleY + reach); ++y)
    {
        for (int x = std::max(0, middleX - reach); x <= std::min(picture.Width - 1, middleX + reach); ++x, ++all)
        {
            const uint8_t* pixel = picture.At(x, y);
            white += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
        }
    }
    return all > 0 ? static_cast<float>(white) / all : 0.0f;
}

// Mirrors the offset across the joint's own x axis and returns both points in the viewport
// coordinates that WhiteRound takes, the given side first. Without the joint the test fails and
// the list is empty, so check its size before using an index.
std::vector<Vec2> BattleFixture::BothSides(const std::string& joint, Vec3 right)
{
    std::vector<Vec2> seen;
    const Ref<engine::Node> node = Enemy()->FindTransform(joint);
    EXPECT_TRUE(node) << "the enemy has no joint " << joint;
    for (const float side : {1.0f, -1.0f})
    {
        if (node)
        {
            const Vec3 point =
                engine::Camera::Main()->WorldToViewportPoint(node->TransformPoint({right.x * side, right.y, right.z}));
            seen.push_back({point.x, point.y});
        }
    }
    return seen;
}

engine::Bitmap BattleFixture::Picture(float scale)
{
    // The window is opened at the first picture and kept for the rest of the run. The engine draws in one window at
    // a time: a test that opened its own window took the drawing over, and closing it left this one with neither its
    // context nor its device resources, so that it would hand back pictures in which nothing changes. It is opened
    // afresh then. The last one stays open to the end of the run.
    static engine::Window* window = nullptr;
    if (window && engine::Window::Current() != window)
    {
        delete window;
        window = nullptr;
    }
    if (!window)
    {
        std::string error;
        // The static pointer takes over the window from its owner, so nothing closes it at exit;
        // the branch above is the one place that deletes it.
        window = engine::Window::Open({.Offscreen = true}, error).release();
        if (!window)
            throw std::runtime_error("no window to draw in: " + error);
    }
    return window->Capture(scale);
}

// Can be called at any time, also with no battle running, since Await uses it for whatever wait
// has failed.
std::string BattleFixture::Describe()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!game)
        return "No battle is running.";
    std::string text = engine::Format("The battle is in phase {}:", static_cast<int>(game->Rno));
    for (const MoveLine& line : UnitManager::Instance()->MoveLines)
    {
        for (const Ref<UnitBase>& unit : line.UnitList)
        {
            // Lists the units that have a state machine, as their states are what shows where a
            // battle is stuck.
            if (unit && unit->GetComponent<SorvaneLibrary::Fsm>())
                text += battle_fixture::DescribeUnit(*unit) + (unit->Busy() ? ", busy" : "");
        }
    }
    return text + engine::Format("\n  On the screen: {}", fmt::join(engine::Ui::VisibleTexts(), " | "));
}
} // namespace support
