/*
 * Runs the draw as a step machine in OnFrame: effects are pooled, the cast is built, then cuts
 * play while GachaCnt falls to zero. Each cut is a table found on the current state of fsm;
 * OnFsmEnter turns its rows into runners, and runCutScene fires those whose start has passed. Rows
 * pose figures, drive the HUD and the fader, and write flags back to fsm, while OnFsmUpdate
 * reports that a cut's time is up. These steps share playTimer, currentCutScene and GachaCnt, so
 * the order inside OnFsmEnter matters.
 */
#include "ui/gacha/demo/GachaDemoCutSceneCtrl.h"

#include "battle/presentation/effect/VfxSystem.h"
#include "core/TransformExt.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/animation/Animator.h"
#include "engine/platform/TextFormat.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"

REFLECT_ENUM(GachaDemoCutSceneCtrl::DoorRarity, All, Normal, Silver, Gold, Rainbow);
REFLECT_ENUM(GachaDemoCutSceneCtrl::GACHA_DEMO_DIRECTION_ID, DEFAULT, DICISION_RARE_4, DICISION_RARE_4_10SHOT);
REFLECT(GachaCutScene, engine::Component);
REFLECT(GachaDemoCutSceneCtrl, GachaCutScene,
        FIELDS(DEMO_DEBUG, StartDemoStateName, FlickDetectionMinRate, CameraFoV, isPreDemo, fsmFlow, fader, MotionList,
               EffectList, SeList, DoorTapSeCallNames, bgObj, DoorObj, RainbowDoorObj, PartyMemberPrefabs,
               WonbatPrefabs, PlPropPrefabs, WeaponPrefabs, CamPivotObj, CameraController, MemberController,
               EnemyController, WonbatController, DishController, RaretyEnemyPrefabs, ComRarityEnemyPrefab, DishPrefabs,
               DoorMaterials));

namespace gacha_demo_cut_scene_ctrl
{
using Kind = GachaDemoMotionTargetKind;

/// A row's index text as a number, when it is one.
std::optional<size_t> IndexOf(const std::string& text)
{
    const std::optional<int> number = engine::ParseInt(text);
    // A negative number is refused before the cast, which would turn -1 into a huge index.
    if (!number || *number < 0)
        return std::nullopt;
    return static_cast<size_t>(*number);
}
} // namespace gacha_demo_cut_scene_ctrl

// Both nodes are looked up once and kept; UpdatePos does nothing for a model that lacks either.
void GachaCutScene::GachaCharacter::SetModel(Ref<engine::Node> model)
{
    m_ModelObj = model;
    Root = SorvaneLibrary::TransformExt::FindTransform(model, "Root");
    Trans = SorvaneLibrary::TransformExt::FindTransform(model, "Trans");
}

// Raises Trans as if its height above Root were multiplied by scale: with Root at 0, Trans at 1
// and a scale of 1.5, Trans ends at 1.5. It works from the current position, so a second call
// would give 2.25 unless the animation has put Trans back in between.
void GachaCutScene::GachaCharacter::UpdatePos()
{
    if (!m_ModelObj || !m_ModelObj->IsActive() || !Root || !Trans)
        return;
    const Vec3 lift = Trans->Position() - Root->Position();
    const Vec3 position = Trans->Position();
    Trans->SetPosition({position.x, position.y + lift.y * (scale - 1), position.z});
}

void GachaDemoCutSceneCtrl::OnCreated()
{
    GachaCnt = 0;
    currentCutLength = playTimer = 0;
    cutMotionControllerList.clear();
    cutEffectContainerList.clear();
    currentDoorRarity = DoorRarity::Normal;
    isInitModel = false;
    // A pre-demo starts at INIT, so it skips the effect loading, and setGachaObjs no longer takes
    // entries.
    Rno = isPreDemo ? RNO::INIT : RNO::VFX_LOAD;
}

void GachaDemoCutSceneCtrl::OnFirstFrame()
{
    if (DEMO_DEBUG && !GachaObjs.empty())
        DEMO_DEBUG = false;
    touchRno = TouchRno::BEGIN;
    _RarityCountList.fill(0);
}

