/*
 * Takes each show along the same path: a Start call instantiates its prefab switched off, a named
 * task loads the models or portraits one after another and hands them to the demo, and the demo is
 * switched on when all are in place. The End call stops that task and destroys the demo, even
 * midway through the loading. The demo pointers are set from Start to End, so the queries and
 * button handlers test them first. Model paths are noted as they are requested, for End to unload.
 */
#include "ui/home/view/demo/HomeDemoManager.h"

#include "core/TransformExt.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprite.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/ShopRequests.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/home/view/model/HomeCharacter.h"
#include "userdata/boxes/UserDataGachaShop.h"

REFLECT(EvolutionCutScene, engine::Component);
REFLECT(AwakeningCutScene, engine::Component, FIELDS(cardPrefab, cardRenderingCamera));
REFLECT(HomeDemoManager, engine::Component, OPTIONAL_FIELDS(GachaDemoPrefab, EvolutionDemoPrefab, AwakeningDemoPrefab),
        METHODS(_SkipNext, _SkipAll, _DoorTap));

namespace home_demo_manager
{
constexpr const char* GachaTask = "_LoadGacha";
constexpr const char* EvolutionTask = "_LoadEvolution";
constexpr const char* AwakeningTask = "_LoadAwakening";

Shared<MasterDataCharacterRow> CharacterRow(int characterId)
{
    return MasterDataSystem::Instance()->CharacterData().GetData(characterId);
}

std::string ModelPath(const MasterDataCharacterRow& character)
{
    return "home_model/pl/" + character.model_id + ".prefab";
}

// The path is held by value, so it stays valid across the wait whatever the caller passed. The
// wait ends when the bundle system is loading nothing at all, not just this path.
engine::Task Load(std::string path)
{
    AssetBundleSystem::Instance()->LoadASync(path);
    co_await engine::While([] { return AssetBundleSystem::Instance()->IsLoading(); });
}

Ref<engine::Node> LoadedRoot(const std::string& path)
{
    return AssetBundleSystem::Instance()->GetAsset<engine::Template>(path)->Root();
}

void Release(std::vector<std::string>& paths)
{
    // The list is emptied before the unloading, so a second call does nothing. A character drawn
    // twice is listed twice and so unloaded twice, matching its two loads.
    for (const std::string& path : std::exchange(paths, {}))
        AssetBundleSystem::Instance()->Unload(path);
}

/// 0 for a gacha whose tables name none.
int DirectionOf(int gachaId)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const GACHA_TYPE type = master->GachaV2GachaData().GetData(gachaId)->GachaType();
    if (type == GACHA_TYPE::STEP)
    {
        // The direction depends on the player's step: at step 3, the row with this gacha id and
        // step 3 is taken. Without progress no row matches, and the result is 0.
        const Shared<UserDataGacha> progress = UserDataSystem::Instance()->GetGacha(gachaId);
        for (const auto& row : master->GachaV2GachaStep())
        {
            if (progress && row->gacha_id == gachaId && row->step == progress->step)
                return row->gacha_direction_id;
        }
    }
    else if (type == GACHA_TYPE::NORMAL)
    {
        for (const auto& row : master->GachaV2GachaNormal())
        {
            if (row->gacha_id == gachaId)
                return row->gacha_direction_id;
        }
    }
    return 0;
}
} // namespace home_demo_manager

Ref<engine::Node> HomeDemoManager::_CreateDemo(const Shared<engine::Template>& prefab)
{
    const Ref<engine::Node> demo = engine::Instantiate(prefab);
    demo->SetParent(GetNode());
    demo->SetActive(false);
    return demo;
}

void HomeDemoManager::_EndDemo(const Ref<engine::Component>& demo, const char* loadTask)
{
    // Stopping comes first so that the task cannot go on to fill a demo that is being destroyed;
    // with a null demo this is all that happens.
    StopTask(loadTask);
    if (demo)
        demo->GetNode()->Destroy();
}

