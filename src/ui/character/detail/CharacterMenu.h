#pragma once

#include "ui/character/cards/CardLookups.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class CharacterDetailStatus;
class HomeRootResources;
class HomeViewRootManager;
class UserDataCharacter;
struct MasterDataCharacterRow;

/// The hub of one owned character: its detail card and a button for each way to grow or equip it, each checked before
/// it opens, and the choice of it as the player's helper.
class CharacterMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        DETAIL,
    };

    Ref<CharacterDetailStatus> DetailCharacterStatus;

    CharacterMenu() : HudManagerBase(CanvasType::DETAIL) {}

    /// Without `onClose`, back leads to the character list.
    void RequestStart(std::function<void()> onClose, Ref<HomeRootResources> resources,
                      Ref<HomeViewRootManager> homeViewRootManager, const std::string& characterId, RaidType raidType);
    void RequestEnd();
    void InternalPrefabClose();

    void OnDetailProfile();
    void OnDetailSphereBord();
    void OnDetailEquip();
    void OnDetailHeroPointUp();
    void OnDetailLuckUp();
    void OnDetailSecretNote();
    void OnDetailEvolution();
    void OnDetailLimitBreakSphereBoard();
    void OnDetailGuest();
    void OnDetailBraveAwaking();
    void OnDetailLimitBreakPointUp();
    void OnDetailBack();

    const Shared<UserDataCharacter>& Shown() const { return _CurrentCharacter; }

private:
    void _DetailSetup(std::string id);
    void _Refresh();
    const MasterDataCharacterRow& _MasterCharacter() const;
    static void Refuse(const std::string& message, const std::string& title);
    engine::Task _OnDetailBraveAwakingSequence();

    std::function<void()> _OnClose;
    Ref<HomeRootResources> _Resources;
    Ref<HomeViewRootManager> _HomeViewRootManager;
    Shared<UserDataCharacter> _CurrentCharacter;
    RaidType _RaidType = RaidType::NONE;
};
