#pragma once

#include "ui/framework/menu/HudManagerBase.h"

class AbilityStatus;
class CharacterStatus;
class EquipmentChangeMenu;
class EquipmentStatus;
class HomeRootResources;
class HomeViewManager;
class HomeViewRootManager;
class HorizontalCycleSnapScrollRect;
class SkillStatus;
class UserDataCharacter;

/// One page of the party swipe on the equipment screen; the menu leaves its parts as the template has them.
class EquipmentCharacterDetailPage : public engine::Component
{
public:
    Ref<CharacterStatus> Character;
    Ref<engine::Text> PartyNum;
};

/// The equipment screen of one character: its card, skills and abilities, a card for each slot and its model with
/// the weapon. Opened from the party, a swipe moves between the party's members.
class EquipmentEditMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
    };

    enum class CharacterChange
    {
        START,
        OUT,
        CHANGE,
        IN,
        END,
    };

    using LockCallback = std::function<void(const std::string& equipmentId)>;

    std::vector<Ref<EquipmentStatus>> _EquipmentEquipmentStatuses;
    Ref<EquipmentCharacterDetailPage> _EquipmentCharacterDetailPageMaster;
    Ref<HorizontalCycleSnapScrollRect> _EquipmentCharacterDetailScrollRect;
    Ref<engine::Node> _EquipmentCharacterDetailPageRoot;
    Ref<CharacterStatus> _EquipmentCharacterStatus;
    Ref<engine::Node> _EquipmentSwipeObject;
    Ref<SkillStatus> _SkillBase;
    Ref<AbilityStatus> _AbilityBase;
    Ref<engine::Node> _SkilllAndAbilityRoot;

    bool IsCharaMoved = false;

    EquipmentEditMenu() : HudManagerBase(CanvasType::TOP) {}

    void RequestStart(const std::string& character_id, Ref<HomeRootResources> resources,
                      Ref<HomeViewRootManager> view_manager, std::function<void()> on_close, LockCallback on_lock,
                      bool is_swipe_enable);
    /// Opens on a member of the party in use, with the swipe between its positions (0 to 3).
    void RequestStart(const std::string& character_id, int position_index, Ref<HomeRootResources> resources,
                      Ref<HomeViewRootManager> view_manager, std::function<void()> on_close, LockCallback on_lock);
    void RequestEnd();

    void OnEquipmentEquipment(Ref<EquipmentStatus> equipmentStatus);
    /// The slot buttons of the layout, which name their card by its index.
    void OnEquipmentSlot(int index)
    {
        OnEquipmentEquipment(_EquipmentEquipmentStatuses.at(static_cast<size_t>(index)));
    }
    void OnEquipmentBack();
    void _CallBackCharaMoveComp() { IsCharaMoved = true; }

    const std::string& CurrentCharacterId() const { return _CurrentDetailCharacterId; }
    const std::vector<Ref<EquipmentCharacterDetailPage>>& Pages() const { return _EquipmentCharacterDetailPages; }

    /// The slot position of the card at this index: the weapon, then the three ornaments.
    static int _IndexToPosition(size_t index);

protected:
    void OnFrame() override;

private:
    void _SetupEquipmentCharacterDetail();
    void _SetCharacterSkillAndAbility(const Shared<UserDataCharacter>& character);
    void _SetupEquipment();
    void _EquipmentLockCallBack(const std::string& id);
    void _EquipmentChangedCallBack(const std::string& from, const std::string& to);
    void _UpdateView();
    void _PutCharacter(bool withModel);
    void _CharaChangeAnimation(float offset, float seconds);
    void _WatchSwipe();

    Ref<EquipmentChangeMenu> _EquipmentChangeMenu;
    Ref<HomeViewRootManager> _ViewManager;
    Ref<HomeViewManager> _ViewDetail;
    Ref<engine::Node> _CharaAnchor;
    std::function<void()> _OnClose;
    LockCallback _OnLock;
    std::vector<Ref<EquipmentCharacterDetailPage>> _EquipmentCharacterDetailPages;
    std::string _CurrentDetailCharacterId;
    int _CurrentPositionIndex = 0;
    /// The position of the slot whose card was tapped last.
    int _TappedPosition = 0;
    bool _IsSwipeEnable = false;
    bool _IsEnding = true;
    bool _IsViewSetup = false;
    bool _IsCurrentEquipmentChanging = false;
    bool _IsCurrentPositionIndexChanging = false;
    bool _IsRightScrollCharacterChange = false;
    CharacterChange _CharacterChangeState = CharacterChange::START;
};