// Entries are taken only in the steps before INIT, a test that relies on the order of RNO. A later
// list is dropped without notice.
void GachaDemoCutSceneCtrl::setGachaObjs(std::vector<GachaCharacter> entries)
{
    if (Rno < RNO::INIT)
        GachaObjs = std::move(entries);
}

void GachaDemoCutSceneCtrl::OnFrame()
{
    switch (Rno)
    {
    case RNO::VFX_LOAD:
        poolVfx();
        Rno = RNO::LOADING;
        break;
    case RNO::LOADING:
        // Polled once a frame. The wipe is told to end here, and INIT then waits until it has
        // finished.
        if (!VfxSystem::Instance()->IsLoading())
        {
            Rno = RNO::INIT;
            if (GachaDemoHud* hud = Hud())
                hud->EndDemoWipe();
        }
        break;
    case RNO::INIT:
        // INIT may last many frames while it waits for the wipe or the cast, so the flag keeps
        // these two calls from being repeated.
        if (!std::exchange(isInitModel, true))
        {
            initObjectModel();
            initPartyCharcters();
        }
        if (Hud() && Hud()->IsDemoWipeRunning())
            break;
        // Both branches below leave INIT, so a prepareAll that succeeded does not run again on the
        // next frame and add a second state machine.
        if (!prepareAll())
            break;
        if (GachaCnt < 1)
        {
            fsm->ShiftState("Cut 0");
            Rno = RNO::SETTING;
            fader->GetComponent<engine::Animator>()->SetTrigger("doFadeIn");
        }
        else
        {
            startDemo();
            OnFsmEnter(fsm);
            runCutScene();
        }
        break;
    case RNO::SETTING:
        if (currentCutScene)
            Rno = RNO::PRE_DEMO;
        break;
    case RNO::PRE_DEMO:
        runCutScene();
        // startDemo moves on to RUN; while the count is zero, the current cut just keeps playing.
        if (GachaCnt >= 1)
            startDemo();
        break;
    case RNO::RUN:
        runCutScene();
        _WaitTimer += engine::Time::Delta();
        // Flicks are read only once _WaitTimer has reached 3, and only in a cut that is marked for
        // them.
        if (_WaitTimer >= 3.0f && currentCutScene && currentCutScene->isIntaractible)
            ReadFlick();
        if (GachaCnt <= 0)
        {
            // The count reaches zero when the last character's cut is entered, not when it ends,
            // so STOP still has to run the rest of that cut.
            Rno = DEMO_DEBUG ? RNO::PRE_DEMO : RNO::STOP;
            GachaCnt = 0;
        }
        else
        {
            debugDemoSkip();
        }
        break;
    case RNO::STOP: runCutScene(); break;
    }
}

void GachaDemoCutSceneCtrl::OnLateFrame()
{
    for (GachaCharacter& entry : GachaObjs)
        entry.UpdatePos();
}

void GachaDemoCutSceneCtrl::OnDestroyed()
{
    if (const Ref<VfxSystem> vfx = VfxSystem::Instance())
    {
        vfx->StopForceAll();
        vfx->UnloadVfxAll();
    }
}

GachaDemoHud* GachaDemoCutSceneCtrl::Hud() const
{
    return _GachaMenu ? dynamic_cast<GachaDemoHud*>(_GachaMenu.Get()) : nullptr;
}

// Pools the effects of the shared list first, then those named in the effect tables of the flow's
// cuts. State data of another type casts to null and is passed over, and a name that EffectList
// recognises is not pooled from a cut.
void GachaDemoCutSceneCtrl::poolVfx()
{
    const Ref<VfxSystem> vfx = VfxSystem::Instance();
    for (const auto& row : EffectList->GetList())
        vfx->Pool(row->effectName, 1);
    for (const SorvaneLibrary::FsmFlow::State& state : fsmFlow->States)
    {
        for (const Shared<engine::Asset>& data : state.Datas)
        {
            const auto cut = data.As<GachaDemoCutSceneTable>();
            if (!cut)
                continue;
            for (const auto& row : cut->GetList())
            {
                if (!row->effectTable)
                    continue;
                for (const auto& effect : row->effectTable->GetList())
                {
                    if (!EffectList->isContaineListCategoryName(effect->effectName))
                        vfx->Pool(effect->effectName, 1);
                }
            }
        }
    }
}

