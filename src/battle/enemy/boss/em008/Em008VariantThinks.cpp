// The thinks of the crab's variants, each told against the common cycle: the dark crab chains its drag punches, the
// huge crab punches only what has come into contact with it and otherwise fires its volley, the water crab walks its
// bubbles through their cycle, and the wood crab sprays poison at whoever comes close.
#include "battle/collision/buff/BuffParam.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em008/Em008Act.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/shell/enemy/em008/ShlKaniBubble.h"

namespace em008_thinks
{
using ATTACK_TYPE = Em008AttackType;
using COMBO_TYPE = Em008ComboType;
// The reach within which a player makes the wood crab choose its mist over any other attack.
constexpr float MistReach = 4;
// These three limits are tested with "less than": 1 bubble is few, 2 or 3 fall below SomeBubbles,
// 4 or 5 below ManyBubbles, and from 6 on the water crab may send them at the players.
constexpr int FewBubbles = 2;
constexpr int SomeBubbles = 4;
constexpr int ManyBubbles = 6;
// The length of the raid boss's round, used as the modulus of its attack count.
constexpr int RaidCycle = 3;
} // namespace em008_thinks

/// What the dark, water and wood thinks share: their entry and their frame.
class Em008VariantThink : public BossAct<Em008, EmActThink>
{
protected:
    using ATTACK_TYPE = Em008AttackType;
    using COMBO_TYPE = Em008ComboType;

    // Every think starts from the same ground: standing, with an empty hit list, normal damage and
    // no follow-up left over from the last attack.
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(false);
        Em->ClearHitList();
        Em->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER, 1);
        // This must come before OnEntry, which may replace AttackType: CurrentAction then still
        // holds the attack that was due, and the wood crab reads it back after its immediate
        // missile.
        Em->CurrentAction = Em->AttackType;
        OnEntry();
        em008_act::SetCombo(*Em, COMBO_TYPE::NONE);
        Em->SetFsmParameter("ComboCount", 0);
    }

    // Anger is checked first, so that the choice made in Dispatch goes by the state after that
    // check and not by an anger that has just run out.
    void Advance() override
    {
        Em->CheckAngerEnd();
        Dispatch();
    }

    // Runs between the saving of CurrentAction and the clearing of the combo, so an override may
    // swap the attack but a combo set here would be lost.
    virtual void OnEntry() {}
    // One switch over AttackType. A case that issues an attack also stores the one to follow, so
    // the cycle lives in Em->AttackType and outlasts this act; a case that only chooses leaves the
    // issuing to the next Advance.
    virtual void Dispatch() = 0;

    /// Issues the attack, with its follow-up where it has one.
    void Issue(std::optional<COMBO_TYPE> combo = std::nullopt) const
    {
        // Without an argument the combo is left alone, which after Init means NONE.
        em008_act::Issue(*Em);
        if (combo)
            em008_act::SetCombo(*Em, *combo);
    }

    // Prefers a player held in a bubble to the given one. The argument is evaluated before the
    // call, so the caller's search runs even when a prisoner is found, and the result is null when
    // there is neither.
    Ref<UnitBase> PrisonerOr(Ref<UnitBase> other) const
    {
        if (const Ref<PlayerBase> prisoner = Em->FindPrisoner())
            return prisoner;
        return other;
    }
};

