// The judgement: a shell that strikes the characters in its reach with its main attack, holds each one in a slow
// phase, plays it back at double speed for a moment and ends with a clash, after which its attacks reach only them.

#include "battle/character/CharacterBase.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"

#include <algorithm>
#include <array>
#include <utility>

/// Judges up to ten characters, each through its own steps; the flow learns of the clash by "IsActionEnd" and of a
/// lone boss that stands its ground by "AbortAction".
class ShlJudgement : public ShlBase
{
public:
    // The step of one slot. The full course is HIT, SLOW, FAST, CLASH; a slot leaves it early for
    // END when its character is gone at HIT, a lone boss withstands the blow or the playback is
    // refused.
    enum class RNO
    {
        NONE,
        HIT,
        SLOW,
        FAST,
        CLASH,
        END,
    };

    // Sizes the per-character arrays. Judge stops adding at this number, which keeps Step's index
    // inside them.
    static constexpr size_t Slots = 10;
    static constexpr const char* MainAttackName = "JudgementMain";
    static constexpr float ClashAt = 250; ///< Frames from the strike to the clash, the slow phase included.
    static constexpr float SpeedUp = 2;   ///< The time rate of the playback.
    static constexpr float PlaybackFrames = 16;
    static constexpr float BlownBossPlaybackFrames = 30;

    void Init() override
    {
        ShlBase::Init();
        Rno.fill(RNO::NONE);
        Timer.fill(0);
        // Each slot gets its own copy, so changing DefSlowTime after Init has no effect on this
        // run.
        SlowTime.fill(DefSlowTime);
        EmUnits.clear();
        BlowEffectList.clear();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Shared<::AttackParam>& attack = mine.AttackParam();
        // The main attack picks characters; a hit by another attack, or one without parameters,
        // closes the judgement. Judge has to run before the base class, because it may swap the
        // attack parameters that the base then works with.
        if (attack && attack->AttackName == MainAttackName)
            Judge(mine, other.Unit);
        else
            EndAll();
        return ShlBase::OnAttack(mine, other);
    }

    void Move() override
    {
        ShlBase::Move();
        // A judgement that struck nobody has nobody to hold.
        if (EmUnits.empty() && Fsm && Fsm->CurrentState().Name == "Hold")
            SetFlow("AbortAction");
        FollowWithBlowEffects();
        for (size_t i = 0; i < EmUnits.size(); ++i)
            Step(i);
    }

    void Final() override
    {
        for (VfxHandle& effect : BlowEffectList)
        {
            if (effect)
                std::exchange(effect, nullptr)->Stop();
        }
        BlowEffectList.clear();
        ShlBase::Final();
    }

    std::array<RNO, Slots> Rno{};
    std::array<float, Slots> Timer{};
    std::array<float, Slots> SlowTime{};
    std::vector<Ref<CharacterBase>> EmUnits;
    std::vector<VfxHandle> BlowEffectList;
    float DefSlowTime = 230;

private:
    using REACTION = AttackParam::DAMAGE_REACTION;

    static bool IsBoss(const CharacterBase& character) { return character.IsBossSize(); }

    void SetFlow(const char* name)
    {
        if (Fsm)
            Fsm->SetParameter(name, true);
    }

    void Judge(HitInfo& mine, const Ref<UnitBase>& struck)
    {
        if (!struck)
            return;
        // The shell moves to the latest unit struck and targets it, even when that unit is no
        // character or comes after the tenth.
        Position = struck->Position;
        SetTargetUnit(struck);
        const Ref<CharacterBase> character = struck.As<CharacterBase>();
        // Beyond the tenth, a struck character is only struck.
        if (!character || EmUnits.size() >= Slots)
            return;
        const bool boss = IsBoss(*character);
        // A boss is struck with the first entry of the attack's pool in place of the attack
        // itself; an empty pool leaves the attack as it is.
        if (boss && !mine.AttackParam()->AttackParamPool.empty())
            mine.SetAttackParam(mine.AttackParam()->AttackParamPool.front());
        const VfxHandle blow = VfxSystem::Instance()->Play(boss ? "efp_judgementblowboss_00" : "efp_judgementblow_00",
                                                           character->GetNode(), character->DeltaTimeCtrl);
        // The size before the push is the index of the new slot: with two characters held, the
        // third gets slot 2.
        Rno[EmUnits.size()] = RNO::HIT;
        EmUnits.push_back(character);
        // Pushed even when no effect came back, so that an effect and its character keep the same
        // index.
        BlowEffectList.push_back(blow);
    }