// Returns false, with nothing built, until both the party and the drawn entries are there; OnFrame
// then asks again on the next frame. A pre-demo needs neither and only fades in.
bool GachaDemoCutSceneCtrl::prepareAll()
{
    if (isPreDemo)
    {
        fader->GetComponent<engine::Animator>()->SetTrigger("doFadeIn");
        return true;
    }
    if (PartyMembers.empty() || GachaObjs.empty())
        return false;

    prepareModels();
    initModels();
    SettingDishObj();

    fsm = GetNode()->AddComponent<SorvaneLibrary::Fsm>();
    fsm->Flow = fsmFlow;
    // The listeners are added before the first ShiftState, so that entering "Cut 0" already
    // reaches OnFsmEnter and loads its rows.
    fsm->AddListenerOnEnterState(this, &GachaDemoCutSceneCtrl::OnFsmEnter);
    fsm->AddListenerOnUpdateState(this, &GachaDemoCutSceneCtrl::OnFsmUpdate);
    fsm->AddListenerOnLeaveState(this, &GachaDemoCutSceneCtrl::OnFsmLeave);

    SetFov();
    fsm->ShiftState("Cut 0");
    return true;
}

void GachaDemoCutSceneCtrl::SetFov()
{
    if (const Ref<engine::Camera> camera = CamPivotObj->GetComponentInChildren<engine::Camera>(true))
        camera->FieldOfView = CameraFoV;
}

// The parameters are set before the shift, so the flow can branch on them from the first state on.
// _DoCountDown is cleared because no cut has counted down yet, and getGachaObjIndex depends on
// knowing that.
void GachaDemoCutSceneCtrl::startDemo()
{
    Rno = RNO::RUN;
    setDoorRarity(DoorRarity::Normal);
    if (_DishRank == DishRank::Gorgeous)
        fsm->SetParameter("IsGorgeousDish", true);
    fsm->SetParameter("Count", GachaCnt);
    fsm->ShiftState(StartDemoStateName);
    _DoCountDown = false;
}

// Clears what the previous cut left behind; a stale isTimeOut could make the flow leave the new
// cut at once.
void GachaDemoCutSceneCtrl::ResetCutParameters()
{
    for (const char* flag : {"isTimeOut", "isFirstGet", "isBigChar", "isHighestRare"})
        fsm->SetParameter(flag, false);
    fsm->SetParameter("SelectWonba", 0);
}

// Loads the cut of the state just entered. For a state without a table only playTimer restarts:
// the old cut, its length and its runners stay in force.
void GachaDemoCutSceneCtrl::OnFsmEnter(Ref<SorvaneLibrary::Fsm> machine)
{
    playTimer = 0;
    const Shared<GachaDemoCutSceneTable> cut = machine->CurrentState().FindData<GachaDemoCutSceneTable>();
    if (!cut)
        return;

    currentCutLength = cut->cutLength;
    ResetCutParameters();
    // Set before unDispAllChar, which must ask the new cut, not the old one, whether the door
    // stays visible.
    currentCutScene = cut;
    if (!cut->takeOverBeforeScene)
    {
        unDispAllChar();
        if (OffBurnOut)
            OffBurnOut();
        VfxSystem::Instance()->StopForceAll();
    }
    cutMotionControllerList.clear();
    for (const auto& row : cut->GetList())
        cutMotionControllerList.push_back({row, true});
    // The count drops before any row runs and before the HUD is told, so both work with the index
    // of the character this cut presents.
    if (cut->isCountDown)
    {
        GachaCnt -= 1;
        fsm->SetParameter("Count", GachaCnt);
        _DoCountDown = true;
    }
    // The containers go first, because their runners may point at entries in _DoorEntries.
    cutEffectContainerList.clear();
    _DoorEntries.clear();

    bgObj->SetActive(true);
    if (cut->doorVisible)
        ShowDoor();
    if (cut->callbackToHud && OnProductAppearance)
        OnProductAppearance(getGachaObjIndex(GachaCnt));
}

// The flag stays up until the next cut's entry resets it. With a length of 2, it is raised at the
// first update that finds playTimer above 2.
void GachaDemoCutSceneCtrl::OnFsmUpdate(Ref<SorvaneLibrary::Fsm> machine)
{
    if (Rno != RNO::INIT && playTimer > currentCutLength)
        machine->SetParameter("isTimeOut", true);
}

