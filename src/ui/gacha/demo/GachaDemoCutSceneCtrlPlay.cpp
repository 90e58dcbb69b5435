// What the player does in the draw's presentation, and the effects and sounds keyed to its figures.
#include "battle/framework/records/CharacterBundle.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/TransformExt.h"
#include "core/audio/AliasTables.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "core/touch/TouchSystem.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "ui/gacha/demo/GachaDemoCutSceneCtrl.h"

namespace gacha_demo_cut_scene_ctrl_play
{
constexpr float FlickAngleDegrees = 45;
// Measured from CamPivotObj, to which TransitionLastCut ties the aura.
constexpr Vec3 SuperAuraOffset{4.03f, 1.08f, -0.015f};

// Matches "door" anywhere in the target and respects case, so "big_door" is a door row and "Door"
// is not.
bool IsDoorRow(const GachaDemoCutSceneTableData& row)
{
    return row.motionTargetKind == GachaDemoMotionTargetKind::Om && row.target.find("door") != std::string::npos;
}
} // namespace gacha_demo_cut_scene_ctrl_play

// Resolves the row's effect and sound names once and stores armed runners; nothing plays until
// runEffect. The containers keep the entry's address, so the vector that holds the figure must not
// grow or be cleared while they are in use.
void GachaDemoCutSceneCtrl::PrepareEffects(const GachaDemoCutSceneTableData& row, const GachaCharacter* entry)
{
    // The values by which list names are resolved.
    Rarity rarity = Rarity::Rare2;
    // NONE and a small build remain in force for camera and prop rows, so those rows can match
    // only list entries that are not tied to a job or to the big size.
    JOB_TYPE job = JOB_TYPE::NONE;
    bool isBig = false;
    if (row.motionTargetKind == GachaDemoMotionTargetKind::Camera)
    {
        // Without an entry the runners go to the shared null container, which runEffect plays
        // against CamPivotObj.
        entry = nullptr;
        if (const GachaCharacter* current = _IsDemoStart ? CurrentCharacter() : nullptr)
            rarity = current->m_Rarity;
    }
    else if (row.motionTargetKind == GachaDemoMotionTargetKind::Om)
    {
        // A door keeps its entry and takes its rarity, so its effects can vary with the character.
        // Other props are treated as having no figure.
        if (!gacha_demo_cut_scene_ctrl_play::IsDoorRow(row))
            entry = nullptr;
        else if (entry)
            rarity = entry->m_Rarity;
    }
    else if (entry)
    {
        rarity = entry->m_Rarity;
        job = entry->m_job;
        isBig = entry->m_IsBigChara;
    }

    // Rows for the same figure share one container, so a later row adds to the runners already
    // there.
    auto container = std::ranges::find(cutEffectContainerList, entry, &CutEffectContainer::target);
    if (container == cutEffectContainerList.end())
        container = cutEffectContainerList.insert(container, CutEffectContainer{entry, {}, {}});

    if (row.effectTable)
    {
        for (const auto& effect : row.effectTable->GetList())
        {
            Vec3 inherited{1, 1, 1};
            std::string name = effect->effectName;
            // The name may be a category or a plain effect name. A plain name is used as it is,
            // with a scale of 1.
            if (EffectList->isContaineListCategoryName(name))
            {
                name = EffectList->searchEffectName(inherited, effect->effectName, job, rarity, isBig);
                // The category exists but has no row for this job, rarity and size, so this figure
                // simply goes without the effect.
                if (name.empty())
                    continue;
            }
            Ref<engine::Node> followed;
            if (entry && !effect->targetTrans.empty())
            {
                followed = SorvaneLibrary::TransformExt::FindTransform(entry->m_ModelObj, effect->targetTrans);
                if (!followed)
                {
                    engine::Log::Warning("Transの指定先がないですぞ！");
                    break;
                }
            }
            container->Add(CutEffectController{name, entry, followed, effect, inherited, true});
        }
    }
    if (row.seTable)
    {
        for (const auto& se : row.seTable->GetList())
        {
            std::string name = se->seName;
            if (SeList->isContaineListCallName(name))
            {
                name = SeList->searchSeName(se->seName, job, rarity);
                if (name.empty())
                    continue;
            }
            container->Add(CutSeController{se, name, true});
        }
    }
}

// Fires the armed runners whose moment has come. A container whose figure is missing or inactive
// is passed over with its runners unchanged, so they can still fire once the figure is shown.
void GachaDemoCutSceneCtrl::runEffect()
{
    for (CutEffectContainer& container : cutEffectContainerList)
    {
        const Ref<engine::Node> figure = container.target ? container.target->m_ModelObj : CamPivotObj;
        if (!figure || !figure->IsActive())
            continue;
        const Ref<engine::Animator> animator = figure->GetComponentInChildren<engine::Animator>();
        float time = 0;
        float length = 0;
        if (animator)
        {
            const engine::AnimatorStateInfo state = animator->CurrentState();
            // Keeps only the position within the current loop: 3.2 loops become 0.2.
            time = state.NormalizedTime - std::floor(state.NormalizedTime);
            length = state.Length;
        }
        // A runner is armed again while a later loop of its figure's animation is before its start.
        const auto before = [&](float start) { return length > 0 ? time < start / length : false; };
        for (CutEffectController& runner : container.effectList)
        {
            // A row marked isLoop skips this branch, so it fires without waiting and is not armed
            // again here.
            if (before(runner.data->start) && !runner.data->isLoop)
                runner.isAble = true;
            else if (runner.isAble)
                FireEffect(runner);
        }
        for (CutSeController& runner : container.seList)
        {
            if (before(runner.data->start) && !runner.data->isLoop)
                runner.isAble = true;
            else if (runner.isAble)
                FireSe(runner, container.target);
        }
    }
}

