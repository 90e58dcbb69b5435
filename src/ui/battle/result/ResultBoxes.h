#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "net/api/records/SharedRecords.h"

#include <string>
#include <vector>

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
    void SetNotSaleIcon() { NotSaleIcon->SetActive(true); }

protected:
    void OnEnabled() override;
    /// Shows the reward in its closed box.
    virtual void _Bind(const ResultReward& reward);
    void _Present(std::string_view trigger, bool sparkles);
    void _Skip(std::string_view finalState);
    engine::Task _EndAfter(float seconds);
    /// Ends the presentation where it stands.
    void _MarkEnded();

    ResultReward _Reward;

private:
    Ref<MultiIcon> _MultiIcon;
    Ref<engine::Image> _TargetTreasureBoxClose;
    Ref<engine::Image> _TargetTreasureBoxOpen;
    /// The pictures of the treasure types, from 1.
    std::vector<Shared<engine::Sprite>> _CloseSprites;
    std::vector<Shared<engine::Sprite>> _OpenSprites;
    Ref<engine::Image> _IconGloss;
    Ref<engine::Node> _ParticleHalo;
    Ref<engine::Node> _ParticleKiraRing;
    Ref<engine::Animator> _Animator;
    bool _IsAnimationEnd = false;
};

/// Any reward but a secret note. Equipment can be marked for sale by a second tap.
class ResultEquipmentStatus : public ResultBox
{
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
    bool IsSelling() const { return SellIcon->IsActiveSelf(); }
    int SellGold() const;

    /// Shows the reward without a box.
    void ViewItem();
    /// Lets the shown reward count as presented.
    void OpenItem();
    void SkipItemAnimation() { _Skip("quest_result_treasurebase_result_item"); }
    void OnSetEquipmentStatus();
    void OnSetAllSelect() { SellIcon->SetActive(IsEquipment()); }

protected:
    void _Bind(const ResultReward& reward) override;

private:
    RewardType _RewardType = RewardType::ENEMY;
    int _MaterialID = 0;
    Shared<MasterDataEquipmentRow> data;
};

/// A secret note, which cannot be sold.
class ResultSecretNoteStatus : public ResultBox
{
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

private:
    PacketObjectDataEnemyReward _MyEnemyReward;
    PacketObjectDataLuckReward _MyLuckReward;
    RewardType _RewardType = RewardType::ENEMY;
    int _MaterialID = 0;
};