void HomeDemoManager::StartDemoGacha(Ref<PacketObjectGachaV2Execute> packet, Ref<engine::Component> gachaMenu)
{
    std::vector<GachaDraw> draws;
    for (const api::GachaResult& result : packet->ReceiveData->result)
        draws.push_back({result.character_id, result.is_new});
    StartDemoGacha(std::move(draws), home_demo_manager::DirectionOf(packet->SendData->gacha_id), gachaMenu);
}

void HomeDemoManager::StartDemoGacha(std::vector<GachaDraw> draws, int directionId, Ref<engine::Component> gachaMenu)
{
    _GachaDemo = _CreateDemo(GachaDemoPrefab)->GetComponent<GachaCutScene>();
    _GachaDemo->SetGachaDirectionId(directionId);
    // The count has to be read before the list is moved into the task below.
    _GachaDemo->GachaCnt = static_cast<int>(draws.size());
    _GachaDemo->SetGachaMenu(gachaMenu);
    StartTask(_LoadGacha(std::move(draws)), home_demo_manager::GachaTask);
}

engine::Task HomeDemoManager::_LoadGacha(std::vector<GachaDraw> draws)
{
    using namespace home_demo_manager;
    std::vector<GachaCutScene::GachaCharacter> entries;
    for (const GachaDraw& draw : draws)
    {
        const Shared<MasterDataCharacterRow> character = CharacterRow(draw.CharacterId);
        // Noted before the wait, so that ending the show midway through the loading still releases
        // this path.
        CurrentAssetBundleList.push_back(ModelPath(*character));
        co_await Load(ModelPath(*character));

        // The show animates the figure itself, so it gets only what lies from the animator down.
        Ref<engine::Node> figure = LoadedRoot(ModelPath(*character));
        // The walk follows first children and stops at a leaf, so the animator has to lie on that
        // branch.
        while (!figure->GetComponent<engine::Animator>() && figure->ChildCount() > 0)
            figure = figure->Children().front();
        const Ref<engine::Node> model = engine::Instantiate(figure, _GachaDemo->GetNode());
        model->SetActive(false);
        // The show poses the figure itself, and draws it with its own camera.
        if (const Ref<HomeCharacter> idler = model->GetComponent<HomeCharacter>())
            idler->SetEnabled(false);
        SetLayerRecursively(model, _GachaDemo->GetNode()->Layer);
        GachaCutScene::GachaCharacter& entry = entries.emplace_back();
        entry.SetModel(model);
        entry.m_job = character->JobType();
        // Rarity starts with All at 0, then Rare2: a character with 5 stars gives 4, which is
        // Rare5.
        entry.m_Rarity = static_cast<GachaCutScene::Rarity>(character->rare - 1);
        entry.m_IsFirstGet = draw.IsNew;
        entry.m_IsBigChara = character->is_big();
        entry.m_DominantHand = character->DominantHand();
    }
    // The figures go in before the node is switched on, since the show takes them only until it
    // begins to set itself up.
    _GachaDemo->setGachaObjs(std::move(entries));
    _GachaDemo->GetNode()->SetActive(true);
}

void HomeDemoManager::EndDemoGacha()
{
    home_demo_manager::Release(CurrentAssetBundleList);
    // The pointer is null from here on, so the queries report false and the button handlers do
    // nothing.
    _EndDemo(std::exchange(_GachaDemo, nullptr), home_demo_manager::GachaTask);
}

void HomeDemoManager::_SkipNext()
{
    if (_GachaDemo)
        _GachaDemo->SkipNextCharaDemo();
}

void HomeDemoManager::_SkipAll()
{
    if (_GachaDemo)
        _GachaDemo->CancelDemo();
}

void HomeDemoManager::_DoorTap()
{
    if (_GachaDemo)
        _GachaDemo->TapDoorIntaraction();
}

void HomeDemoManager::StartDemoEvolution(int characterId)
{
    _EvolutionDemo = _CreateDemo(EvolutionDemoPrefab)->GetComponent<EvolutionCutScene>();
    // Set before anything loads, so IsEvolutionDemoBusy is already true meanwhile; the scene acts
    // on it once its own steps reach MOVE.
    _EvolutionDemo->PlayCnt = 1;
    StartTask(_LoadEvolution(characterId), home_demo_manager::EvolutionTask);
}

