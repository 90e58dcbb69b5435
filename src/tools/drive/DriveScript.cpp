#include "tools/drive/DriveScript.h"

#include "app/GameDateTimeSystem.h"
#include "app/LocalServer.h"
#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/Engine.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Ui.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/AccountRecords.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/BattleMessages.h"
#include "net/multi/sync/MsgUnitSync.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/demo/HomeDemoManager.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

#include <csignal>
#include <lua.hpp>

namespace drive
{

using engine::Input;
using engine::Vec2;

namespace drive_script
{

constexpr float DefaultShotScale = 0.5f;
/// The server's clock stands still where it is set, so it is moved on this often.
constexpr float ClockUpdateSeconds = 5.0f;
constexpr int PostTimeoutSeconds = 10;
/// Set by SIGTERM, such as a time limit sends: the script ends at its next frame and says where it stood.
volatile std::sig_atomic_t stopRequested = 0;

/// The name of the node of each framed window that the interface's layouts build.
constexpr std::string_view WindowName = "Window";

Vec2 FlipVertically(Vec2 point)
{
    return {point.x, engine::Screen::Height - point.y};
}

int AddTraceback(lua_State* lua)
{
    luaL_traceback(lua, lua, luaL_tolstring(lua, 1, nullptr), 1);
    return 1;
}

// What a script compares of the player: their purse, rank, progress, items, growth and the levels of their party.
std::string Summary(const UserDataUser& user)
{
    const UserDataPlayer& player = *user.player;
    engine::Json items = engine::Json::Array();
    for (const UserDataItem& item : user.items)
        items.Append(engine::Json::Array({item.material_type, item.material_id, item.count}));
    engine::Json party = engine::Json::Array();
    for (const auto& character : user.GetPartyCharacters())
        party.Append(character ? character->level : 0);
    // The cells opened on every character's boards, and what the other growth menus have raised.
    long spheres = 0;
    int64_t heroPoints = 0, bravePoints = 0, luck = 0, awakened = 0;
    for (const auto& character : user.characters)
    {
        spheres +=
            std::ranges::count(character->spheres, true) + std::ranges::count(character->limitbreak_spheres, true);
        heroPoints += character->hero_point;
        bravePoints += character->duplicate_point_current;
        luck += character->luck;
        awakened += character->is_break ? 1 : 0;
    }
    return engine::Json()
        .Set("gold", player.gold)
        .Set("exp", player.total_exp)
        .Set("coin", player.TotalCoin())
        .Set("quest_clears", player.total_quest_clear_count)
        .Set("items", std::move(items))
        .Set("party_levels", std::move(party))
        .Set("characters", static_cast<int64_t>(user.characters.size()))
        .Set("spheres", static_cast<int64_t>(spheres))
        .Set("evolutions", player.total_evolve_count)
        .Set("hero_points", heroPoints)
        .Set("brave_points", bravePoints)
        .Set("luck", luck)
        .Set("awakened", awakened)
        .Set("stamina", player.dungeon_stamina)
        .Set("challenges", player.total_quest_challenge_count)
        .Dump();
}

/// The state of a unit's or the stage's flow, if it has one.
std::string StateOf(const engine::Component& owner)
{
    const auto fsm = owner.GetComponent<SorvaneLibrary::Fsm>();
    return fsm && fsm->IsReady() ? fsm->CurrentState().Name : "";
}

} // namespace drive_script

DriveScript::DriveScript(const GameSession::Options& options)
    : _Listener([this](engine::Log::Level level, const std::string& line) {
          if (level == engine::Log::Level::Warning)
              _Warnings.push_back(line);
          else if (level == engine::Log::Level::Error)
              _Errors.push_back(line);
      }),
      _Options(options), _Session(options), _Lua(luaL_newstate())
{
    luaL_openlibs(_Lua);
    DeclareFunctions();
}

DriveScript::~DriveScript()
{
    lua_close(_Lua);
}

/// Lua errors jump over destructors, so a failure becomes one only after the C++ frames are gone.
template <int (DriveScript::*Method)()>
int DriveScript::Call(lua_State* lua)
{
    try
    {
        return (static_cast<DriveScript*>(lua_touserdata(lua, lua_upvalueindex(1)))->*Method)();
    }
    catch (const std::exception& error)
    {
        lua_pushstring(lua, error.what());
    }
    return lua_error(lua);
}

void DriveScript::DeclareFunctions()
{
    using Self = DriveScript;
    const luaL_Reg functions[] = {{"frames", Call<&Self::Frames>},
                                  {"now", Call<&Self::Now>},
                                  {"scene", Call<&Self::Scene>},
                                  {"tap", Call<&Self::Tap>},
                                  {"drag", Call<&Self::Drag>},
                                  {"touch_down", Call<&Self::TouchDown>},
                                  {"touch_move", Call<&Self::TouchMove>},
                                  {"touch_up", Call<&Self::TouchUp>},
                                  {"back", Call<&Self::Back>},
                                  {"debug_key", Call<&Self::DebugKey>},
                                  {"key", Call<&Self::KeyStroke>},
                                  {"enter", Call<&Self::Enter>},
                                  {"erase", Call<&Self::Erase>},
                                  {"texts", Call<&Self::Texts>},
                                  {"buttons", Call<&Self::Buttons>},
                                  {"boxes", Call<&Self::Boxes>},
                                  {"shot", Call<&Self::Shot>},
                                  {"warnings", Call<&Self::Warnings>},
                                  {"forgive_errors", Call<&Self::ForgiveErrors>},
                                  {"has_quit", Call<&Self::HasQuit>},
                                  {"battle", Call<&Self::Battle>},
                                  {"load_scene", Call<&Self::LoadScene>},
                                  {"pass_time", Call<&Self::PassTime>},
                                  {"post", Call<&Self::Post>},
                                  {"restart", Call<&Self::Restart>},
                                  {"kill_server", Call<&Self::KillServer>},
                                  {"restart_server", Call<&Self::RestartServer>},
                                  {"user", Call<&Self::User>},
                                  {"volumes", Call<&Self::Volumes>},
                                  {"playing", Call<&Self::Playing>},
                                  {"opened_url", Call<&Self::OpenedUrl>},
                                  {"present_draw", Call<&Self::PresentDraw>},
                                  {"present_smith", Call<&Self::PresentSmith>},
                                  {"faulty_link", Call<&Self::StartFaultyLink>},
                                  {"fault", Call<&Self::ArmFaults>},
                                  {"seen", Call<&Self::SeenRequests>},
                                  {"pending", Call<&Self::PendingFaults>},
                                  {"link_paths", Call<&Self::LinkPaths>},
                                  {"scatter", Call<&Self::ScatterFaults>},
                                  {"link_log", Call<&Self::LinkLog>},
                                  {"stored", Call<&Self::Stored>},
                                  {"spoil", Call<&Self::Spoil>},
                                  {"profile_file", Call<&Self::ProfileFile>},
                                  {"write_profile_file", Call<&Self::WriteProfileFile>},
                                  {nullptr, nullptr}};
    lua_pushglobaltable(_Lua);
    lua_pushlightuserdata(_Lua, this);
    luaL_setfuncs(_Lua, functions, 1);
    lua_pop(_Lua, 1);
}

int DriveScript::Run(const std::filesystem::path& script, const std::vector<std::string>& arguments)
{
    SendClockToServer();
    const std::string folder = std::filesystem::absolute(script).parent_path();
    lua_getglobal(_Lua, "package");
    // A script in a folder of journeys shares the library of the folder above it, wherever it is started from.
    lua_pushstring(_Lua,
                   engine::Format("{0}/?.lua;{0}/lib/?.lua;{0}/../lib/?.lua;tests/journeys/lib/?.lua", folder).c_str());
    lua_setfield(_Lua, -2, "path");

    lua_pushcfunction(_Lua, drive_script::AddTraceback);
    const int handler = lua_gettop(_Lua);
    if (luaL_loadfile(_Lua, script.c_str()) != LUA_OK)
        throw std::runtime_error(lua_tostring(_Lua, -1));
    luaL_checkstack(_Lua, static_cast<int>(arguments.size()), nullptr);
    for (const std::string& argument : arguments)
        lua_pushstring(_Lua, argument.c_str());
    if (lua_pcall(_Lua, static_cast<int>(arguments.size()), 0, handler) != LUA_OK)
        throw std::runtime_error(lua_tostring(_Lua, -1));
    return _ForgivenErrors;
}

int DriveScript::Frames()
{
    RunFrames(engine::ToInt(NumberAt(1)));
    return 0;
}

int DriveScript::Now()
{
    lua_pushnumber(_Lua, _Elapsed);
    return 1;
}

int DriveScript::Scene()
{
    lua_pushstring(_Lua, engine::Scenes::CurrentName().c_str());
    return 1;
}

int DriveScript::Tap()
{
    TouchDown();
    return TouchUp();
}

int DriveScript::Drag()
{
    const Vec2 from = PointAt(1);
    const Vec2 to = PointAt(3);
    const int frames = std::max(1, engine::ToInt(NumberAt(5)));
    TouchDown();
    for (int frame = 1; frame < frames; ++frame)
    {
        Input::MovePointer(engine::Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        RunFrames(1);
    }
    Input::ReleasePointer(to);
    RunFrames(1);
    return 0;
}

int DriveScript::TouchDown()
{
    Input::PressPointer(PointAt(1));
    RunFrames(1);
    return 0;
}

int DriveScript::TouchMove()
{
    Input::MovePointer(PointAt(1));
    RunFrames(1);
    return 0;
}

int DriveScript::TouchUp()
{
    // The second frame is the first in which no finger is reported.
    Input::ReleasePointer(PointAt(1));
    RunFrames(2);
    return 0;
}

int DriveScript::Back()
{
    Input::ReleaseBackKey();
    RunFrames(1);
    return 0;
}

int DriveScript::DebugKey()
{
    Input::ReleaseDebugKey();
    RunFrames(1);
    return 0;
}

// Presses and releases a keyboard key given by its desktop name, such as "Q", "Keypad 1" or "Space".
int DriveScript::KeyStroke()
{
    const std::string name = TextAt(1);
    const std::optional<engine::Key> key = engine::FindKey(name);
    if (!key)
        throw std::runtime_error("no key is named \"" + name + "\"");
    Input::PressKey(*key);
    RunFrames(1);
    Input::ReleaseKey(*key);
    RunFrames(1);
    return 0;
}

int DriveScript::Enter()
{
    if (!Input::IsTextInputActive())
        throw std::runtime_error("no text field has the keyboard; tap one first");
    Input::PendingText().Typed += TextAt(1);
    RunFrames(1);
    // enter(text, false) leaves the field in edit, as a player who has not yet pressed Return.
    if (lua_isboolean(_Lua, 2) && !lua_toboolean(_Lua, 2))
        return 0;
    Input::PendingText().Submitted = true;
    RunFrames(1);
    return 0;
}

// Takes back that many characters of the focused text field, as the keyboard's delete key does.
int DriveScript::Erase()
{
    if (!Input::IsTextInputActive())
        throw std::runtime_error("no text field has the keyboard; tap one first");
    Input::PendingText().Backspaces += static_cast<int>(luaL_checkinteger(_Lua, 1));
    RunFrames(1);
    return 0;
}

std::string DriveScript::DescribeScreen()
{
    std::string text = "scene: " + engine::Scenes::CurrentName() + "\ntexts: ";
    const char* separator = "";
    for (const std::string& shown : engine::Ui::VisibleTexts())
        text += std::exchange(separator, " | ") + shown;
    if (const std::string battle = BattleState(); !battle.empty())
        text += "\nbattle: " + battle;
    return text;
}

void DriveScript::StopOnSignal()
{
    struct sigaction action = {};
    action.sa_handler = [](int) { drive_script::stopRequested = 1; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

int DriveScript::Texts()
{
    return PushList(engine::Ui::VisibleTexts());
}

void DriveScript::PushBox(engine::Vec2 min, engine::Vec2 max)
{
    // Flipped, the upper corner becomes the top left.
    const Vec2 topLeft = drive_script::FlipVertically({min.x, max.y});
    const Vec2 bottomRight = drive_script::FlipVertically({max.x, min.y});
    const std::pair<const char*, float> corners[] = {
        {"left", topLeft.x}, {"top", topLeft.y}, {"right", bottomRight.x}, {"bottom", bottomRight.y}};
    for (const auto& [key, value] : corners)
    {
        lua_pushnumber(_Lua, value);
        lua_setfield(_Lua, -2, key);
    }
}

int DriveScript::Buttons()
{
    lua_newtable(_Lua);
    lua_Integer count = 0;
    for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
    {
        const Vec2 point = drive_script::FlipVertically(button.Position);
        lua_newtable(_Lua);
        lua_pushstring(_Lua, button.Name.c_str());
        lua_setfield(_Lua, -2, "name");
        lua_pushstring(_Lua, button.Text.c_str());
        lua_setfield(_Lua, -2, "text");
        lua_pushnumber(_Lua, point.x);
        lua_setfield(_Lua, -2, "x");
        lua_pushnumber(_Lua, point.y);
        lua_setfield(_Lua, -2, "y");
        PushBox(button.Min, button.Max);
        // The framed window that the button stands in, if it stands in one.
        Ref<engine::Node> window = button.Control ? button.Control->Parent() : nullptr;
        while (window && window->Name != drive_script::WindowName)
            window = window->Parent();
        const engine::Ui::ShownBox frame = window ? engine::Ui::VisibleBoxOf(*window) : engine::Ui::ShownBox{};
        if (frame.Max.x > frame.Min.x && frame.Max.y > frame.Min.y)
        {
            lua_newtable(_Lua);
            PushBox(frame.Min, frame.Max);
            lua_setfield(_Lua, -2, "window");
        }
        lua_rawseti(_Lua, -2, ++count);
    }
    return 1;
}

int DriveScript::Boxes()
{
    lua_newtable(_Lua);
    lua_Integer count = 0;
    for (const engine::Ui::ShownBox& box : engine::Ui::VisibleBoxes(TextAt(1)))
    {
        lua_newtable(_Lua);
        PushBox(box.Min, box.Max);
        lua_pushinteger(_Lua, static_cast<lua_Integer>(box.Depth));
        lua_setfield(_Lua, -2, "depth");
        lua_pushnumber(_Lua, box.WordsLeft);
        lua_setfield(_Lua, -2, "words_left");
        lua_pushnumber(_Lua, box.WordsRight);
        lua_setfield(_Lua, -2, "words_right");
        lua_pushboolean(_Lua, box.IsCovered);
        lua_setfield(_Lua, -2, "covered");
        lua_rawseti(_Lua, -2, ++count);
    }
    return 1;
}

int DriveScript::Shot()
{
    std::string error;
    if (!_Window)
        _Window = engine::Window::Open({.Title = "Vantorin", .Offscreen = true}, error);
    if (!_Window)
        throw std::runtime_error(error);

    const std::filesystem::path path = std::filesystem::absolute(TextAt(1));
    std::filesystem::create_directories(path.parent_path());
    if (!_Window->Capture(lua_isnoneornil(_Lua, 2) ? drive_script::DefaultShotScale : NumberAt(2)).SavePng(path))
        throw std::runtime_error("cannot write " + path.string());
    return 0;
}

int DriveScript::Warnings()
{
    return PushList(_Warnings);
}

int DriveScript::ForgiveErrors()
{
    std::vector<std::string> pieces;
    for (int index = 1; index <= lua_gettop(_Lua); ++index)
        pieces.push_back(TextAt(index));
    _ForgivenErrors += static_cast<int>(std::erase_if(_Errors, [&pieces](const std::string& line) {
        return std::ranges::any_of(pieces,
                                   [&line](const std::string& piece) { return line.find(piece) != std::string::npos; });
    }));
    return PushList(_Errors);
}

int DriveScript::HasQuit()
{
    lua_pushboolean(_Lua, engine::Application::IsQuitRequested);
    return 1;
}

// What a battle that seems to stand still waits for: the stage's state, whose turn it is, and the busy units.
int DriveScript::Battle()
{
    const std::string text = BattleState();
    if (text.empty())
        lua_pushnil(_Lua);
    else
        lua_pushstring(_Lua, text.c_str());
    return 1;
}

std::string DriveScript::BattleState()
{
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    const Ref<GameMain> game = GameMain::Instance();
    const Ref<TurnManager> turns = TurnManager::Instance();
    if (!stage || !game || !turns || !stage->Fsm || !stage->Fsm->IsReady())
        return "";
    const Ref<CharacterBase> head = turns->HeadUnit();
    std::string text =
        engine::Format("stage in '{}', turn {}, {}'s turn in '{}', auto {}", stage->Fsm->CurrentState().Name,
                       turns->CurrentTurn, head ? head->GetNode()->Name : "nobody",
                       head ? drive_script::StateOf(*head) : "", game->AutoPlay ? "on" : "off");
    // In a shared battle, where the turn change's handshake stands and what each of its channels holds.
    if (game->IsMulti)
    {
        const auto held = [](const auto& channel) { return channel ? channel->getReceiveDataNum() : -1; };
        const Ref<MultiManager> multi = MultiManager::Instance();
        text += engine::Format(", turn change step {} (queue records {}, confirmations {}, reports {}, {} confirmed), "
                               "{}, {} connected",
                               static_cast<int>(turns->Rno), held(turns->MsgUnitSync), held(turns->MsgTurnSync),
                               held(turns->MsgTurnEndSync), turns->TrunEndRecievedList.size(),
                               game->IsMaster ? "host" : "guest", multi ? multi->getConnectUserCount() : 0);
    }
    for (const MoveLine& line : UnitManager::Instance()->MoveLines)
    {
        for (const Ref<UnitBase>& unit : line.UnitList)
        {
            if (unit && unit->Busy())
                text += engine::Format(", {} busy in '{}'", unit->GetNode()->Name, drive_script::StateOf(*unit));
        }
    }
    // Last, the enemies on the field, whether or not they act now.
    text += "; enemies";
    for (const Ref<UnitBase>& enemy : game->Enemies())
    {
        if (enemy)
            text += " " + enemy->GetNode()->Name;
    }
    return text;
}

int DriveScript::LoadScene()
{
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false, .Tests = true});
    engine::Scenes::Load(TextAt(1));
    RunFrames(1);
    return 0;
}

int DriveScript::PassTime()
{
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(NumberAt(1)));
    SendClockToServer();
    return 0;
}

int DriveScript::Post()
{
    lua_pushstring(_Lua, PostToServer(TextAt(1), TextAt(2)).c_str());
    return 1;
}

int DriveScript::Restart()
{
    // restart{ debug = true } starts the game again as --debug would; a plain restart keeps what it had.
    // restart{ device = 'name' } starts it as another device with a profile of its own, against the same server's
    // data; the device 'main' is the first.
    _ToldUser.clear();
    if (lua_istable(_Lua, 1))
    {
        lua_getfield(_Lua, 1, "debug");
        if (!lua_isnil(_Lua, -1))
            _Options.Debug = lua_toboolean(_Lua, -1) != 0;
        lua_pop(_Lua, 1);
        lua_getfield(_Lua, 1, "device");
        if (lua_isstring(_Lua, -1))
            UseDevice(lua_tostring(_Lua, -1));
        lua_pop(_Lua, 1);
    }
    StartSession();
    return 0;
}

void DriveScript::UseDevice(const std::string& name)
{
    namespace fs = std::filesystem;
    if (_MainProfile.empty())
        _MainProfile = engine::ProfileFolder();
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
        throw std::runtime_error("not a device name: " + name);
    _Options.ServerFolder = (_MainProfile / "server").string();
    _Options.Profile = (name == "main" ? _MainProfile : _MainProfile / "devices" / name).string();
    fs::create_directories(_Options.Profile);
}

void DriveScript::StartSession()
{
    _Session.reset();
    _Session.emplace(_Options);
    _IsServerKilled = false;
    if (_Link)
    {
        // The session's scene loads at the end of the first frame, and its services read the address then.
        _Link->SetTarget(_Session->ServerUrl());
        PacketSystem::UrlBaseOverride = _Link->Url();
    }
    SendClockToServer();
}

int DriveScript::KillServer()
{
    OwnServer().Kill();
    _IsServerKilled = true;
    return 0;
}

int DriveScript::RestartServer()
{
    OwnServer().Restart();
    _IsServerKilled = false;
    SendClockToServer();
    return 0;
}

int DriveScript::User()
{
    // What the server has told the game of the player, as JSON; nil before the home data has come. An edit that the
    // screens already show is not told until the server has answered it, so while one waits the last told state stands.
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const Shared<UserDataUser> user = users ? users->GetUserData() : nullptr;
    if (!user || !user->player || user->player->id.empty())
    {
        lua_pushnil(_Lua);
        return 1;
    }
    if (!users->IsApplying() || _ToldUser.empty())
        _ToldUser = drive_script::Summary(*user);
    lua_pushstring(_Lua, _ToldUser.c_str());
    return 1;
}

int DriveScript::Volumes()
{
    // The music, effect and voice volumes that the audio system plays at now.
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    lua_newtable(_Lua);
    const std::pair<const char*, float> volumes[] = {
        {"bgm", audio->BgmVolume()}, {"se", audio->SeVolume()}, {"voice", audio->VoiceVolume()}};
    for (const auto& [key, value] : volumes)
    {
        lua_pushnumber(_Lua, value);
        lua_setfield(_Lua, -2, key);
    }
    return 1;
}

int DriveScript::Playing()
{
    // Whether the sound of that bank name is being heard now.
    lua_pushboolean(_Lua, AudioSystem::Instance()->IsPlaying(TextAt(1)));
    return 1;
}

int DriveScript::OpenedUrl()
{
    // The last address that the game handed to the desktop, which a run without a window does not open.
    lua_pushstring(_Lua, engine::Device::LastOpenedUrl().c_str());
    return 1;
}

int DriveScript::PresentDraw()
{
    // The presentation of a draw of the first characters of the table, the one at `new_index` (from 0) new, on the
    // home screen as the gacha menu starts it, with the home's menus put away. Answers whether it has begun.
    const size_t count = static_cast<size_t>(std::max(1, engine::ToInt(NumberAt(1))));
    const int newIndex = engine::ToInt(NumberAt(2));
    Ref<HomeRootResources> home;
    for (const Ref<engine::Node>& root : engine::World::Get().Roots)
        home = home ? home : root->GetComponentInChildren<HomeRootResources>(true);
    if (!home)
    {
        lua_pushboolean(_Lua, false);
        return 1;
    }
    std::vector<HomeDemoManager::GachaDraw> draws;
    for (const auto& row : MasterDataSystem::Instance()->CharacterData().LDatas)
    {
        if (draws.size() < count)
            draws.push_back({row->id, static_cast<int>(draws.size()) == newIndex});
    }
    home->HudRoot->SetActive(false);
    home->HomeDemoManager()->StartDemoGacha(std::move(draws), 0, nullptr);
    lua_pushboolean(_Lua, true);
    return 1;
}

int DriveScript::PresentSmith()
{
    // The smith's enhancement scene with its sample pieces, over the home screen with its menus put away; it waits for
    // its start button. Answers whether it stands.
    Ref<HomeRootResources> home;
    for (const Ref<engine::Node>& root : engine::World::Get().Roots)
        home = home ? home : root->GetComponentInChildren<HomeRootResources>(true);
    if (!home)
    {
        lua_pushboolean(_Lua, false);
        return 1;
    }
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    const std::string path = "home/prefab/blacksmith_demo.prefab";
    bundles->LoadASync(path);
    while (bundles->IsLoading())
        RunFrames(1);
    const Shared<engine::Template> scene = bundles->GetAsset<engine::Template>(path);
    if (scene)
    {
        home->HudRoot->SetActive(false);
        engine::Instantiate(scene, home->DemoRoot);
    }
    lua_pushboolean(_Lua, scene != nullptr);
    return 1;
}

int DriveScript::StartFaultyLink()
{
    // The game is started again behind the link, so that every request of it passes there.
    if (!_Link)
        _Link = std::make_unique<FaultyLink>(_Session->ServerUrl());
    StartSession();
    return 0;
}

int DriveScript::ArmFaults()
{
    const std::string path = TextAt(1);
    std::vector<FaultyLink::Fault> faults;
    for (int index = 2; index <= lua_gettop(_Lua); ++index)
    {
        const std::string name = TextAt(index);
        const auto fault = FaultyLink::ParseFault(name);
        if (!fault)
            throw std::runtime_error("no such fault: " + name);
        faults.push_back(*fault);
    }
    Link().Arm(path, faults);
    return 0;
}

int DriveScript::SeenRequests()
{
    lua_pushinteger(_Lua, Link().Seen(TextAt(1)));
    return 1;
}

int DriveScript::PendingFaults()
{
    lua_pushinteger(_Lua, Link().Pending(TextAt(1)));
    return 1;
}

int DriveScript::LinkPaths()
{
    return PushList(Link().SeenPaths());
}

int DriveScript::ScatterFaults()
{
    const std::string name = TextAt(1);
    const auto fault = FaultyLink::ParseFault(name);
    if (!fault)
        throw std::runtime_error("no such fault: " + name);
    Link().Scatter(*fault, static_cast<int>(luaL_checkinteger(_Lua, 2)));
    // A seed given starts the dice afresh.
    if (!lua_isnoneornil(_Lua, 3))
        Link().Seed(static_cast<unsigned>(luaL_checkinteger(_Lua, 3)));
    return 0;
}

int DriveScript::LinkLog()
{
    return PushList(Link().Log());
}

int DriveScript::Stored()
{
    // The player as the server has stored them, in the form of user().
    const auto reply = engine::Json::Parse(PostToServer("/api/home/home", "{}"));
    if (!reply)
        throw std::runtime_error("the server's home answer is no JSON");
    api::HomeReply home;
    engine::FromJson(*reply, home);
    UserDataUser user;
    user.UpdateData(home);
    lua_pushstring(_Lua, drive_script::Summary(user).c_str());
    return 1;
}

std::filesystem::path DriveScript::InProfile(const std::string& path) const
{
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        throw std::runtime_error("not a path inside the profile: " + path);
    return engine::ProfileFolder() / relative;
}

int DriveScript::Spoil()
{
    // Damages a file of the profile as a full disk, a crash or a stray program would: "truncated", "random", "empty",
    // "folder" (a folder in its place) or "file" (a file in place of a folder).
    namespace fs = std::filesystem;
    const fs::path path = InProfile(TextAt(1));
    const std::string kind = TextAt(2);
    const std::string before = engine::ReadFile(path).value_or("");
    std::error_code error;
    fs::remove_all(path, error);
    std::string bytes;
    if (kind == "truncated")
        bytes = before.substr(0, before.size() / 2);
    else if (kind == "random")
    {
        uint32_t state = 2463534242u;
        for (int index = 0; index < 512; ++index)
        {
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            bytes.push_back(static_cast<char>(state));
        }
    }
    else if (kind == "folder")
    {
        fs::create_directories(path);
        if (!engine::WriteFileUnsynced(path / "stray.txt", "not a save"))
            throw std::runtime_error("cannot spoil " + path.string());
        return 0;
    }
    else if (kind != "empty" && kind != "file")
        throw std::runtime_error("no such damage: " + kind);
    if (kind == "file")
        bytes = "not a folder";
    if (!engine::WriteFileUnsynced(path, bytes))
        throw std::runtime_error("cannot spoil " + path.string());
    return 0;
}

int DriveScript::ProfileFile()
{
    // "file" and its bytes, "folder", or nil for a path of the profile.
    const std::filesystem::path path = InProfile(TextAt(1));
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
    {
        lua_pushstring(_Lua, "folder");
        return 1;
    }
    const auto bytes = engine::ReadFile(path);
    if (!bytes)
    {
        lua_pushnil(_Lua);
        return 1;
    }
    lua_pushstring(_Lua, "file");
    lua_pushlstring(_Lua, bytes->data(), bytes->size());
    return 2;
}

int DriveScript::WriteProfileFile()
{
    // Puts bytes of the script's own in a file of the profile, such as a save with one record changed.
    const std::filesystem::path path = InProfile(TextAt(1));
    size_t size = 0;
    const char* bytes = lua_tolstring(_Lua, 2, &size);
    if (!bytes || !engine::WriteFileUnsynced(path, std::string(bytes, size)))
        throw std::runtime_error("cannot write " + path.string());
    return 0;
}

float DriveScript::NumberAt(int index) const
{
    if (!lua_isnumber(_Lua, index))
        throw std::runtime_error(engine::Format("argument {} must be a number", index));
    return static_cast<float>(lua_tonumber(_Lua, index));
}

std::string DriveScript::TextAt(int index) const
{
    if (!lua_isstring(_Lua, index))
        throw std::runtime_error(engine::Format("argument {} must be a text", index));
    return lua_tostring(_Lua, index);
}

Vec2 DriveScript::PointAt(int index) const
{
    return drive_script::FlipVertically({NumberAt(index), NumberAt(index + 1)});
}

int DriveScript::PushList(const std::vector<std::string>& texts)
{
    lua_newtable(_Lua);
    lua_Integer count = 0;
    for (const std::string& text : texts)
    {
        lua_pushstring(_Lua, text.c_str());
        lua_rawseti(_Lua, -2, ++count);
    }
    return 1;
}

void DriveScript::RunFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
    {
        if (drive_script::stopRequested)
            throw std::runtime_error(
                engine::Format("stopped from outside after {:.0f} s of play\n{}", _Elapsed, DescribeScreen()));
        engine::MainLoop::RunVirtualFrame();
        _Elapsed += engine::Time::UnscaledDelta();
        if (_Elapsed - _ClockSentAt >= drive_script::ClockUpdateSeconds)
            SendClockToServer();
    }
}

