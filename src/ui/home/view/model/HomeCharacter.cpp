/*
 * Drives a character's animator frame by frame. Until a shared controller is given, it passes the
 * special number, walk flag and personality on as parameters; after that the party personality
 * selects a repertoire, and _PartyAction sets the triggers of its gestures. A lasting gesture
 * spans many calls: its begin trigger is set together with a drawn loop count, and later frames
 * watch its continue state and set the end trigger once the count is passed. A pose request waits
 * in a flag until a choice can be made.
 */
#include "ui/home/view/model/HomeCharacter.h"

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"

REFLECT(HomeCharacter, HomeAnimatedModel,
        FIELDS(MotionManCode, MotionWomanCode, MotionBigCode, BreatheM, BeginRoveM, ContinueRoveM, EndRoveM, GymnaticsM,
               BeginCrossArmsM, ContinueCrossArmsM, EndCrossArmsM, RaiseHandM, HandsomePoseM, BreatheF, CheckF,
               BeginRestChinF, ContinueRestChinF, EndRestChinF, YawnF, BeginWaveHandF, ContinueWaveHandF, EndWaveHandF,
               BeginOverswingHandF, ContinueOverswingHandF, EndOverswingHandF, JumpF, SexyPoseF, BreatheD,
               BeginCrossArmsD, ContinueCrossArmsD, EndCrossArmsD, BeginRotateShoulderD, ContinueRotateShoulderD,
               EndRotateShoulderD, HitChestD, WeaponHolder, MotionTerm, IsAnimationAutoChange));