engine::Task HomeDemoManager::_LoadEvolution(int characterId)
{
    using namespace home_demo_manager;
    // Index 0 is the form before and 1 the form after, the order in which EvolutionDemoCtrl places
    // and swaps them. The character must have a next form in the table.
    const std::array stages{CharacterRow(characterId), CharacterRow(CharacterRow(characterId)->evolve_character_id)};
    for (size_t i = 0; i < stages.size(); ++i)
    {
        _EvolutionPaths.push_back(ModelPath(*stages[i]));
        co_await Load(ModelPath(*stages[i]));
        // The whole prefab is instantiated here, not just the part from the animator down, because
        // the scene finds the animator through GetHomeModelObj.
        const Ref<engine::Node> model =
            engine::Instantiate(LoadedRoot(ModelPath(*stages[i])), _EvolutionDemo->GetNode());
        _EvolutionDemo->EvoChars[i] = {model, stages[i]->is_big()};
    }
    _EvolutionDemo->GetNode()->SetActive(true);
}

void HomeDemoManager::EndDemoEvolution()
{
    home_demo_manager::Release(_EvolutionPaths);
    _EndDemo(std::exchange(_EvolutionDemo, nullptr), home_demo_manager::EvolutionTask);
}

void HomeDemoManager::StartDemoAwakening(int characterId)
{
    _AwakeningDemo = _CreateDemo(AwakeningDemoPrefab)->GetComponent<AwakeningCutScene>();
    _AwakeningDemo->PlayCnt = 1;
    StartTask(_LoadAwakening(characterId), home_demo_manager::AwakeningTask);
}

engine::Task HomeDemoManager::_LoadAwakening(int characterId)
{
    const Shared<MasterDataCharacterRow> row = home_demo_manager::CharacterRow(characterId);
    co_await SetCardTexture(0, row->model_id, {row->profile_x(), row->profile_y(), row->profile_scale()});
    co_await SetCardTexture(1, row->brave_image_id(),
                            {row->brave_image_x(), row->brave_image_y(), row->brave_image_scale()});
    _AwakeningDemo->GetNode()->SetActive(true);
}

engine::Task HomeDemoManager::SetCardTexture(size_t index, std::string imageId, HomeCard::Framing framing)
{
    const Ref<IconHolderCharacterPlXL> portraits = IconHolderSystem::Instance()->CharacterPlXL;
    portraits->LoadIcon(imageId);
    // Capturing by reference works because imageId and portraits live in this task's own frame,
    // which lasts through the wait.
    co_await engine::Until([&] { return portraits->IsIconLoaded(imageId); });

    const Ref<HomeCard> card = engine::Instantiate(_AwakeningDemo->cardPrefab, _AwakeningDemo->GetNode());
    card->GetNode()->Name = index == 0 ? "Card Before Awakening" : "Card After Awakening";
    card->GetNode()->SetActive(true);
    _AwakeningDemo->AwakeningChars.at(index) = card;

    // This camera only measures, and never draws.
    const Ref<engine::Node> measuring = engine::Node::Create("Temporary Camera", _AwakeningDemo->GetNode());
    // Only the position is copied: Initialize turns this camera to the card, and the rendering
    // camera must keep its own direction.
    measuring->SetPosition(_AwakeningDemo->cardRenderingCamera->GetNode()->Position());
    const Ref<engine::Camera> camera = measuring->AddComponent<engine::Camera>();
    camera->SetEnabled(false);
    if (const Shared<engine::Sprite> portrait = portraits->GetIcon(imageId))
        card->Initialize(portrait->Texture, *camera, _AwakeningDemo->cardRenderingCamera, framing);
    measuring->Destroy();
}

void HomeDemoManager::EndDemoAwakening()
{
    // There are no paths to release here, as the portraits came through the icon holder.
    _EndDemo(std::exchange(_AwakeningDemo, nullptr), home_demo_manager::AwakeningTask);
}
