/*
 * Chooses allies when a spell starts and puts that choice to use later, as its shells appear. Init
 * fills the target, and OnCreateShl then places or aims the finished shells; the multiple ball
 * instead creates its own in the first Move. The spells that go by the flick compare cosines from
 * one shared helper and fall back on the caster when nobody is close enough to the line. Innocent
 * Heart ignores the flick and pairs shells with party members by index. The passive heal has no
 * shells: it runs on a timer and heals only its caster.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/framework/ShlSetup.h"

#include <algorithm>
#include <utility>

// Spells that pick allies along the flick and hand them to their shells, and the passive heal before a turn.

namespace support_spell_acts
{
/// The cosine of the angle between the caster's flick and its way to the ally.
float Alignment(const PlayerBase& caster, const UnitBase& ally)
{
    // Gives 1 for an ally straight along the flick, 0 for one at its side and -1 for one behind,
    // so a larger value means closer to the line.
    return engine::Dot(caster.FlickDir.Normalized(), (ally.Position - caster.Position).Normalized());
}

// An ally 20 degrees off the flick (0.94) is above this, one 40 degrees off (0.77) is below.
constexpr float Cos30 = 0.866026f;
} // namespace support_spell_acts

/// Lays its shells under the ally nearest to the flick's line, or under the caster.
class PlActHealFieldThrow : public PlActSpell
{
public:
    void Init() override
    {
        PlActSpell::Init();
        Target = Unit;
        // Serves as both the limit and the best so far: with allies at 25 degrees (0.91) and 10
        // degrees (0.98), both pass the limit and the second wins.
        float best = support_spell_acts::Cos30;
        for (const Ref<UnitBase>& ally : Unit->FriendUnits())
        {
            const float alignment = support_spell_acts::Alignment(*Player(), *ally);
            if (ally != Unit && alignment > best)
            {
                best = alignment;
                Target = ally;
            }
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpell::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            // Reads the position as the shells are made, so an ally that has moved since Init is
            // still met where it stands.
            if (clip->ShlBase && Target)
                clip->ShlBase->Position = Target->Position;
        }
    }

private:
    Ref<UnitBase> Target;
};

/// Gives each living ally one of its shells.
class PlActInnocentHeartShl : public PlActSpellBase
{
public:
    void Init() override
    {
        PlActSpellBase::Init();
        // Keeps the party as it was when the cast began; OnCreateShl matches shells to members by
        // their place in this list.
        target = Unit->FriendUnits();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpellBase::OnCreateShl(clips);
        for (size_t i = 0; i < clips.size(); ++i)
        {
            const Ref<ShlBase> shell = clips[i]->ShlBase;
            if (!shell)
                continue;
            // Shells beyond the size of the party get no member and are killed below.
            const Ref<UnitBase> member = i < target.size() ? target[i] : nullptr;
            shell->SetTargetUnit(member);
            shell->CollisionManager->ExclusiveList.push_back(member);
            // With four shells and a party of the caster, one living ally and one dead, only the
            // living ally's shell remains.
            if (!member || member->IsDead || member == Unit)
                shell->Kill();
        }
    }

private:
    UnitList target;
};

/// The cast of Sanctuary.
class PlActSanctuaryMove : public PlActSpell
{
};

/// Aims its shells at the ally nearest to the flick's line, or at the caster.
class PlActBuffBallSingle : public PlActSpell
{
public:
    void Init() override
    {
        PlActSpell::Init();
        target = Unit;
        // The caster stays the target unless an ally beats this value.
        float best = LeastAlignment;
        for (const Ref<UnitBase>& ally : Unit->FriendUnits())
        {
            if (ally == Unit || ally->IsDead)
                continue;
            const float alignment = support_spell_acts::Alignment(*Player(), *ally);
            // Equal cosines go to the nearer ally. While the target is still the caster its
            // distance is 0, which no ally can undercut, so an ally exactly on the limit is not
            // taken.
            if (alignment > best || (alignment == best && DistanceTo(*ally) < DistanceTo(*target)))
            {
                best = alignment;
                target = ally;
            }
        }
    }

    // All shells of the cast get the same target, which is never null after Init.
    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpell::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            if (clip->ShlBase)
                clip->ShlBase->SetTargetUnit(target);
        }
    }

private:
    // A cosine, about 45.6 degrees to either side of the flick.
    static constexpr float LeastAlignment = 0.7f;

    float DistanceTo(const UnitBase& other) const { return engine::Distance(Unit->Position, other.Position); }

    Ref<UnitBase> target;
};

/// Throws a ball to every ally within 30 degrees of the flick; with `int0` -1, or without any, also to the caster.
class PlActBuffBallMultiple : public PlActSpell
{
public:
    // Gathers the targets and notes the farthest ally among them; nothing is thrown until Move.
    void Init() override
    {
        PlActSpell::Init();
        isThrown = false;
        TargetList.clear();
        FarthestTarget = nullptr;
        float farthest = 0;
        for (const Ref<UnitBase>& ally : Unit->FriendUnits())
        {
            if (ally == Unit || ally->IsDead ||
                support_spell_acts::Alignment(*Player(), *ally) <= support_spell_acts::Cos30)
                continue;
            TargetList.push_back(ally);
            if (const float distance = engine::Distance(Unit->Position, ally->Position); distance > farthest)
            {
                farthest = distance;
                FarthestTarget = ally;
            }
        }
        // Added after the loop, so the caster is never the farthest target; if it is the only
        // target, FarthestTarget stays null.
        if (ActParam->int0 == IncludeCaster || TargetList.empty())
            TargetList.push_back(Unit);
    }

    void Move() override
    {
        PlActSpell::Move();
        // Sets the flag and reads its old value in one step, so the balls leave in the first Move
        // and in no later one.
        if (std::exchange(isThrown, true))
            return;
        for (const Ref<UnitBase>& target : TargetList)
            ThrowTo(target);
    }

private:
    static constexpr int IncludeCaster = -1;
    static constexpr float BallHeight = 0.8f;

    void ThrowTo(Ref<UnitBase> target)
    {
        // The way from the caster to itself has no length and gives no direction, so its own ball
        // takes the caster's rotation.
        const Quat facing = target == Unit ? Unit->Rotation : Quat::LookRotation(target->Position - Unit->Position);
        // The number in braces is 1 for the farthest ally's ball and 0 for the others: with allies
        // at distances 4 and 9, the one at 9 gets the 1.
        const Ref<ShlBase> ball = ShlBase::CreateShl(ActParam->Shl.at(0)->ShlSetup, Unit->Position, facing,
                                                     {target == FarthestTarget ? 1 : 0}, Unit);
        // A fixed height in the world, not one added to the caster's own.
        ball->Position.y = BallHeight;
        ball->SetTargetUnit(target);
        ball->Level = Player()->SelectedSkillLevel;
        for (const Ref<UnitBase>& ally : Unit->FriendUnits())
        {
            // Lists the ball's own target and the friends who get no ball. With friends A, B and C
            // and targets A and B, the ball for A lists A and C but not B, who has one of its own.
            if (ally == target || std::ranges::count(TargetList, ally) == 0)
                ball->CollisionManager->ExclusiveList.push_back(ally);
        }
    }

    bool isThrown = false;
    UnitList TargetList;
    Ref<UnitBase> FarthestTarget;
};

/// Recovers by the best "unconscious cure" of the living allies after `float0` frames, and ends `float1` frames later.
/// The count starts with the frame after the act's first.
class PlActHealBuff : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::WAIT_HEAL; break;
        case RNO::WAIT_HEAL:
            Timer += DeltaTime60;
            // If each call adds 1 and `float0` is 30 and `float1` 20, the heal comes in the 31st
            // call and the end in the 51st.
            if (Timer < ActParam->float0)
                break;
            Heal();
            // Starts the second wait from the heal itself, dropping whatever the first ran over.
            Timer = 0;
            Rno = RNO::WAIT_END;
            break;
        case RNO::WAIT_END:
            Timer += DeltaTime60;
            if (Timer < ActParam->float1)
                break;
            Rno = RNO::END;
            EndAction();
            break;
        case RNO::END: break;
        }
    }

private:
    void Heal()
    {
        int value = 0;
        for (const Ref<UnitBase>& ally : Unit->FriendUnits())
        {
            // The largest value counts, not the sum, and the caster's own is left out: allies with
            // 500 and 1000 give 1000.
            if (ally != Unit && !ally->IsDead)
                value = std::max(value, ally->PassiveParam->GetValue(SkillEffectID::UNCONSCIOUSNESS_CURE));
        }
        const float share = static_cast<float>(value) * DamageCtrl::FRACTION;
        // The cast drops the fraction: a tenth of 805 HP is 80.5 and heals 80. If no ally has the
        // passive, the amount is 0.
        Player()->RecoveryHP(static_cast<int>(static_cast<float>(Unit->DamageCtrl->HPMax()) * share), true);
    }

    enum class RNO
    {
        INIT,
        WAIT_HEAL,
        WAIT_END,
        END,
    };

    RNO Rno = RNO::INIT;
    float Timer = 0;
};

REFLECT(PlActHealFieldThrow, PlActSpell);
REFLECT(PlActInnocentHeartShl, PlActSpellBase);
REFLECT(PlActSanctuaryMove, PlActSpell);
REFLECT(PlActBuffBallSingle, PlActSpell);
REFLECT(PlActBuffBallMultiple, PlActSpell);
REFLECT(PlActHealBuff, CharacterActBase);