namespace home_character
{
using Name = std::string HomeCharacter::*;

/// Something to do, by the character's trigger names. Only a lasting gesture has the later fields; its continue
/// state is the prefix, the continue name and the group's suffix.
struct Gesture
{
    // Null stands for plain breathing: when it is drawn, no gesture starts.
    Name Trigger = nullptr;
    const char* Prefix = nullptr;
    Name Continue = nullptr;
    Name End = nullptr;
    // Both bounds can be drawn, as the upper one is raised by one for _Draw.
    int FewestLoops = 1;
    int MostLoops = 4;
};

// Being an ordinary entry of the idle lists, this gives the character a rest: in a list of two,
// about half the draws start nothing.
constexpr Gesture Breathe;
constexpr Gesture RoveM{&HomeCharacter::BeginRoveM, "Rove.", &HomeCharacter::ContinueRoveM, &HomeCharacter::EndRoveM};
constexpr Gesture GymnasticsM{&HomeCharacter::GymnaticsM};
constexpr Gesture CrossArmsAppealM{&HomeCharacter::BeginCrossArmsM, "CrossArms.", &HomeCharacter::ContinueCrossArmsM,
                                   &HomeCharacter::EndCrossArmsM};
constexpr Gesture RaiseHandAppealM{&HomeCharacter::RaiseHandM};
constexpr Gesture HandsomePoseAppealM{&HomeCharacter::HandsomePoseM};
constexpr Gesture CrossArmsD{&HomeCharacter::BeginCrossArmsD, "CrossArms.", &HomeCharacter::ContinueCrossArmsD,
                             &HomeCharacter::EndCrossArmsD};
constexpr Gesture RotateShoulderD{&HomeCharacter::BeginRotateShoulderD, "RotateShoulder.",
                                  &HomeCharacter::ContinueRotateShoulderD, &HomeCharacter::EndRotateShoulderD};
constexpr Gesture HitChestAppealD{&HomeCharacter::HitChestD};
constexpr Gesture CheckF{&HomeCharacter::CheckF};
constexpr Gesture RestChinF{&HomeCharacter::BeginRestChinF, "RestChin.", &HomeCharacter::ContinueRestChinF,
                            &HomeCharacter::EndRestChinF};
constexpr Gesture YawnF{&HomeCharacter::YawnF};
constexpr Gesture WaveHandAppealF{&HomeCharacter::BeginWaveHandF, "WaveHand.", &HomeCharacter::ContinueWaveHandF,
                                  &HomeCharacter::EndWaveHandF};
constexpr Gesture OverswingHandAppealF{&HomeCharacter::BeginOverswingHandF,
                                       "OverswingHand.",
                                       &HomeCharacter::ContinueOverswingHandF,
                                       &HomeCharacter::EndOverswingHandF,
                                       3,
                                       5};
constexpr Gesture JumpAppealF{&HomeCharacter::JumpF};
constexpr Gesture SexyPoseAppealF{&HomeCharacter::SexyPoseF};

struct Group
{
    // Together with the breathing name and the suffix it spells the one state from which a new
    // gesture may start.
    const char* Prefix;
    Name Breathe;
    Name Suffix;
    // Has to hold every gesture with a continue state that the group's repertoires use. One left
    // out would never be given its end trigger.
    std::vector<Gesture> Lasting;
};

/// The gestures of each list are equally likely.
struct Repertoire
{
    const Group* Kind;
    std::vector<Gesture> Top;
    std::vector<Gesture> Idle;
};

// Gives null for a number that is not a listed personality, such as the initial 0, and the
// character then gets no party triggers. The tables are built on the first call and live on, so
// the pointer stays valid.
const Repertoire* RepertoireOf(int partyPersonality)
{
    using enum HomeCharacter::PartyPersonality;
    static const Group Man{"Man.", &HomeCharacter::BreatheM, &HomeCharacter::MotionManCode, {RoveM, CrossArmsAppealM}};
    static const Group Big{
        "Big.", &HomeCharacter::BreatheD, &HomeCharacter::MotionBigCode, {RotateShoulderD, CrossArmsD}};
    static const Group Woman{"Woman.",
                             &HomeCharacter::BreatheF,
                             &HomeCharacter::MotionWomanCode,
                             {RestChinF, WaveHandAppealF, OverswingHandAppealF}};
    static const std::map<HomeCharacter::PartyPersonality, Repertoire> Repertoires{
        {NORMAL_M, {&Man, {CrossArmsAppealM}, {Breathe, RoveM}}},
        {HOT_M, {&Man, {RaiseHandAppealM}, {Breathe, GymnasticsM}}},
        {COOL_M, {&Man, {CrossArmsAppealM}, {Breathe, CrossArmsAppealM}}},
        {HANDSOME_M, {&Man, {HandsomePoseAppealM}, {Breathe, HandsomePoseAppealM}}},
        {YOUNG_M, {&Man, {HandsomePoseAppealM}, {Breathe, RoveM}}},
        {RESTLESS_M, {&Man, {CrossArmsAppealM, RaiseHandAppealM}, {Breathe, RoveM, GymnasticsM}}},
        {CALM_D, {&Big, {HitChestAppealD}, {Breathe, CrossArmsD}}},
        {POWER_D, {&Big, {HitChestAppealD}, {Breathe, RotateShoulderD}}},
        {ALL_D, {&Big, {HitChestAppealD}, {Breathe, CrossArmsD, RotateShoulderD}}},
        {NORMAL_F, {&Woman, {WaveHandAppealF}, {Breathe, CheckF}}},
        {ENNUI_F, {&Woman, {WaveHandAppealF}, {Breathe, RestChinF, YawnF}}},
        {SEXY_F, {&Woman, {SexyPoseAppealF}, {Breathe, RestChinF}}},
        {LIVELY_F, {&Woman, {OverswingHandAppealF, JumpAppealF}, {Breathe, JumpAppealF}}},
        {CHILD_F, {&Woman, {JumpAppealF}, {Breathe, OverswingHandAppealF}}},
    };
    const auto found = Repertoires.find(static_cast<HomeCharacter::PartyPersonality>(partyPersonality));
    return found != Repertoires.end() ? &found->second : nullptr;
}
} // namespace home_character

void HomeCharacter::CallAction(int action)
{
    _Animator->SetInteger("Action", action);
    _Animator->SetTrigger("IsAction");
}

void HomeCharacter::SetSilhouette()
{
    constexpr float Dazzling = 10.0f;
    for (const Ref<engine::Renderer>& renderer : GetComponentsInChildren<engine::Renderer>())
        renderer->GetMaterial()->SetColor("_Color", engine::Color::White * Dazzling);
}

void HomeCharacter::SetChangeMotion(Shared<engine::AnimatorController> controller)
{
    // Giving the same controller again does not set it anew, so a repeated call leaves the running
    // state alone.
    if (_Animator->Controller != controller)
        _Animator->SetController(std::move(controller));
    // Nothing lowers this flag again, so from here on OnFrame no longer writes the parameters of
    // the character's own controller.
    _IsAnimationChange = true;
}

