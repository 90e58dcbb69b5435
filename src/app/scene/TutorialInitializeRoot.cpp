/*
 * Prepares the tutorial battle in one coroutine and loads its scene when everything is in place.
 * _Initialize loads the assets, asks for the tutorial's user data until it has some, builds a
 * battle context from that data and starts the quest on it. The order matters, since the context
 * needs the user and the quest start needs the context. OnFrame only polls _IsInitialized.
 */
#include "app/scene/TutorialInitializeRoot.h"

#include "app/SceneNames.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/platform/Device.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/MasterDataWait.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/framework/overlays/TipsMenu.h"
#include "userdata/UserDataUser.h"

REFLECT(TutorialInitializeRoot, engine::Component);

void TutorialInitializeRoot::OnCreated()
{
    // A frame every second refresh gives 60 / 2 = 30 frames a second on a 60 Hz display, the same
    // as the target set next.
    engine::Application::VSyncCount = 2;
    engine::Application::TargetFrameRate = 30;
    StartTask(_Initialize());
}

void TutorialInitializeRoot::OnFrame()
{
    if (_IsInitialized)
        engine::Scenes::Load(scene_names::Tutorial);
}

engine::Task TutorialInitializeRoot::_Initialize()
{
    const Ref<CommonHudManager> hud = CommonHudManager::Instance();
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    loading_sign::Raise();
    userData->Initialize();
    co_await LoadBattleAssets();

    // A refused answer leaves no player to set the battle up for, so it is asked for again, as the quest start is
    // below; each refusal counts towards the packet system's retry dialog, whose other choice is the title.
    while (true)
    {
        const UserDataSystem::Outcome outcome = userData->RequestUpdateTutorialData();
        co_await engine::While([userData] { return userData->IsUpdating(); });
        // A successful outcome alone does not end the loop: CreateBattleContext uses the user data
        // without a null check, so there must be some.
        if (outcome->IsSuccess && userData->GetUserData())
            break;
    }
    const Ref<BattleContext> battle = CreateBattleContext();
    co_await StartQuest(battle);
    // Runs when both the party and PacketQuestStart have been filled in.
    battle->InitUserData();

    // The tips opened in LoadBattleAssets stay up during the requests above and end only here.
    hud->Tips()->RequestEnd();
    loading_sign::Lower();
    AudioSystem::Instance()->StopAll();
    SubEffectSystem::Instance()->StopTouchDragEffect();
    // Set last, because OnFrame loads the battle scene as soon as it sees the flag.
    _IsInitialized = true;
}

engine::Task TutorialInitializeRoot::LoadBattleAssets()
{
    AssetBundleSystem::Instance()->UnloadAll();
    co_await AwaitMasterData();

    CommonHudManager::Instance()->Tips()->RequestStart(TIPS_TYPE::FIRST_DL);
    AudioSystem::Instance()->LoadAndRegister(AudioSystem::BankSetPath, AudioSystem::SingleListPath);
    co_await engine::While([] { return AudioSystem::Instance()->IsLoading(); });

    IconHolderSystem::Instance()->LoadBattleIcon();
    co_await engine::Until([] { return IconHolderSystem::Instance()->IsBattleIconLoaded(); });
    // The bundles are let go only after the audio and the icons have both reported that they are
    // loaded; an earlier unload could take them away while they are being read.
    AssetBundleSystem::Instance()->UnloadAll();
}

Ref<BattleContext> TutorialInitializeRoot::CreateBattleContext()
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    const Ref<BattleContext> battle = engine::Node::Create("TutorialBattleContext")->AddComponent<BattleContext>();
    battle->QuestCategory = QUEST_CATEGORY::STORY;
    battle->PartyNumber = 1;
    // An empty slot comes as null and is skipped, so an index in PartyMember is not a slot number:
    // slots holding X, null and Y give members 0 and 1.
    for (const Shared<UserDataCharacter>& character : user->GetPartyCharacters(battle->PartyNumber))
    {
        if (character)
        {
            battle->PartyMember.push_back({.PlayerId = user->player->id,
                                           .PlayerName = user->player->name,
                                           .Character = character,
                                           .Equipments = user->GetCharacterEquipments(character->id)});
        }
    }
    return battle;
}

// Sends the same packet again until an answer has not failed, with no limit of its own on the
// number of tries. The quest start is therefore built from a good answer only, and the packet is
// marked as used after that has been taken from it.
engine::Task TutorialInitializeRoot::StartQuest(Ref<BattleContext> battle)
{
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectTutorialQuestStart>();
    do
    {
        request->Send();
        co_await engine::Until([request] { return request->IsDone(); });
    } while (request->IsFailed);
    battle->PacketQuestStart = request->CreateQuestStart();
    request->IsUsed = true;
}