// Counting down happens on entry, so the index is still that of the cut being left.
void GachaDemoCutSceneCtrl::OnFsmLeave(Ref<SorvaneLibrary::Fsm>)
{
    if (currentCutScene && currentCutScene->callbackToHud && OnProductDisappearance)
        OnProductDisappearance(getGachaObjIndex(GachaCnt));
}

// Every figure in these lists must have its model by now, since none is tested. Enemies also lose
// their position and rotation, so that a later cut does not inherit them.
void GachaDemoCutSceneCtrl::unDispAllChar()
{
    for (std::vector<GachaCharacter>* figures : {&PartyMembers, &GachaObjs, &WonbatObjs, &DishObjs})
    {
        for (const GachaCharacter& figure : *figures)
            figure.m_ModelObj->SetActive(false);
    }
    for (const GachaCharacter& enemy : EnemyObjs)
    {
        enemy.m_ModelObj->SetActive(false);
        enemy.m_ModelObj->SetPosition({});
        enemy.m_ModelObj->SetRotation(Quat::Identity);
    }
    if (!currentCutScene || !currentCutScene->doorVisible)
    {
        DoorObj->SetActive(false);
        RainbowDoorObj->SetActive(false);
    }
    bgObj->SetActive(false);
}

// Rainbow has a node of its own, while the other colours share DoorObj, so a change to or from
// rainbow also changes which node is shown.
Ref<engine::Node> GachaDemoCutSceneCtrl::CurrentDoor() const
{
    return currentDoorRarity == DoorRarity::Rainbow ? RainbowDoorObj : DoorObj;
}

void GachaDemoCutSceneCtrl::ShowDoor()
{
    CurrentDoor()->SetActive(true);
}

// Turns the falling count into a rising index. With 10 entries, a count of 10 before any countdown
// gives 0; the first countdown makes it 9 and sets the flag, so 10 - 9 - 1 is still 0. The last
// one, at count 0, gives 9.
int GachaDemoCutSceneCtrl::getGachaObjIndex(int count) const
{
    return static_cast<int>(GachaObjs.size()) - count - (_DoCountDown ? 1 : 0);
}

// Null when the index lies outside the list, as with no entries at all, where index 0 is already
// past the end.
GachaCutScene::GachaCharacter* GachaDemoCutSceneCtrl::CurrentCharacter()
{
    const int index = getGachaObjIndex(GachaCnt);
    return index >= 0 && index < static_cast<int>(GachaObjs.size()) ? &GachaObjs[static_cast<size_t>(index)] : nullptr;
}

// Rows run before effects, so that what a row has just prepared is looked at in the same frame.
void GachaDemoCutSceneCtrl::runCutScene()
{
    playTimer += engine::Time::Delta();
    runAction();
    runEffect();
}

void GachaDemoCutSceneCtrl::runAction()
{
    // A row may shift the state, whose entry replaces the list; the rows of the old cut then stop.
    const Shared<GachaDemoCutSceneTable> cut = currentCutScene;
    for (size_t i = 0; i < cutMotionControllerList.size() && currentCutScene == cut; ++i)
    {
        CutMotionController& runner = cutMotionControllerList[i];
        // The test is strict, so a row with start 0 waits until some time has passed. When RunRow
        // returns false the row stays armed and is tried again on the next frame; true retires it
        // for this cut.
        if (runner.isAble && runner.data->start < playTimer && RunRow(*runner.data))
            runner.isAble = false;
    }
}

// The pointer leads into the vector itself and holds only while that list is not resized.
GachaCutScene::GachaCharacter* GachaDemoCutSceneCtrl::Figure(std::vector<GachaCharacter>& figures,
                                                             const std::string& index)
{
    const std::optional<size_t> number = gacha_demo_cut_scene_ctrl::IndexOf(index);
    return number && *number < figures.size() ? &figures[*number] : nullptr;
}

// The result tells whether the model has an animator, not whether the motion began: an inactive
// model gives true and plays nothing. A figure must therefore be activated before this call.
bool GachaDemoCutSceneCtrl::PlayMotion(const Ref<engine::Node>& model, const std::string& motion, float crossFade)
{
    const Ref<engine::Animator> animator = model->GetComponent<engine::Animator>();
    if (!animator || !model->IsActive())
        return animator != nullptr;
    if (crossFade > 0)
        animator->CrossFadeInFixedTime(motion, crossFade);
    else
        animator->Play(motion, 0.0f);
    animator->Advance(0);
    return true;
}