/// The dark crab: punches twice, then its drag roll; angry, punch combos that end in a roll and a volley.
class Em008DarkActThink : public Em008VariantThink
{
    // Calm, the count runs 0, 1, 2: THINK picks PUNCH, the first punch leaves 1 and repeats, the
    // second leaves 2 and leads to ROLLING_COMBO, then back to THINK. Angry, PUNCH_COMBO leads to
    // PUNCH_ROLLING_MISSILE_COMBO and back to THINK.
    void Dispatch() override
    {
        switch (Em->AttackType)
        {
        case ATTACK_TYPE::THINK:
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::PUNCH_COMBO : ATTACK_TYPE::PUNCH;
            Em->AttackCount = 0;
            // Init stored THINK here, so the choice has to be written again: the dark punch
            // compares CurrentAction with PUNCH before it turns on a player without mana.
            Em->CurrentAction = Em->AttackType;
            break;
        case ATTACK_TYPE::PUNCH:
            Issue();
            Em->SetTargetUnit(FindNearestPlayer());
            ++Em->AttackCount;
            // Anger that sets in between two punches drops the rest of the calm round and goes
            // through THINK to open the angry one.
            if (Em->IsAnger)
                Em->AttackType = ATTACK_TYPE::THINK;
            else
                Em->AttackType = Em->AttackCount < 2 ? ATTACK_TYPE::PUNCH : ATTACK_TYPE::ROLLING_COMBO;
            break;
        case ATTACK_TYPE::PUNCH_COMBO:
            Issue(COMBO_TYPE::PUNCH_PUNCH);
            // Anger is read again at each link, so a chain begun in anger falls back to THINK once
            // the anger is over.
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::PUNCH_ROLLING_MISSILE_COMBO : ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::ROLLING_COMBO:
            Issue(COMBO_TYPE::PUNCH_ROLLING);
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::PUNCH_ROLLING_MISSILE_COMBO : ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::PUNCH_ROLLING_MISSILE_COMBO:
            Issue(COMBO_TYPE::PUNCH_ROLLING);
            Em->AttackType = ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::MISSILE_COMBO:
            Issue(COMBO_TYPE::PUNCH_MISSILE);
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::PUNCH_ROLLING_MISSILE_COMBO : ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::ROLLING:
            Issue();
            Em->SetTargetUnit(FindFarthestPlayer());
            Em->AttackType = ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::MISSILE:
            Issue();
            Em->AttackType = ATTACK_TYPE::THINK;
            break;
        default:
            // The dark crab knows no other attack: it waits for its flow to move it on.
            break;
        }
    }
};

/// The water crab: bubbles while it has few, water balls and punches at its prisoners, a splash when angry.
class Em008WaterActThink : public Em008VariantThink
{
    // Attacks alternate with two kinds of choosing: Choose for a fresh round, AfterBubbles once
    // bubbles or a splash have gone out. Neither issues anything; the attack they store goes out
    // on the next Advance.
    void Dispatch() override
    {
        // This overwrites AttackType before the switch reads it, so for a raid boss the follow-ups
        // stored by the cases below have no say; only AttackCount carries its round forward.
        if (Em->IsRaidBoss)
            RaidCycle();
        switch (Em->AttackType)
        {
        case ATTACK_TYPE::THINK_BUBBLE: AfterBubbles(); break;
        case ATTACK_TYPE::PUNCH:
            Issue();
            Em->SetTargetUnit(PrisonerOr(FindNearestPlayer()));
            ++Em->AttackCount;
            // Calm, a punch and a water ball make one round in either order: from 0 the punch
            // leaves 1 and calls the water ball, which leaves 2 and returns to THINK.
            Em->AttackType = Em->IsAnger || Em->AttackCount > 1 ? ATTACK_TYPE::THINK : ATTACK_TYPE::WATER_BALL;
            break;
        case ATTACK_TYPE::ROLLING:
            Issue();
            ++Em->AttackCount;
            Em->SetTargetUnit(PrisonerOr(FindFarthestPlayer()));
            Em->AttackType = ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::PUNCH_COMBO:
            Issue(COMBO_TYPE::PUNCH_PUNCH);
            Em->SetTargetUnit(PrisonerOr(FindNearestPlayer()));
            ++Em->AttackCount;
            // Calm, the combo closes with a roll. Angry, it alternates with the double water ball
            // for as long as at least two bubbles are left.
            if (!Em->IsAnger)
                Em->AttackType = ATTACK_TYPE::ROLLING;
            else
                Em->AttackType =
                    Em->BubbleCount() < em008_thinks::FewBubbles ? ATTACK_TYPE::THINK : ATTACK_TYPE::DOUBLE_WATER_BALL;
            break;
        case ATTACK_TYPE::BUBBLE_ATTACK:
            Issue();
            Em->AttackCount = 0;
            // The pattern is stored along with the issue because the act, when it blows the
            // bubbles later, hands SetBubble nothing but the shell's setup.
            Em->BubbleType = Em->ThinkBubbleType();
            Em->AttackType = ATTACK_TYPE::THINK_BUBBLE;
            break;
        case ATTACK_TYPE::SPLASH:
            Issue();
            Em->AttackCount = 0;
            Em->BubbleType = Em008BubbleType::PRISON_GUARD;
            Em->AttackType = ATTACK_TYPE::THINK_BUBBLE;
            break;
        case ATTACK_TYPE::SPLASH_ROLLING:
            Issue(COMBO_TYPE::SPLASH_ROLLING);
            // Starting at 1 instead of 0 shortens the calm round that follows: a punch raises the
            // count to 2 and goes straight back to THINK, with no water ball after it.
            Em->AttackCount = 1;
            Em->BubbleType = Em008BubbleType::ROLLING;
            Em->AttackType = ATTACK_TYPE::THINK_BUBBLE;
            break;
        case ATTACK_TYPE::WATER_BALL:
            Issue();
            ++Em->AttackCount;
            Em->SetTargetUnit(PrisonerOr(FindNearestPlayer()));
            Em->AttackType = Em->IsAnger || Em->AttackCount > 1 ? ATTACK_TYPE::THINK : ATTACK_TYPE::PUNCH;
            break;
        case ATTACK_TYPE::DOUBLE_WATER_BALL:
            Issue(COMBO_TYPE::WATER_BALL_WATER_BALL);
            ++Em->AttackCount;
            Em->SetTargetUnit(PrisonerOr(FindNearestPlayer()));
            if (!Em->IsAnger || Em->BubbleCount() < em008_thinks::FewBubbles)
                Em->AttackType = ATTACK_TYPE::THINK;
            else
                Em->AttackType = ATTACK_TYPE::PUNCH_COMBO;
            break;
        case ATTACK_TYPE::BUBBLE_ROLLING:
            Issue(COMBO_TYPE::BUBBLE_ROLLING);
            Em->AttackCount = 0;
            Em->BubbleType = Em008BubbleType::PRISON_BUBBLE_BREAKER;
            Em->SetTargetUnit(Em->FindBubbleBreaker());
            Em->AttackType = ATTACK_TYPE::THINK_BUBBLE;
            break;
        case ATTACK_TYPE::REMOTE_BUBBLE:
            Issue();
            Em->AttackType = ATTACK_TYPE::PUNCH_COMBO;
            break;
        default: Choose(); break;
        }
    }

