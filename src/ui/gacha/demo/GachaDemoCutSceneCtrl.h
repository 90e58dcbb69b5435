#pragma once

#include "ui/gacha/demo/GachaDemoTables.h"

#include <functional>

namespace engine
{
class AnimatorController;
class Material;
class Template;
} // namespace engine
namespace SorvaneLibrary
{
class Fsm;
class FsmFlow;
} // namespace SorvaneLibrary

/// Plays the presentation of one gacha draw: a cut scene whose cuts are the states of a flow. It builds its cast,
/// hints at what was drawn, lets the player choose a mascot with a flick, and counts the drawn characters down one
/// cut at a time.
class GachaDemoCutSceneCtrl : public GachaCutScene
{
public:
    enum class RNO
    {
        VFX_LOAD,
        LOADING,
        INIT,
        SETTING,
        PRE_DEMO,
        RUN,
        STOP,
    };
    enum class DoorRarity
    {
        All,
        Normal,
        Silver,
        Gold,
        Rainbow,
    };
    enum class DishRank
    {
        Normal,
        Gorgeous,
    };
    enum class RarityCountType
    {
        UnderRare2,
        Rare3,
        ImitateRare4,
        Rare4,
        ImitateRare5,
        Rare5,
        Count,
    };
    enum class PlPlopID
    {
        Om0003_Spoon,
        Om0004_BonyMeat,
    };
    enum class GACHA_DEMO_DIRECTION_ID
    {
        DEFAULT,
        DICISION_RARE_4,
        DICISION_RARE_4_10SHOT,
    };
    enum class TouchRno
    {
        BEGIN,
        TAP,
    };

    /// Runs one row of the current cut.
    struct CutMotionController
    {
        Shared<GachaDemoCutSceneTableData> data;
        bool isAble = true;
    };
    /// Fires an effect when its figure's animation passes the row's start.
    struct CutEffectController
    {
        std::string effectName;
        const GachaCharacter* target = nullptr;
        Ref<engine::Node> targetTrans;
        Shared<GachaDemoEffectTableData> data;
        Vec3 inheritScale{1, 1, 1};
        bool isAble = true;
    };
    struct CutSeController
    {
        Shared<GachaDemoSeTableData> data;
        std::string seName;
        bool isAble = true;
    };
    /// The effect and sound runners of one figure, or of the camera.
    struct CutEffectContainer
    {
        /// None for the rows that animate no figure. Entries live in the cast's lists, which do not change during
        /// a cut, or in `_DoorEntries`.
        const GachaCharacter* target = nullptr;
        std::vector<CutEffectController> effectList;
        std::vector<CutSeController> seList;

        void Add(CutEffectController runner) { effectList.push_back(std::move(runner)); }
        void Add(CutSeController runner) { seList.push_back(std::move(runner)); }
    };

    // The menu that runs the show installs these; each is called only when set.
    static inline std::function<void(int)> OnProductAppearance;
    static inline std::function<void(int)> OnProductDisappearance;
    static inline std::function<void()> OnBurnOut;
    static inline std::function<void()> OffBurnOut;

    // Settings.
    bool DEMO_DEBUG = false;
    std::string StartDemoStateName = "Cut Wonba 0";
    /// The shortest flick, as a share of the screen's height.
    float FlickDetectionMinRate = 0.05f;
    float CameraFoV = 40;
    bool isPreDemo = false;
    Shared<SorvaneLibrary::FsmFlow> fsmFlow;
    /// Takes the triggers "doFadeIn", "doFadeInAppear", "doFadeOut", "doWhiteOut" and "doWhiteIn".
    Ref<engine::Node> fader;
    Shared<DemoMotionListTable> MotionList;
    Shared<DemoEffectListTable> EffectList;
    Shared<DemoSeListTable> SeList;
    /// By door colour: normal, silver, gold, rainbow.
    std::vector<std::string> DoorTapSeCallNames;

    // The cast.
    Ref<engine::Node> bgObj;
    /// Each has a child of its own name and "(Clone)", which is the door shown.
    Ref<engine::Node> DoorObj;
    Ref<engine::Node> RainbowDoorObj;
    std::vector<Ref<engine::Node>> PartyMemberPrefabs;
    /// "black", then "white".
    std::vector<Ref<engine::Node>> WonbatPrefabs;
    /// By `PlPlopID`.
    std::vector<Ref<engine::Node>> PlPropPrefabs;
    /// By `JOB_TYPE`.
    std::vector<Ref<engine::Node>> WeaponPrefabs;
    /// Its first child is the camera.
    Ref<engine::Node> CamPivotObj;
    Shared<engine::AnimatorController> CameraController;
    Shared<engine::AnimatorController> MemberController;
    Shared<engine::AnimatorController> EnemyController;
    Shared<engine::AnimatorController> WonbatController;
    Shared<engine::AnimatorController> DishController;
    /// By the look shown: rarity 2, 3, 4.
    std::vector<Ref<engine::Node>> RaretyEnemyPrefabs;
    Ref<engine::Node> ComRarityEnemyPrefab;
    /// By `DishRank`.
    std::vector<Ref<engine::Node>> DishPrefabs;
    /// Normal, silver, gold.
    std::vector<Shared<engine::Material>> DoorMaterials;

    RNO Rno = RNO::VFX_LOAD;
    GACHA_DEMO_DIRECTION_ID DemoDirectionID = GACHA_DEMO_DIRECTION_ID::DEFAULT;
    std::vector<GachaCharacter> PartyMembers;
    std::vector<GachaCharacter> EnemyObjs;
    std::vector<GachaCharacter> WonbatObjs;
    std::vector<GachaCharacter> DishObjs;