std::string DriveScript::PostToServer(const std::string& path, const std::string& body) const
{
    // Once the player has signed in, the request is theirs.
    const Ref<NewAuthSystem> auth = NewAuthSystem::Instance();
    const std::string authorization = auth && auth->IsTokenValid() ? "velmar " + auth->AccessToken : "none";
    const engine::HttpRequest request(_Session->ServerUrl() + path, body,
                                      {{"Content-Type", "application/json"}, {"Authorization", authorization}},
                                      drive_script::PostTimeoutSeconds);
    while (!request.IsDone())
        engine::HttpRequest::PollAllAwaitingLocal();
    if (!request.Error().empty())
        throw std::runtime_error(engine::Format("{}: {} {}", path, request.Error(), request.Body()));
    return request.Body();
}

void DriveScript::SendClockToServer()
{
    _ClockSentAt = _Elapsed;
    if (_Session->OwnServer() && !_IsServerKilled)
        PostToServer("/api/debug/set_clock", engine::Json().Set("now", GameDateTimeSystem::Now().ToString()).Dump());
}

FaultyLink& DriveScript::Link() const
{
    if (!_Link)
        throw std::runtime_error("call faulty_link() first");
    return *_Link;
}

LocalServer& DriveScript::OwnServer() const
{
    if (!_Session->OwnServer())
        throw std::runtime_error("the game uses a server that is not its own");
    return *_Session->OwnServer();
}

} // namespace drive