    // Count 0 gives a punch, 1 a water ball and 2 a splash, with the stronger forms of the first
    // two in anger. The punch and water ball cases raise the count; the splash case sets it back
    // to 0 within the same Dispatch.
    void RaidCycle()
    {
        // As long as an angry boss's turn count is 0, the round is held at its start, so anger
        // opens with the punch combo wherever the calm round stood.
        if (Em->IsAnger && Em->AngerTurnCount == 0)
            Em->AttackCount = 0;
        // The constant needs its namespace here, since the method of the same name hides it inside
        // the class.
        switch (Em->AttackCount % em008_thinks::RaidCycle)
        {
        case 2:
            Em->AttackType = ATTACK_TYPE::SPLASH;
            ++Em->AttackCount;
            break;
        case 1: Em->AttackType = Em->IsAnger ? ATTACK_TYPE::DOUBLE_WATER_BALL : ATTACK_TYPE::WATER_BALL; break;
        default: Em->AttackType = Em->IsAnger ? ATTACK_TYPE::PUNCH_COMBO : ATTACK_TYPE::PUNCH; break;
        }
        Em->CurrentAction = Em->AttackType;
    }

    // The limit itself counts: a ratio equal to BeSeriousHpRatio is already serious.
    bool IsSerious() const { return Em->HpRatio() <= Em->BeSeriousHpRatio; }

    // Anger splashes whatever the number of bubbles. Calm, 3 bubbles call for new ones; with 4,
    // two free players have bubbles sent at them, while one or none gets the double water ball.
    void Choose()
    {
        using namespace em008_thinks;
        if (Em->IsAnger)
            Em->AttackType = IsSerious() ? ATTACK_TYPE::SPLASH_ROLLING : ATTACK_TYPE::SPLASH;
        else if (Em->BubbleCount() < SomeBubbles)
            Em->AttackType = IsSerious() ? ATTACK_TYPE::BUBBLE_ROLLING : ATTACK_TYPE::BUBBLE_ATTACK;
        else
            Em->AttackType = Em->FreePlayerCount() > 1 ? ATTACK_TYPE::REMOTE_BUBBLE : ATTACK_TYPE::DOUBLE_WATER_BALL;
        // The acts read this as well: the splash and the remote bubble turn to the last player on
        // leaving only when it says SPLASH_ROLLING.
        Em->CurrentAction = Em->AttackType;
    }