    void SetGachaDirectionId(int directionId) override
    {
        DemoDirectionID = static_cast<GACHA_DEMO_DIRECTION_ID>(directionId);
    }
    void SetGachaMenu(Ref<engine::Component> menu) override { _GachaMenu = menu; }
    void setGachaObjs(std::vector<GachaCharacter> entries) override;
    void SkipNextCharaDemo() override;
    void CancelDemo() override;
    void TapDoorIntaraction() override;
    bool IsDemoStart() const override { return _IsDemoStart; }
    bool isDemoBusy() const override;
    /// Not called yet: a cut-in that jumps to its film would call this.
    void ToDemo();
    /// Not called yet: a cut-in that goes back to its opening would call this.
    void ToPreDemo();

    /// The node below `model` that carries its animator, or the last one on the way down.
    static Ref<engine::Node> GetHomeModelObj(Ref<engine::Node> model);

    // The choices that the running presentation has made.
    DoorRarity CurrentDoorRarity() const { return currentDoorRarity; }
    DishRank CurrentDishRank() const { return _DishRank; }
    int RarityCount(RarityCountType type) const { return _RarityCountList.at(static_cast<size_t>(type)); }
    int SelectedWonbatId() const { return _SelectedWonbatId; }
    const Shared<GachaDemoCutSceneTable>& CurrentCutScene() const { return currentCutScene; }
    Ref<SorvaneLibrary::Fsm> StateMachine() const { return fsm; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    REFLECTED;

    // The steps and cuts.
    void poolVfx();
    bool prepareAll();
    void startDemo();
    void OnFsmEnter(Ref<SorvaneLibrary::Fsm> machine);
    void OnFsmUpdate(Ref<SorvaneLibrary::Fsm> machine);
    void OnFsmLeave(Ref<SorvaneLibrary::Fsm> machine);
    void ResetCutParameters();
    void unDispAllChar();
    void ShowDoor();
    int getGachaObjIndex(int count) const;
    GachaCharacter* CurrentCharacter();
    void runCutScene();
    void runAction();
    bool RunRow(const GachaDemoCutSceneTableData& row);
    GachaCharacter* Figure(std::vector<GachaCharacter>& figures, const std::string& index);
    bool PlayMotion(const Ref<engine::Node>& model, const std::string& motion, float crossFade);
    bool RunOmRow(const GachaDemoCutSceneTableData& row, const GachaCharacter*& entry);
    bool RunHudRow(const std::string& command);
    bool RunFaderRow(const std::string& command);
    GachaDemoHud* Hud() const;
    void SetFov();

    // The cast.
    void initObjectModel();
    void initPartyCharcters();
    void prepareModels();
    void createEnemiesFromGachaObjs();
    void createOmObjs();
    void initModels();
    static Ref<engine::Node> setWeapon(const Ref<engine::Node>& parent, const Ref<engine::Node>& prefab,
                                       std::string_view transName);
    static void initModel(const Ref<engine::Node>& model, const Shared<engine::AnimatorController>& controller,
                          Vec3 position, Quat rotation);
    static void SetAnimator(const Ref<engine::Node>& model, const Shared<engine::AnimatorController>& controller);
    Ref<engine::Node> CopyBelow(const Ref<engine::Node>& prefab);

    // The hints.
    Ref<engine::Node> convertGachaObjRearity(Rarity& rarity, int index);
    void CountRarity(RarityCountType type) { ++_RarityCountList.at(static_cast<size_t>(type)); }
    int GetRarityCount(std::initializer_list<RarityCountType> types) const;
    static bool Chance(float p);
    void SettingDishObj();
    void initDoorRarity();
    DoorRarity changeDoorMaterial();
    void setDoorMaterial(DoorRarity colour);
    void setDoorRarity(DoorRarity colour);
    Ref<engine::Node> CurrentDoor() const;

    // The effects and sounds.
    void PrepareEffects(const GachaDemoCutSceneTableData& row, const GachaCharacter* entry);
    void runEffect();
    void FireEffect(CutEffectController& runner);
    static void FireSe(CutSeController& runner, const GachaCharacter* target);

    // The player's part.
    void ReadFlick();
    void TransitionLastCut();
    void debugDemoSkip();
    void SkipIntro();

    Ref<engine::Component> _GachaMenu;
    Ref<SorvaneLibrary::Fsm> fsm;
    Shared<GachaDemoCutSceneTable> currentCutScene;
    std::vector<CutMotionController> cutMotionControllerList;
    std::vector<CutEffectContainer> cutEffectContainerList;
    /// The door entries of this cut's door changes, kept where the runners can point at them.
    std::vector<std::unique_ptr<GachaCharacter>> _DoorEntries;
    float currentCutLength = 0;
    float playTimer = 0;
    DoorRarity currentDoorRarity = DoorRarity::Normal;
    std::array<int, static_cast<size_t>(RarityCountType::Count)> _RarityCountList{};
    int _DoorChangeCount = 0;
    DishRank _DishRank = DishRank::Normal;
    bool _IsDemoStart = false;
    float _WaitTimer = 0;
    int _SelectedWonbatId = 0;
    bool _DoCountDown = false;
    bool isInitModel = false;
    TouchRno touchRno = TouchRno::BEGIN;
    Vec2 BasePosition;
    Vec2 MoveVec;
};
