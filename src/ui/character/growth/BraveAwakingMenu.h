#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class CharacterStatus;
class HomeDemoManager;
class HomeDockManager;
class HomeRootResources;
class UserDataCharacter;
struct MasterDataCharacterRow;

/// Awakens one character into its brave form: its brave picture and card, the awaken button with its question, and
/// the awakening's cut-scene before the result page. The character menu has checked that it may awaken.
class BraveAwakingMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        AWAKENING,
        AWAKENING_RESULT,
        AWAKENING_BG,
        DEMOWIPE,
    };

    Ref<CharacterStatus> characterStatus;
    Ref<engine::Image> characterImage;
    Ref<engine::Node> awakeningButton;

    BraveAwakingMenu() : HudManagerBase(CanvasType::DEMOWIPE) {}

    void RequestStart(const std::string& characterId, Ref<HomeRootResources> resources, std::function<void()> onClose);
    void RequestEnd();

    void OnBackButtonClick();
    void OnAwakenButtonClick();
    void OnAwakeningResultClick();
    void DoAwaken();

private:
    void InitializAwakeningPage();
    /// Not called yet: a result page of awakening shown on its own would call this.
    void InitializAwakeningResultPage() {}
    void ClearLoadedCharacterIcon();
    engine::Task _FillAwakeningPage();
    engine::Task WaitAwakeningResult(int characterMasterId);

    std::string _CurrentDetailCharacterId;
    Shared<UserDataCharacter> characterUserData;
    Shared<MasterDataCharacterRow> characterMasterData;
    Ref<HomeDemoManager> _HomeDemo;
    Ref<HomeDockManager> _HomeDock;
    Ref<HomeRootResources> _Resources;
    std::function<void()> _OnClose;
    std::vector<std::string> _LoadedImageIds;
};