void HomeCharacter::SetCenterPosition()
{
    _Animator->SetInteger("index", 1);
}

void HomeCharacter::PlayTopAction()
{
    // The flag is raised for this one try only. _PartyAction may return before it reads the flag
    // or may clear it; either way the earlier value is put back, so a request that was already
    // waiting keeps its turn.
    const bool wasPending = std::exchange(_IsTopMotion, true);
    _PartyAction(true);
    _IsTopMotion = wasPending;
}

void HomeCharacter::OnCreated()
{
    HomeAnimatedModel::OnCreated();
    // Seeded by the model's name, so that two different characters do not fidget in step.
    uint32_t seed = 2166136261u;
    // Equal names give equal seeds, so two copies of the same name draw the same sequence.
    for (const char letter : GetNode()->Name)
        seed = (seed ^ static_cast<uint8_t>(letter)) * 16777619u;
    _Dice.seed(seed);
}

// _Draw(1, 5) gives 1 to 4, and an empty range gives `min` without using up a number.
int HomeCharacter::_Draw(int min, int max)
{
    return max > min ? min + static_cast<int>(_Dice() % static_cast<uint32_t>(max - min)) : min;
}

void HomeCharacter::OnFrame()
{
    if (!_Animator)
        return;
    if (!_IsAnimationChange)
    {
        _Animator->SetInteger("Special", _SpecialId);
        _Animator->SetBool("IsWalk", IsWalk);
        _Animator->SetInteger("Personality", _Personality);
    }
    else if (IsAnimationAutoChange)
    {
        // While IsAnimationAutoChange is off this step is skipped, so a waiting pose goes on
        // waiting and a lasting gesture gets no end trigger from here.
        _PartyAction(false);
    }
}

// Each call first ends a lasting gesture that has played long enough and asks for breathing. Only
// the second half, which draws a new gesture, depends on the term, a waiting pose or a forced
// call.
void HomeCharacter::_PartyAction(bool isForceAction)
{
    using namespace home_character;
    const Repertoire* repertoire = RepertoireOf(_PartyPersonality);
    if (!repertoire)
        return;

    const Group& group = *repertoire->Kind;
    const std::string& suffix = this->*group.Suffix;
    const engine::AnimatorStateInfo state = _Animator->CurrentState();
    // With a count of 2, the end trigger is set once the continue state's normalized time is above
    // 2, that is, after two full plays.
    for (const Gesture& lasting : group.Lasting)
    {
        // During the fade out the trigger would stay set, and cut the next such gesture short.
        if (state.IsName(lasting.Prefix + this->*lasting.Continue + suffix) &&
            state.NormalizedTime > static_cast<float>(_MotionTime) && !_Animator->IsInTransition())
            _Animator->SetTrigger(this->*lasting.End);
    }
    _Animator->SetTrigger(this->*group.Breathe);

    // With a term of 100 a choice falls on every frame whose number is a multiple of 100, and the
    // max keeps a term of 0 from dividing by zero. A waiting pose makes every frame due, so it is
    // tried as soon as no transition runs.
    const bool isDue = _IsTopMotion || isForceAction || engine::Time::FrameCount() % std::max(1, MotionTerm) == 0;
    if (!isDue || _Animator->IsInTransition())
        return;
    // Reading the flag also clears it, so one request buys one draw from the appeal list.
    const std::vector<Gesture>& choices = std::exchange(_IsTopMotion, false) ? repertoire->Top : repertoire->Idle;
    const Gesture& gesture = choices[_Draw(0, static_cast<int>(choices.size()))];
    // A gesture starts only out of breathing. In another state its trigger could stay set and fire
    // later.
    if (!gesture.Trigger || !state.IsName(group.Prefix + this->*group.Breathe + suffix))
        return;
    _Animator->SetTrigger(this->*gesture.Trigger);
    // Draws 1 to 4 loops by default, and 3 to 5 for OverswingHandAppealF. A short gesture leaves
    // the old count in place, since the end check above looks only at lasting ones.
    if (gesture.Continue)
        _MotionTime = _Draw(gesture.FewestLoops, gesture.MostLoops + 1);
}
