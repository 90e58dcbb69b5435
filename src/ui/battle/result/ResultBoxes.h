#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "net/api/records/SharedRecords.h"

#include <string>
#include <vector>

class BattleResultMenu;
class MultiIcon;
struct MasterDataEquipmentRow;

namespace engine
{
class Animator;
}

/// One earning, from whichever list of the finish reply.
struct ResultReward
{
    /// The treasure type of what a clear gives, which comes in no box of its own.
    static constexpr int ClearReward = -1;

    int MaterialType = 0;
    int MaterialId = 0;
    int Count = 0;
    int TreasureType = ClearReward;
    /// The player's new piece, for equipment out of a box.
    std::string EquipmentId;

    bool IsSecretNote() const;
};

/// A reward in its treasure box, which appears closed and then opens.
class ResultBox : public engine::Component
{
    REFLECTED;

public:
    /// The menu a tap on the box reports to.
    Ref<BattleResultMenu> _BattleResultMenu;
    Ref<engine::Node> SelectCirsor;
    Ref<engine::Node> NotSaleIcon;
    /// What a clear bonus is, under its icon; the item box names its rewards in its details instead.
    Ref<engine::Text> RewardName;
    /// Frames a character won: its face is a bare picture, which the other rewards' plates would otherwise outshine.
    Ref<engine::Node> CharacterFrame;

    const ResultReward& Reward() const { return _Reward; }
    /// Empties the reward's icon and puts its box away.
    void ClearEquipment();
    /// The reward itself deserves a halo, and its box a slower, sparkling opening.
    virtual bool IsPremiumItem() const = 0;
    virtual bool IsPremiumBox() const = 0;
    bool IsAnimationEnd() const { return _IsAnimationEnd; }

    void ViewItemBox();
    void OpenItemBox();
    /// Called by the opening animation.
    void OpenTreasureBox();
    void SkipBoxAnimation() { _Skip("quest_clear_treasurebase_result"); }
    void SetNotSaleIcon();

protected:
    using Images = std::vector<Ref<engine::Image>>;

    void OnEnabled() override;
    /// The closed and the opened box of each treasure type, by type; type 0 has none.
    virtual const Images& _CloseGroupList() = 0;
    virtual const Images& _OpenGroupList() = 0;
    /// The pair of box images this reward shows in.
    virtual void _SetTargetBox(const Ref<engine::Image>& close, const Ref<engine::Image>& open) = 0;
    virtual Ref<engine::Image> _TargetBoxClose() const = 0;
    virtual Ref<engine::Image> _TargetBoxOpen() const = 0;
    /// Shows the reward in its closed box.
    virtual void _Bind(const ResultReward& reward);
    void _Present(std::string_view trigger, bool sparkles);
    void _Skip(std::string_view finalState);
    engine::Task _EndAfter(float seconds);
    /// Ends the presentation where it stands.
    void _MarkEnded();

    /// Fills a box list in the order of the treasure types the first time it is asked for.
    static const Images& _GroupList(Images& list, const Ref<engine::Image>& gold, const Ref<engine::Image>& silver,
                                    const Ref<engine::Image>& bronze, const Ref<engine::Image>& rainbow);

    ResultReward _Reward;
    /// Never to be marked for sale.
    bool _NotSale = false;

private:
    Ref<MultiIcon> _MultiIcon;
    Ref<engine::Image> _IconGloss;
    Ref<engine::Node> _ParticleHalo;
    Ref<engine::Node> _ParticleKiraRing;
    Ref<engine::Animator> _Animator;
    bool _IsAnimationEnd = false;
};

/// Any reward but a secret note. Equipment can be marked for sale by a second tap.
class ResultEquipmentStatus : public ResultBox
{
    REFLECTED;

public:
    enum class RewardType
    {
        ENEMY,
        LUCK_BONUS,
        FIRST_CLEAR,
        QUEST_CLEAR,
    };

    Ref<engine::Node> SellIcon;
    /// Its place among the item box's rewards, from 1.
    int listID = 0;
    /// Chosen in the item box, whose details show it; a further tap marks it for sale.
    bool IsSelected = false;

    void SetEnemyReward(const PacketObjectDataEnemyReward& reward);
    void SetLuckReward(const PacketObjectDataLuckReward& reward);
    void SetFirstReward(const PacketObjectDataFirstReward& reward);
    void SetEveryReward(const PacketObjectDataQuestReward& reward);
    bool IsPremiumItem() const override;
    bool IsPremiumBox() const override;
    bool IsEquipment() const;
    bool IsPremiumEquipment() const;
    /// The piece has an ability that is hard to come by.
    bool IsPrecious() const;
    bool IsSelling() const { return _IsSelling; }
    int SellGold() const;