    // Weighs how many bubbles are out against how many players are still free. Angry with 5
    // bubbles gives the double water ball; with 6, two free players and low health it gives the
    // remote bubble.
    void AfterBubbles()
    {
        using namespace em008_thinks;
        const int bubbles = Em->BubbleCount();
        const bool fewFree = Em->FreePlayerCount() <= 1;
        // Tested before anger, so a serious crab with 0 or 1 bubble blows new ones even while
        // angry.
        if (bubbles < FewBubbles && IsSerious())
            Em->AttackType = ATTACK_TYPE::BUBBLE_ROLLING;
        else if (Em->IsAnger)
        {
            if (bubbles < SomeBubbles)
                Em->AttackType = ATTACK_TYPE::PUNCH_COMBO;
            else if (bubbles < ManyBubbles || fewFree)
                Em->AttackType = ATTACK_TYPE::DOUBLE_WATER_BALL;
            else
                Em->AttackType = IsSerious() ? ATTACK_TYPE::REMOTE_BUBBLE : ATTACK_TYPE::DOUBLE_WATER_BALL;
        }
        else if (bubbles < SomeBubbles)
            Em->AttackType = ATTACK_TYPE::PUNCH;
        else if (bubbles < ManyBubbles || fewFree)
            Em->AttackType = ATTACK_TYPE::WATER_BALL;
        else
            Em->AttackType = ATTACK_TYPE::REMOTE_BUBBLE;
        Em->CurrentAction = Em->AttackType;
    }
};

/// The wood crab: the common cycle, with poison mist for whoever stands close.
class Em008WoodActThink : public Em008VariantThink
{
    void OnEntry() override
    {
        // Slips a missile in ahead of the attack that was due. AttackCount is left untouched, so
        // the interrupted round can go on from where it stood.
        if (Em->AllwaysMissile && Em->MissileTurn < 1 && !Em->IsAnger)
            Em->AttackType = ATTACK_TYPE::MISSILE_IMMEDIATE;
    }

    void Dispatch() override
    {
        switch (Em->AttackType)
        {
        case ATTACK_TYPE::PUNCH:
            Issue();
            Em->SetTargetUnit(FindNearestPlayer());
            ++Em->AttackCount;
            if (Em->IsAnger)
                Em->AttackType = ATTACK_TYPE::THINK;
            else if (Em->IsAppear(WaveUnitAppearType::Em008Punch) || Em->AttackCount < 2)
                Em->AttackType = ATTACK_TYPE::PUNCH;
            else
                Em->AttackType = ATTACK_TYPE::ROLLING;
            break;
        case ATTACK_TYPE::PUNCH_COMBO:
            Issue(COMBO_TYPE::PUNCH_PUNCH);
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::MISSILE_COMBO : ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::ROLLING_COMBO:
            Issue(COMBO_TYPE::PUNCH_ROLLING);
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::MISSILE_COMBO : ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::PUNCH_ROLLING_MISSILE_COMBO:
            // With AllwaysMissile set, this case only swaps the attack and issues nothing; the
            // roll combo goes out on the next Advance.
            if (Em->AllwaysMissile)
            {
                Em->AttackType = ATTACK_TYPE::ROLLING_COMBO;
                break;
            }
            Issue(COMBO_TYPE::PUNCH_ROLLING);
            Em->AttackType = ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::MISSILE_COMBO:
            // The same swap turns the angry exchange of roll and missile combos into roll combos
            // alone, as ROLLING_COMBO leads here and is sent back.
            if (Em->AllwaysMissile)
            {
                Em->AttackType = ATTACK_TYPE::ROLLING_COMBO;
                break;
            }
            Issue(COMBO_TYPE::PUNCH_MISSILE);
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::ROLLING_COMBO : ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::ROLLING:
            Issue();
            Em->SetTargetUnit(FindFarthestPlayer());
            Em->AttackType = ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::MISSILE:
            if (Em->AllwaysMissile)
            {
                Em->AttackType = ATTACK_TYPE::PUNCH;
                break;
            }
            Issue();
            Em->AttackType = ATTACK_TYPE::THINK;
            break;
        case ATTACK_TYPE::MISSILE_IMMEDIATE:
            Issue();
            // Calm, this returns to the attack Init saved before OnEntry replaced it: a due PUNCH
            // is followed up as PUNCH.
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::ROLLING_COMBO : Em->CurrentAction;
            break;
        case ATTACK_TYPE::POISON_MIST:
            Issue();
            Em->SetTargetUnit(FindNearestPlayer());
            Em->AttackType = ATTACK_TYPE::THINK;
            break;
        default: Choose(); break;
        }
    }