    void EndAll()
    {
        SetFlow("IsActionEnd");
        // Slots still in their slow or fast phase stop here without a clash of their own. Their
        // blow effects run on until Final.
        Rno.fill(RNO::END);
    }

    void FollowWithBlowEffects()
    {
        for (size_t i = 0; i < BlowEffectList.size() && i < EmUnits.size(); ++i)
        {
            const VfxHandle& effect = BlowEffectList[i];
            const Ref<CharacterBase>& character = EmUnits[i];
            if (!effect || !character)
                continue;
            // Without a centre node the effect keeps its position, and its scale is still updated.
            if (const Ref<engine::Node> trans = character->FindTransform(UnitBase::DEF_CENTER_TRANS))
                effect->GetNode()->SetPosition(trans->Position());
            const float scale = character->CharacterModelSetup() ? character->CharacterModelSetup()->BuffScale : 1;
            effect->GetNode()->SetLocalScale({scale, scale, scale});
        }
    }

    void Step(size_t i)
    {
        const Ref<CharacterBase>& character = EmUnits[i];
        switch (Rno[i])
        {
        case RNO::NONE: Rno[i] = RNO::END; break;
        case RNO::HIT:
            if (!character)
            {
                Rno[i] = RNO::END;
                break;
            }
            Rno[i] = RNO::SLOW;
            // The reaction is read here and not in Judge, which runs before the base class has
            // handled the hit. A boss struck alone that is not knocked down by the head aborts the
            // flow; with a second character held it goes on to SLOW, and PlayBack decides.
            if (IsBoss(*character) && EmUnits.size() == 1 &&
                character->DamageCtrl->DamageReaction != REACTION::HEAD_KNOCKDOWN)
            {
                SetFlow("AbortAction");
                Rno[i] = RNO::END;
            }
            break;
        case RNO::SLOW:
            Timer[i] += DeltaTime60();
            if (Timer[i] >= SlowTime[i])
            {
                // FAST counts from zero on the same timer.
                Timer[i] = 0;
                Rno[i] = PlayBack(*character) ? RNO::FAST : RNO::END;
            }
            break;
        case RNO::FAST:
            Timer[i] += DeltaTime60();
            // The slow time is taken off so that the clash keeps its distance from the strike: 230
            // slow frames leave 20 here, and 200 would leave 50. A slow time above 250 brings the
            // clash on the first FAST step.
            if (Timer[i] >= ClashAt - SlowTime[i])
                Clash(i);
            break;
        case RNO::CLASH:
            // This step runs on each Move after the clash, so the count keeps the character from
            // being listed again and again.
            if (character && std::ranges::count(CollisionManager->ExclusiveList, character) == 0)
                CollisionManager->ExclusiveList.push_back(character);
            break;
        case RNO::END: break;
        }
    }

    /// Speeds the character up after its slow phase, when its reaction allows; false when it does not.
    static bool PlayBack(CharacterBase& character)
    {
        const REACTION reaction = character.DamageCtrl->DamageReaction;
        float frames = 0;
        // A boss gets 16 frames for a head knockdown and 30 for a blown body; others get 16 for
        // HEAD_BLOWN_2 alone, and traps none. Zero means no playback, which sends the slot to END
        // without a clash.
        if (IsBoss(character))
            frames = reaction == REACTION::HEAD_KNOCKDOWN ? PlaybackFrames
                     : reaction == REACTION::BODY_BLOWN   ? BlownBossPlaybackFrames
                                                          : 0;
        else if (reaction == REACTION::HEAD_BLOWN_2 && !character.IsTrap())
            frames = PlaybackFrames;
        if (frames == 0)
            return false;
        character.DeltaTimeCtrl->SetSpeed(SpeedUp, frames);
        return true;
    }

    void Clash(size_t i)
    {
        const Ref<CharacterBase>& character = EmUnits[i];
        // A character that has gone gets no clash effect, but its blow effect is still stopped and
        // the flow is still told.
        if (character)
        {
            const bool boss = IsBoss(*character);
            if (const VfxHandle clash = VfxSystem::Instance()->Play(
                    boss ? "efp_judgementclashboss_00" : "efp_judgementclash_00", character->Position))
                clash->SetConstraintTarget(character->GetNode());
        }
        // Emptying the handle makes FollowWithBlowEffects and Final pass over this slot.
        if (i < BlowEffectList.size() && BlowEffectList[i])
            std::exchange(BlowEffectList[i], nullptr)->Stop();
        // The first slot to get here tells the flow; the others keep stepping until a later attack
        // calls EndAll.
        SetFlow("IsActionEnd");
        Rno[i] = RNO::CLASH;
    }
};

REFLECT(ShlJudgement, ShlBase);
