#pragma once

#include "core/Singleton.h"
#include "masterdata/MasterDataTables.h"

class UserDataEquipment;
class UserDataGacha;
struct UserDataItem;
class UserDataShopArticle;

/// The game's static tables: loads them from their bundles, and adds the look-ups that involve the player's data.
/// Nothing reads a table before IsReady. The bodies are in userdata/masterdata/, which the server does not link.
class MasterDataSystem : public Singleton<MasterDataSystem>, public MasterDataTables
{
public:
    using ShopArticles = MasterRows<MasterDataShopArticleRow>;
    using ShopOffers = std::vector<Shared<UserDataShopArticle>>;
    using ItemsById = std::map<int, UserDataItem>;

    /// Drops all rows; the next Load reads them again.
    void Initialize();
    /// Starts loading every table in the background.
    void Load();
    bool IsReady() const { return _IsReady; }
    /// Why the last load failed, naming the table; empty while none has.
    const std::string& LoadError() const { return _LoadError; }

    /// Whether any of this equipment gives its wearer the leader's frame in a multiplayer room.
    bool IsMultiRoomLeaderFrame(const std::vector<Shared<UserDataEquipment>>& equipments) const;

    // Sphere prices as item stacks.
    ItemsById FindAllSphereRequiredMaterialsBySphereIds(const Ids& sphereIds) const;
    /// Adds to the three totals.
    void FindAllLimitBreakSphereRequiredMaterialsBySphereIds(const Ids& sphereIds, int& requiredGold,
                                                             ItemsById& requiredMaterials,
                                                             int& requiredDuplicatePoint) const;

    // An event shows its bonus characters until its reward phase opens. An icon is a BONUSICON_TYPE value, taken from
    // the last such event in the list that names the character.
    bool IsRaidBonusCharacterEnable(int raidId) const;
    bool IsRankingRaidBonusCharacterEnable(int vsraidId) const;
    bool IsDefenceRaidBonusCharacterEnable(int raidId) const;
    int FindRaidBonusCharacterIcon(int identityId, const Ids& openRaidIds) const;
    int FindRankingRaidBonusCharacterIcon(int identityId, const Ids& openVsraidIds) const;
    int FindDefenceRaidBonusCharacterIcon(int identityId, const Ids& openDefenceRaidIds) const;

    // The rows behind what the server offers; an offer without a row is skipped with a warning.
    MasterRows<MasterDataGachaV2GachaInfoRow> GetGachaV2GachaInfoByGachaList(
        const std::vector<Shared<UserDataGacha>>& gachas) const;
    ShopArticles GetShopArticleByShopList(const ShopOffers& offers) const;
    ShopArticles GetShopArticleByVipList(const ShopOffers& offers) const;
    /// Not called yet: a shop page that lists the articles of its packs would call this.
    ShopArticles GetShopArticleByPackList(const ShopOffers& offers) const;
    ShopArticles GetRankpackPopUpShopArticleByShopList(const ShopOffers& offers) const;

    /// The conversations that the server has opened for this moment.
    Conversations GetConversationInfoLimitedListById(CONVERSATION_DEFINE::CALL_TYPE callType) const;

private:
    engine::Task _LoadSequence();
    void _Load();
    void _LoadEnd();

    /// Bundles have been requested and are not yet extracted.
    bool _IsLoaded = false;
    bool _IsReady = false;
    std::string _LoadError;
};