    void Choose()
    {
        const bool isClose = !FindPlayers(180, 0, em008_thinks::MistReach, 0).empty();
        // Closeness is tested before anger, so the mist comes first in either mood.
        if (isClose)
            Em->AttackType = ATTACK_TYPE::POISON_MIST;
        else
            Em->AttackType = Em->IsAnger ? ATTACK_TYPE::PUNCH : ATTACK_TYPE::ROLLING;
        Em->AttackCount = 0;
        Em->CurrentAction = Em->AttackType;
    }
};

/// The huge crab: it punches, at most twice, only once something has touched it while it thought; otherwise it fires
/// its volley.
class Em008HugeActThink : public BossAct<Em008, EmActThink>
{
public:
    // The numbers written to the state machine's "AttackType" parameter. They are separate from
    // Em008AttackType, which Em->AttackType holds, although both have a PUNCH and a MISSILE.
    enum class ATTACK_TYPE
    {
        PUNCH = 100,
        MISSILE = 200,
    };
    enum class RNO
    {
        INIT,
        MOVE,
    };

    // Set by OnAttackCheck and cleared in Init, so only contact made during the present think can
    // bring a punch.
    bool AttackCheck = false;
    RNO Rno = RNO::INIT;

private:
    // AttackCount is not reset here: it has to last from one think to the next for the limit of
    // two punches to work.
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(false);
        Em->ClearHitList();
        Em->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER, 1);
        AttackCheck = false;
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        Em->CheckAngerEnd();
        // The first call decides nothing, which leaves time for a contact to be noted before the
        // choice.
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            return;
        }
        switch (Em->AttackType)
        {
        case Em008AttackType::MISSILE: Missile(); break;
        case Em008AttackType::PUNCH: Punch(); break;
        default:
            // With contact in each think, counts 0 and 1 give punches; at 2 the test fails and the
            // volley follows, which sets the count back to 0.
            Em->AttackType = AttackCheck && Em->AttackCount < 2 ? Em008AttackType::PUNCH : Em008AttackType::MISSILE;
            break;
        }
    }

    void Punch()
    {
        Em->SetFsmParameter("AttackType", static_cast<int>(ATTACK_TYPE::PUNCH));
        Em->SetFsmParameter("ToAttack", true);
        Em->SetTargetUnit(FindNearestPlayer());
        ++Em->AttackCount;
        Em->AttackType = Em008AttackType::THINK;
    }

    // Sets no target, unlike Punch, because the volley's wind-up act aims at the farthest player
    // itself.
    void Missile()
    {
        Em->SetFsmParameter("AttackType", static_cast<int>(ATTACK_TYPE::MISSILE));
        Em->SetFsmParameter("ToAttack", true);
        Em->AttackCount = 0;
        Em->AttackType = Em008AttackType::THINK;
    }

    // Only takes note of the contact; the result is still the base's.
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const Ref<UnitBase> unit = other.Unit;
        // Units under AMBUSH or HATE_DOWN do not provoke a punch. A contact without a unit, or one
        // without buff data, counts as a provocation.
        const bool hidden =
            unit && unit->BuffParam &&
            (unit->BuffParam->IsBuff(SkillEffectID::AMBUSH) || unit->BuffParam->IsBuff(SkillEffectID::HATE_DOWN));
        if (!hidden)
            AttackCheck = true;
        return BossAct::OnAttackCheck(mine, other);
    }
};

// The thinks are registered under EmActThink, passing over the abstract class that three of them
// share.
REFLECT(Em008DarkActThink, EmActThink);
REFLECT(Em008WaterActThink, EmActThink);
REFLECT(Em008WoodActThink, EmActThink);
REFLECT(Em008HugeActThink, EmActThink);