// Carries out one row by its target kind. False means that the target or motion could not be
// found, and makes runAction try again; true means done. The figure left in entry is the one
// PrepareEffects ties the row's effects and sounds to.
bool GachaDemoCutSceneCtrl::RunRow(const GachaDemoCutSceneTableData& row)
{
    using gacha_demo_cut_scene_ctrl::Kind;
    const GachaCharacter* entry = nullptr;
    switch (row.motionTargetKind)
    {
    case Kind::Camera:
        CamPivotObj->SetPosition({});
        PlayMotion(CamPivotObj->Children().at(0), row.motionName, row.CrossFadeDuration);
        break;
    case Kind::Player: {
        GachaCharacter* member = Figure(PartyMembers, row.target);
        if (!member)
            return false;
        member->m_ModelObj->SetActive(true);
        PlayMotion(member->m_ModelObj, row.motionName, row.CrossFadeDuration);
        entry = member;
        break;
    }
    case Kind::GachaObj: {
        const bool isCount = row.target == "count";
        GachaCharacter* character = isCount ? CurrentCharacter() : Figure(GachaObjs, row.target);
        if (!character)
            return false;
        // Only the character being counted sets these flags, which let the flow choose its next
        // cut; ResetCutParameters lowers them at the next entry.
        if (isCount)
        {
            fsm->SetParameter("isFirstGet", character->m_IsFirstGet);
            fsm->SetParameter("isBigChar", character->m_IsBigChara);
            fsm->SetParameter("isHighestRare", character->m_Rarity > Rarity::Rare4);
        }
        character->m_ModelObj->SetActive(true);
        std::string motion = row.motionName;
        // "attack" and "appear" stand for a motion looked up by the character's job and size;
        // other names are played as written.
        if (motion == "attack")
            motion = MotionList->searchMotion(DemoMotionListTable::MotionType::Attack, character->m_job, false,
                                              character->m_IsBigChara);
        else if (motion == "appear")
            motion = MotionList->searchMotion(DemoMotionListTable::MotionType::Appear, character->m_job,
                                              currentCutScene->isLoop, character->m_IsBigChara);
        // The character is already visible at this point, but the row stays pending.
        if (motion.empty())
            return false;
        PlayMotion(character->m_ModelObj, motion, row.CrossFadeDuration);
        entry = character;
        break;
    }
    case Kind::Enemy: {
        // An empty target means the last enemy. "count" takes the enemy at the same index as the
        // character on show, so EnemyObjs has to run parallel to GachaObjs: with 10 entries and a
        // count of 7 after a countdown, both use index 2. An index of -1 is refused by Figure.
        GachaCharacter* enemy = row.target.empty()      ? (EnemyObjs.empty() ? nullptr : &EnemyObjs.back())
                                : row.target == "count" ? Figure(EnemyObjs, std::to_string(getGachaObjIndex(GachaCnt)))
                                                        : Figure(EnemyObjs, row.target);
        if (!enemy)
            return false;
        enemy->m_ModelObj->SetActive(true);
        enemy->m_ModelObj->SetPosition(row.position);
        PlayMotion(enemy->m_ModelObj, row.motionName, row.CrossFadeDuration);
        entry = enemy;
        break;
    }
    case Kind::Om:
        if (!RunOmRow(row, entry))
            return false;
        break;
    case Kind::Wonbat: {
        // An unknown target yields the list's size, which the range test below refuses.
        const size_t index = row.target == "black"      ? 0
                             : row.target == "white"    ? 1
                             : row.target == "selected" ? static_cast<size_t>(_SelectedWonbatId)
                                                        : WonbatObjs.size();
        if (index >= WonbatObjs.size())
            return false;
        GachaCharacter& wonbat = WonbatObjs[index];
        wonbat.m_ModelObj->SetActive(true);
        wonbat.m_ModelObj->SetPosition(row.position);
        PlayMotion(wonbat.m_ModelObj, row.motionName, 0);
        entry = &wonbat;
        break;
    }
    case Kind::Hud:
        // The row's effects are tied to the character on show, whether or not RunHudRow finds it
        // rare enough for the HUD's part.
        if (row.target == "burn_out")
            entry = CurrentCharacter();
        RunHudRow(row.target);
        break;
    case Kind::Dish: {
        const std::optional<size_t> number = gacha_demo_cut_scene_ctrl::IndexOf(row.target);
        // Dish targets count from 1: "1" is DishObjs[0], and "0" is refused before the subtraction
        // could wrap around.
        if (!number || *number < 1 || *number > DishObjs.size())
            return false;
        GachaCharacter& dish = DishObjs[*number - 1];
        dish.m_ModelObj->SetPosition(row.position);
        dish.m_ModelObj->SetActive(true);
        PlayMotion(dish.m_ModelObj, row.motionName, 0);
        entry = &dish;
        break;
    }
    case Kind::Fader:
        if (!RunFaderRow(row.target))
            return false;
        break;
    }
    // Reached only when the row succeeded, so a row that is retried does not prepare its effects
    // several times.
    if (row.effectTable || row.seTable)
        PrepareEffects(row, entry);
    return true;
}