void GachaDemoCutSceneCtrl::FireEffect(CutEffectController& runner)
{
    // Disarmed before playing, so a missing effect gives one warning and not one on every pass.
    runner.isAble = false;
    const GachaDemoEffectTableData& row = *runner.data;
    const Quat rotation = Quat::Euler(row.rotation);
    // Without a transform to follow, the effect is placed in the world from this node's pose. The
    // row's position is added as it stands and is not turned by the node's rotation.
    VfxHandle effect = runner.targetTrans
                           ? VfxSystem::Instance()->Play(runner.effectName)
                           : VfxSystem::Instance()->Play(runner.effectName, row.position + GetNode()->Position(),
                                                         rotation * GetNode()->Rotation());
    if (!effect)
    {
        engine::Log::Warning("Effect: エフェクトがありませんのでスルーしますー");
        return;
    }
    // With a transform, the row's position and rotation become offsets from it, so the effect
    // moves with the figure.
    if (runner.targetTrans)
    {
        effect->SetConstraintTarget(runner.targetTrans);
        effect->PositionOffset = row.position;
        effect->RotationOffset = rotation;
    }
    effect->GetNode()->SetLocalScale(Scale(row.scale, runner.inheritScale));
}

// An alias is looked up in the character's own sound table, and the first match plays. Without a
// figure, a bundle or a matching alias there is silence.
void GachaDemoCutSceneCtrl::FireSe(CutSeController& runner, const GachaCharacter* target)
{
    runner.isAble = false;
    if (runner.data->callType == SeCallType::SE_NAME)
    {
        AudioSystem::Instance()->Play(runner.seName);
        return;
    }
    const Shared<SEList> aliases =
        target && target->m_CharacterBundle ? target->m_CharacterBundle->SEList : Shared<SEList>{};
    if (!aliases)
        return;
    for (const auto& alias : aliases->GetList())
    {
        if (alias->AliasName == runner.seName)
        {
            AudioSystem::Instance()->Play(alias->CallName);
            return;
        }
    }
}

// Follows one finger through BEGIN and TAP and judges the movement on release. A flick must start
// in the half of the screen with the lower y, head towards greater y, and be longer than a share
// of the screen height.
void GachaDemoCutSceneCtrl::ReadFlick()
{
    const Ref<TouchSystem> touches = TouchSystem::Instance();
    const bool touching = touches->touchCountGame() > 0;
    const float height = static_cast<float>(engine::Screen::Height);
    const float width = static_cast<float>(engine::Screen::Width);
    const float least = height * FlickDetectionMinRate;
    if (touchRno == TouchRno::BEGIN)
    {
        if (touching)
        {
            touchRno = TouchRno::TAP;
            BasePosition = touches->GetTouchGame(0)->position();
        }
        return;
    }
    if (touching)
    {
        const Vec2 position = touches->GetTouchGame(0)->position();
        MoveVec = position - BasePosition;
        // The base follows the finger while its steps are short, so slow dragging does not add up.
        // If the limit is 50, steps of 30 keep moving the base. One step of 80 holds it in place,
        // and a further 40 makes the movement 120.
        if (MoveVec.Length() <= least)
            BasePosition = position;
        return;
    }

    touchRno = TouchRno::BEGIN;
    const float angle = engine::Angle({0, 1}, MoveVec);
    if (MoveVec.Length() > least && angle < gacha_demo_cut_scene_ctrl_play::FlickAngleDegrees &&
        BasePosition.y <= height * 0.5f)
    {
        _IsDemoStart = true;
        AudioSystem::Instance()->Play("system_gacha_flick_02");
        const bool left = BasePosition.x <= width * 0.5f;
        // The parameter is the mascot's id plus one: the left half gives id 1 and value 2, the
        // right half id 0 and value 1. Zero is thus left to mean that nothing is chosen yet, which
        // debugDemoSkip relies on.
        _SelectedWonbatId = left ? 1 : 0;
        fsm->SetParameter("SelectWonba", left ? 2 : 1);
    }
    // Cleared after every release, so a short tap that follows cannot be judged by the previous
    // movement.
    BasePosition = MoveVec = {};
}

