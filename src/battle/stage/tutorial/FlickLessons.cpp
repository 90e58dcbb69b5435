#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/tutorial/LessonBases.h"
#include "battle/stage/tutorial/ShlTutorialCtrl.h"
#include "ui/battle/BattleHudManager.h"

namespace flick_lessons
{
// The places in the tutorial's party, and the position ids of its enemies.
constexpr int Mage = 1;
constexpr int Healer = 3;
constexpr int FirstEnemy = 1;
constexpr int SecondEnemy = 2;

PlayerBase& Member(int place)
{
    return *GameMain::Instance()->Players.at(place);
}

Vec3 PlaceOfEnemy(int positionId)
{
    const Ref<UnitBase> enemy = ShlTutorialCtrl::FindEnemy(positionId);
    return enemy ? enemy->Position : Vec3::Zero;
}

void SetMortal(int positionId, bool isMortal)
{
    if (const Ref<EnemyBase> enemy = ShlTutorialCtrl::FindEnemy(positionId).As<EnemyBase>())
        enemy->EnemyFlag = isMortal ? enemy->EnemyFlag & ~EnemyBase::NO_DEATH : enemy->EnemyFlag | EnemyBase::NO_DEATH;
}
} // namespace flick_lessons

/// A lesson in which an arrow shows the way, and only a flick that follows it counts.
class ShlActTutorialGuidedFlick : public ShlActTutorialStandbyBase
{
protected:
    virtual Vec3 Target() const = 0;

    void OnStartTutorial() override { GameMain::Instance()->SetFlag(GameMain::PLAYER_NO_DEATH, true); }
    void OnFlickStandby() override { PointAtTarget(); }

    bool AcceptsFlick(const Vec3& direction) override
    {
        if (!ShlTutorialCtrl::CheckFlick(Target(), direction))
            return false;
        ShlTutorialCtrl::StopArrow();
        return true;
    }

    void PointAtTarget() const { ShlTutorialCtrl::DrawArrow(GameMain::Instance()->ActivePlayer()->Position, Target()); }

    /// Whether the acting player has just taken up or put down this skill.
    bool HasToggled(SkillInfo::SKILL_ID skill)
    {
        const bool wasSelected =
            std::exchange(IsSkillSelected, GameMain::Instance()->ActivePlayer()->SelectedSkillId == skill);
        return wasSelected != IsSkillSelected;
    }

    bool IsSkillSelected = false;
};
REFLECT(ShlActTutorialGuidedFlick, ShlActTutorialStandbyBase);

/// The first flick knocks one enemy to the mage, who smashes it at the other.
class ShlActTutorialAboutFlick : public ShlActTutorialGuidedFlick
{
protected:
    Vec3 Target() const override { return flick_lessons::PlaceOfEnemy(flick_lessons::FirstEnemy); }

    void OnStartTutorial() override
    {
        using namespace flick_lessons;
        ShlActTutorialGuidedFlick::OnStartTutorial();
        SetPlayersFlag(PlayerBase::NO_SMASH, true);
        SetMortal(SecondEnemy, false);
        PlayerBase& mage = Member(Mage);
        mage.PlayerFlag &= ~PlayerBase::NO_SMASH;
        mage.UseForceSmashDir = true;
        mage.ForceSmashDir = Vec3{0.3f, 0, 1}.Normalized();
    }
};
REFLECT(ShlActTutorialAboutFlick, ShlActTutorialGuidedFlick);

/// The mage may flick only with the fire ball selected.
class ShlActTutorialAboutManaAndMagic : public ShlActTutorialGuidedFlick
{
protected:
    Vec3 Target() const override { return flick_lessons::PlaceOfEnemy(flick_lessons::SecondEnemy); }

    void OnStartTutorial() override
    {
        ShlActTutorialGuidedFlick::OnStartTutorial();
        flick_lessons::SetMortal(flick_lessons::SecondEnemy, true);
    }

    void OnFlickStandby() override
    {
        SetPlayersFlag(PlayerBase::NO_SMASH, false);
        PlayerBase& mage = flick_lessons::Member(flick_lessons::Mage);
        mage.UseForceSmashDir = false;
        // A flick that made a single smash earned less than the spell costs, and the lesson would wait for ever.
        if (const auto fireBall = mage.GetSkillParam(SkillInfo::FIRE_BALL, 1))
            mage.Mana = std::max(mage.Mana, std::min(fireBall->UseMana, mage.ManaMax));
        IsSkillSelected = false;
        Guide();
    }

