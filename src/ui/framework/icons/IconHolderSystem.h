#pragma once

#include "core/Singleton.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/icons/OnDemandIconHolders.h"

/// Creates and destroys the holders of icons, banners and portraits, in three sets. A holder is empty until its set
/// has been reported loaded.
class IconHolderSystem : public Singleton<IconHolderSystem>
{
public:
    // The common set, which comes with either of the others.
    Ref<IconHolderCharacterPlM> CharacterPlM;
    Ref<IconHolderCharacterPlXL> CharacterPlXL;
    Ref<IconHolderCharacterEmXL> CharacterEmXL;
    Ref<IconHolderWeaponType> WeaponType;
    Ref<IconHolderEquipment> Equipment;
    Ref<IconHolderSkill> Skill;
    Ref<IconHolderAbility> Ability;
    Ref<IconHolderItem> Item;
    Ref<IconHolderGachaBanner> GachaBanner;
    Ref<IconHolderShopArticle> ShopArticle;
    Ref<IconHolderGachaStep> GachaStep;
    Ref<IconHolderGachaImage> GachaImage;
    Ref<IconHolderLoginBonusBanner> LoginBonusBanner;
    Ref<IconHolderConversationBackGround> ConversationBG;
    Ref<IconHolderConversationCharacter> ConversationChara;

    // The home set.
    Ref<IconHolderCharacterEmM> CharacterEmM;
    Ref<IconHolderTutorialWindow> TutorialWindow;
    Ref<IconHolderEventBannerS> EventBannerS;
    Ref<IconHolderEventBannerXL> EventBannerXL;
    Ref<IconHolderDungeonBannerS> DungeonBannerS;
    Ref<IconHolderPromoteBanner> PromoteBanner;
    Ref<IconHolderSphere> Sphere;
    Ref<IconHolderDungeonIcon> Dungeon;
    Ref<IconHolderBannerConquest> BannerConquest;
    Ref<IconHolderGachaCatch> GachaCatch;
    Ref<IconHolderRaidQuest> RaidQuest;
    Ref<IconHolderRaidEventBannerS> RaidEventBannerS;
    Ref<IconHolderRaidQuest> RankingQuest;
    Ref<IconHolderRaidEventBannerS> RankingEventBannerS;
    Ref<IconHolderDefenceRaidBannerS> DefenceRaidBannerS;
    Ref<IconHolderArenaBannerS> ArenaBannerS;
    Ref<IconHolderPanelMissionBanner> PanelMissionBanner;
    Ref<IconHolderQuestTop> QuestTopBanner;

    // The battle set.
    Ref<IconHolderCharacterPlL> CharacterPlL;

    bool IsHomeIconLoaded() { return _IsCommonIconLoaded() && _IsLoaded(_HomeSet()); }
    bool IsBattleIconLoaded() { return _IsCommonIconLoaded() && _IsLoaded(_BattleSet()); }
    bool IsAllIconLoaded() { return IsHomeIconLoaded() && IsBattleIconLoaded(); }

    void LoadHomeIcon() { _LoadWithCommonIcon(_HomeSet(), "_InstantiateHomeIcon"); }
    void LoadBattleIcon() { _LoadWithCommonIcon(_BattleSet(), "_InstantiateBattleIcon"); }
    void LoadAllIcon();
    void UnloadHomeIcon() { _Unload(_HomeSet()); }
    void UnloadBattleIcon() { _Unload(_BattleSet()); }
    void UnloadAllIcon();

private:
    /// One of the members above, with its template and the way to find its class on a new instance.
    struct Slot
    {
        engine::RefBase* Holder;
        const char* Path;
        Ref<engine::Component> (*FindHolder)(const engine::Node& instance);
    };

    using IconSet = std::vector<Slot>;

    template <class Holder>
    static Slot _SlotOf(Ref<Holder>& holder, const char* path);
    IconSet _CommonSet();
    IconSet _HomeSet();
    IconSet _BattleSet();

    static bool _IsLoaded(const IconSet& set);
    static void _RequestTemplates(const IconSet& set);
    static void _Unload(const IconSet& set);
    bool _IsCommonIconLoaded() { return _IsLoaded(_CommonSet()); }
    void _LoadWithCommonIcon(IconSet set, const char* taskName);
    /// Creates the absent holders of a set, one in each frame.
    engine::Task _Instantiate(IconSet set);
};