// Jumps to the next character's cut. A character obtained for the first time cannot be skipped,
// and nothing happens once the countdown has reached zero.
void GachaDemoCutSceneCtrl::SkipNextCharaDemo()
{
    if (!fsm || GachaCnt <= 0)
        return;
    const int last = static_cast<int>(GachaObjs.size()) - 1;
    // The count may equal the number of characters, so it is capped at the last index. With no
    // characters last is -1, and the range test below returns before the vector is read.
    const int index = getGachaObjIndex(std::min(GachaCnt, last));
    if (index < 0 || index > last || GachaObjs[static_cast<size_t>(index)].m_IsFirstGet)
        return;
    fader->SetActive(false);
    AudioSystem::Instance()->StopCategory(AudioCategoryType::Se);
    if (GachaDemoHud* hud = Hud())
        hud->CancelAllInDemoHud();
    fsm->ShiftState("Cut 4");
}

// Works only while a cut is running. TransitionLastCut moves Rno away from RUN, so a second call
// does nothing.
void GachaDemoCutSceneCtrl::CancelDemo()
{
    if (!currentCutScene || Rno != RNO::RUN)
        return;
    GachaCnt = 0;
    unDispAllChar();
    // Must come before TransitionLastCut, which may start the aura; stopping all effects
    // afterwards would remove it.
    VfxSystem::Instance()->StopForceAll();
    AudioSystem::Instance()->StopCategory(AudioCategoryType::Se);
    TransitionLastCut();
}

// Goes straight to the closing cut of the last drawn character, so GachaObjs must not be empty.
void GachaDemoCutSceneCtrl::TransitionLastCut()
{
    GachaCnt = 0;
    _DoCountDown = true;
    const GachaCharacter& last = GachaObjs.back();
    AudioSystem::Instance()->StopCategory(AudioCategoryType::Se);
    fader->SetActive(false);
    if (GachaDemoHud* hud = Hud())
        hud->CancelAllInDemoHud();
    // Size and novelty choose among four states: a big character already owned goes to
    // "endNone_b", a small new one to "endSmall".
    fsm->ShiftState(last.m_IsBigChara ? (last.m_IsFirstGet ? "endBig" : "endNone_b")
                                      : (last.m_IsFirstGet ? "endSmall" : "endNone_s"));
    if (last.m_Rarity == Rarity::Rare5)
    {
        if (VfxHandle aura = VfxSystem::Instance()->Play("efp_gachasuperaura_00"))
        {
            aura->SetConstraintTarget(CamPivotObj);
            aura->PositionOffset = gacha_demo_cut_scene_ctrl_play::SuperAuraOffset;
        }
    }
    Rno = DEMO_DEBUG ? RNO::PRE_DEMO : RNO::STOP;
    // Set to zero again in case entering the closing state changed the count. At zero
    // SkipNextCharaDemo does nothing.
    GachaCnt = 0;
}

// Plays at the door's "Root" transform, or at the door itself if it has none. The effect is the
// same for every colour.
void GachaDemoCutSceneCtrl::TapDoorIntaraction()
{
    const Ref<engine::Node> root = SorvaneLibrary::TransformExt::FindTransform(CurrentDoor(), "Root");
    const Vec3 position = root ? root->Position() : CurrentDoor()->Position();
    VfxSystem::Instance()->Play(EffectList->GetEffectNameByCategory("door_tap"), position, Quat::Identity);
    // Colours other than these three use sound 0. A list too short for the colour means silence,
    // not another sound.
    const size_t sound = currentDoorRarity == DoorRarity::Silver    ? 1
                         : currentDoorRarity == DoorRarity::Gold    ? 2
                         : currentDoorRarity == DoorRarity::Rainbow ? 3
                                                                    : 0;
    if (sound < DoorTapSeCallNames.size())
        AudioSystem::Instance()->Play(DoorTapSeCallNames[sound]);
}

// Waits until a mascot is chosen, because touches before that belong to the flick. A new touch
// then skips the intro, or ends the show if the intro is over.
void GachaDemoCutSceneCtrl::debugDemoSkip()
{
    if (!DEMO_DEBUG || fsm->GetIntParameter("SelectWonba") == 0)
        return;
    const bool pressed = std::ranges::any_of(
        engine::Input::Touches(), [](const engine::Touch& touch) { return touch.Phase == engine::TouchPhase::Began; });
    if (!pressed)
        return;
    if (currentCutScene && currentCutScene->isIntro)
        SkipIntro();
    else
        CancelDemo();
}

void GachaDemoCutSceneCtrl::SkipIntro()
{
    fsm->ShiftState("Cut 4");
}

// The count and the cut parameters are reset before the state changes, so "Cut 0" does not start
// with values left from the pre-demo.
void GachaDemoCutSceneCtrl::ToDemo()
{
    if (!isPreDemo)
        return;
    isPreDemo = false;
    ResetCutParameters();
    fsm->SetParameter("Count", 0);
    SetFov();
    fsm->ShiftState("Cut 0");
}

// Does nothing if the pre-demo is already on. Cut parameters are left alone here, since ToDemo
// resets them on the way back.
void GachaDemoCutSceneCtrl::ToPreDemo()
{
    if (isPreDemo)
        return;
    isPreDemo = true;
    SetFov();
    fsm->ShiftState("preDemo");
}