    void WaitFlick() override
    {
        if (HasToggled(SkillInfo::FIRE_BALL))
            Guide();
    }

private:
    void Guide() const
    {
        ShlTutorialCtrl::StopArrow();
        SetPlayersFlag(PlayerBase::NO_INPUT, !IsSkillSelected);
        if (IsSkillSelected)
            PointAtTarget();
        else
            BattleHudManager::Instance()->CallTutorialTapAndSkillActive();
    }
};
REFLECT(ShlActTutorialAboutManaAndMagic, ShlActTutorialGuidedFlick);

/// The enemy that this flick beats drops a fruit for the healer.
class ShlActTutorialAboutItem1 : public ShlActTutorialGuidedFlick
{
public:
    void Final() override
    {
        ShlActTutorialGuidedFlick::Final();
        for (const Ref<EnemyBase>& enemy : std::exchange(Listened, {}))
            enemy->OnDropItems.Remove(this, &ShlActTutorialAboutItem1::OnDropItems);
    }

protected:
    Vec3 Target() const override { return flick_lessons::PlaceOfEnemy(flick_lessons::SecondEnemy); }
    bool IsEnd() const override { return IsItemDrop; }

    void OnStartTutorial() override
    {
        ShlActTutorialGuidedFlick::OnStartTutorial();
        GameMain::Instance()->SetFlag(GameMain::NO_STAGE_CLEAR, true);
        flick_lessons::SetMortal(flick_lessons::FirstEnemy, false);
        IsItemDrop = false;
        for (const Ref<UnitBase>& unit : GameMain::Instance()->Enemies())
        {
            if (const Ref<EnemyBase> enemy = unit.As<EnemyBase>())
            {
                enemy->OnDropItems.Add(this, &ShlActTutorialAboutItem1::OnDropItems);
                Listened.push_back(enemy);
            }
        }
    }

private:
    void OnDropItems(Ref<EnemyBase> enemy)
    {
        if (!std::exchange(IsItemDrop, true))
            DropManager::Instance()->DropFruitTutorial(FruitType::FRUIT::MANA_MID, enemy->Position, Vec3::Zero,
                                                       &flick_lessons::Member(flick_lessons::Healer));
    }

    bool IsItemDrop = false;
    /// The enemies whose drops this lesson hears until it ends.
    std::vector<Ref<EnemyBase>> Listened;
};
REFLECT(ShlActTutorialAboutItem1, ShlActTutorialGuidedFlick);

/// The healer runs over the fruit, and may not flick while her spell is selected.
class ShlActTutorialAboutItem2 : public ShlActTutorialGuidedFlick
{
public:
    void Final() override
    {
        ShlActTutorialGuidedFlick::Final();
        if (GameMain::Instance())
            SetPlayersFlag(~0, false);
    }

protected:
    Vec3 Target() const override { return Vec3::Zero; }

    void OnStartTutorial() override
    {
        ShlActTutorialGuidedFlick::OnStartTutorial();
        flick_lessons::SetMortal(flick_lessons::FirstEnemy, true);
    }

    void OnFlickStandby() override
    {
        ShlActTutorialGuidedFlick::OnFlickStandby();
        flick_lessons::Member(flick_lessons::Healer).PlayerFlag |= PlayerBase::NO_SKILL_MENU;
        IsSkillSelected = false;
    }

    void WaitFlick() override
    {
        if (!HasToggled(SkillInfo::HEAL))
            return;
        ShlTutorialCtrl::StopArrow();
        SetPlayersFlag(PlayerBase::NO_INPUT, IsSkillSelected);
        if (IsSkillSelected)
            ShlTutorialCtrl::DrawArrow2D({0.5f, 0.4f}, {0.5f, 0.2f});
        else
            PointAtTarget();
    }
};
REFLECT(ShlActTutorialAboutItem2, ShlActTutorialGuidedFlick);

/// Opens the fight with the drake, which nobody can lose or win yet.
class ShlActTutorialVsDrake : public ShlActTutorialStandbyBase
{
protected:
    void OnStartTutorial() override
    {
        GameMain::Instance()->GameMainFlag |= GameMain::PLAYER_NO_DEATH | GameMain::ENEMY_NO_DEATH |
                                              GameMain::NO_STAGE_CLEAR | GameMain::DISP_WAY_TO_USE_SKILL_TUTORIAL;
        SetEnemiesFlag(EnemyBase::NO_KNOCKDOWN, true);
    }
};
REFLECT(ShlActTutorialVsDrake, ShlActTutorialStandbyBase);