    /// Shows the reward without a box.
    void ViewItem();
    /// Lets the shown reward count as presented.
    void OpenItem();
    void SkipItemAnimation() { _Skip("quest_result_treasurebase_result_item"); }
    void OnSetEquipmentStatus();
    void OnSetAllSelect() { _SetSelling(IsEquipment()); }

protected:
    void _Bind(const ResultReward& reward) override;
    const Images& _CloseGroupList() override { return _TreasureBoxCloseGroupList(); }
    const Images& _OpenGroupList() override { return _TreasureBoxOpenGroupList(); }
    void _SetTargetBox(const Ref<engine::Image>& close, const Ref<engine::Image>& open) override;
    Ref<engine::Image> _TargetBoxClose() const override { return _TargetTreasureBoxClose; }
    Ref<engine::Image> _TargetBoxOpen() const override { return _TargetTreasureBoxOpen; }

private:
    const Images& _TreasureBoxCloseGroupList();
    const Images& _TreasureBoxOpenGroupList();
    /// Marks or unmarks the piece for sale; a reward that cannot be sold stays unmarked.
    void _SetSelling(bool isSelling);

    Ref<engine::Image> _TreasureBronzeClose;
    Ref<engine::Image> _TreasureBronzeOpen;
    Ref<engine::Image> _TreasureSilverClose;
    Ref<engine::Image> _TreasureSilverOpen;
    Ref<engine::Image> _TreasureGoldClose;
    Ref<engine::Image> _TreasureGoldOpen;
    Ref<engine::Image> _TreasureRainbowClose;
    Ref<engine::Image> _TreasureRainbowOpen;
    Images __TreasureBoxCloseGroupList;
    Images __TreasureBoxOpenGroupList;
    Ref<engine::Image> _TargetTreasureBoxClose;
    Ref<engine::Image> _TargetTreasureBoxOpen;
    /// The treasure type of the box shown.
    int _TargetTreasureID = 0;
    bool _IsEquipment = false;
    bool _IsSelling = false;
    PacketObjectDataEnemyReward _MyEnemyReward;
    PacketObjectDataFirstReward _MyFirstReward;
    PacketObjectDataQuestReward _MyEveryReward;
    PacketObjectDataLuckReward _MyLuckReward;
    RewardType _RewardType = RewardType::ENEMY;
    int _MaterialID = 0;
    Shared<MasterDataEquipmentRow> data;
};

/// A secret note, which cannot be sold.
class ResultSecretNoteStatus : public ResultBox
{
    REFLECTED;

public:
    enum class RewardType
    {
        ENEMY,
        LUCK_BONUS,
    };

    /// Its place among the item box's notes, from 1.
    int listID = 0;

    void SetEnemyReward(const PacketObjectDataEnemyReward& reward);
    void SetLuckReward(const PacketObjectDataLuckReward& reward);
    /// A note out of a gold box.
    bool IsPremium() const;
    bool IsPremiumItem() const override { return IsPremium(); }
    bool IsPremiumBox() const override { return IsPremium(); }
    void ViewSecretNote() { ViewItemBox(); }
    void OpenSecretNote() { OpenItemBox(); }
    void SkipAnimation() { SkipBoxAnimation(); }
    void OnSetSecretNoteStatus();

protected:
    const Images& _CloseGroupList() override;
    const Images& _OpenGroupList() override;
    void _SetTargetBox(const Ref<engine::Image>& close, const Ref<engine::Image>& open) override;
    Ref<engine::Image> _TargetBoxClose() const override { return _TargetSecretNoteClose; }
    Ref<engine::Image> _TargetBoxOpen() const override { return _TargetSecretNoteOpen; }

private:
    /// Shows the kept reward in its box.
    void SetEnemyRewardToObject(const PacketObjectDataEnemyReward& reward);
    void SetLuckRewardToObject(const PacketObjectDataLuckReward& reward);

    Ref<engine::Image> _SecretNoteGoldClose;
    Ref<engine::Image> _SecretNoteGoldOpen;
    Ref<engine::Image> _SecretNoteSilverClose;
    Ref<engine::Image> _SecretNoteSilverOpen;
    Ref<engine::Image> _SecretNoteBronzeClose;
    Ref<engine::Image> _SecretNoteBronzeOpen;
    Ref<engine::Image> _SecretNoteRainbowClose;
    Ref<engine::Image> _SecretNoteRainbowOpen;
    Images __SecretNoteCloseGroupList;
    Images __SecretNoteOpenGroupList;
    Ref<engine::Image> _TargetSecretNoteClose;
    Ref<engine::Image> _TargetSecretNoteOpen;
    PacketObjectDataEnemyReward _MyEnemyReward;
    PacketObjectDataLuckReward _MyLuckReward;
    RewardType _RewardType = RewardType::ENEMY;
    int _MaterialID = 0;
};