bool GachaDemoCutSceneCtrl::RunOmRow(const GachaDemoCutSceneTableData& row, const GachaCharacter*& entry)
{
    if (row.target == "door_init")
    {
        initDoorRarity();
        return true;
    }
    if (row.target == "door")
    {
        const Ref<engine::Node> door = CurrentDoor();
        door->SetActive(true);
        PlayMotion(door, row.motionName, 0);
        return true;
    }
    if (row.target == "door_change")
    {
        _DoorChangeCount += 1;
        const DoorRarity colour = changeDoorMaterial();
        auto door = std::make_unique<GachaCharacter>();
        door->SetModel(CurrentDoor());
        door->m_Rarity = static_cast<Rarity>(colour);
        entry = _DoorEntries.emplace_back(std::move(door)).get();
        return true;
    }
    return false;
}

// Returns true in every case, so a HUD row is never retried: without a HUD, or with an unknown
// command, it simply has no effect here.
bool GachaDemoCutSceneCtrl::RunHudRow(const std::string& command)
{
    GachaDemoHud* hud = Hud();
    if (command == "burn_out")
    {
        const GachaCharacter* character = CurrentCharacter();
        if (hud && character && character->m_Rarity >= Rarity::Rare5)
            hud->AddBurnOut();
    }
    else if (!hud)
    {
        return true;
    }
    else if (command == "please_flick")
    {
        hud->CallPleaseFlick();
    }
    else if (command == "please_flick_off")
    {
        hud->CancelPleaseFlick();
    }
    else if (command == "door_tap")
    {
        hud->CallDoorTap();
        hud->CallDoorTapButton();
    }
    else if (command == "door_tap_off")
    {
        hud->CancelDoorTap();
        hud->CancelDoorTapButton();
    }
    return true;
}

bool GachaDemoCutSceneCtrl::RunFaderRow(const std::string& command)
{
    static const std::map<std::string, std::string, std::less<>> triggers{{"fade_in_appear", "doFadeInAppear"},
                                                                          {"fade_in", "doFadeIn"},
                                                                          {"fade_out", "doFadeOut"},
                                                                          {"white_out", "doWhiteOut"},
                                                                          {"white_in", "doWhiteIn"}};
    const auto trigger = triggers.find(command);
    // An unknown command makes RunRow fail, so its row is tried again each frame while the cut
    // lasts.
    if (trigger == triggers.end())
        return false;
    fader->GetComponent<engine::Animator>()->SetTrigger(trigger->second);
    return true;
}

// Free only in a looping cut with the count at zero. Before the first cut is loaded it reports
// busy.
bool GachaDemoCutSceneCtrl::isDemoBusy() const
{
    return !currentCutScene || GachaCnt != 0 || !currentCutScene->isLoop;
}

// Follows first children only, so an animator under a later sibling is not found. The result may
// have no animator when the way down ends without one, and callers have to test for that.
Ref<engine::Node> GachaDemoCutSceneCtrl::GetHomeModelObj(Ref<engine::Node> model)
{
    while (!model->GetComponent<engine::Animator>() && model->ChildCount() > 0)
        model = model->Children().front();
    return model;
}
