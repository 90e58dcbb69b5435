/*
 * Checks that the content check reports class names which create no class, or one of the wrong
 * family, and accepts sound ones. Small builders make one asset around a single name, ProblemsOf
 * runs only the class name rule over it, and one table pairs these assets with the exact text
 * expected. The cases go through acts in states, units, skill scorers and skill records. The names
 * must match the program's real classes, so renaming such a class means changing its rows here.
 */
#include "tools/check/ClassNameRules.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/stage/acts/FsmComponentStageCtrl.h"
#include "core/fsm/FsmFlow.h"
#include "tools/check/ContentCheck.h"

#include <gmock/gmock.h>

namespace
{

// The state's type decides which family the act has to belong to: FsmComponentActionState asks for
// a CharacterActBase, FsmComponentShlState for a ShlActBase, and the camera, stage and object
// states for their own bases. The same act name can therefore be sound in one flow and a problem
// in another.
template <class State>
Shared<SorvaneLibrary::FsmFlow> FlowActingBy(const std::string& stateName, const std::string& actionName)
{
    const auto act = New<State>();
    act->ActionName = actionName;
    const auto flow = New<SorvaneLibrary::FsmFlow>();
    flow->States.push_back({.Name = stateName, .Datas = {act}});
    return flow;
}

// The set-up's type decides both the base that the class must have and whether an empty name is
// accepted: ShlSetup has a default, CharacterSetup has none.
template <class Setup>
Shared<engine::Asset> UnitOfClass(const std::string& className)
{
    const auto setup = New<Setup>();
    setup->ClassName = className;
    return setup;
}

Shared<engine::Asset> SkillScoredBy(const std::string& scorer)
{
    const auto ranges = New<SkillRange>();
    const auto row = New<SkillRangeData>();
    // The expected texts name the skill by this number, so the two change together.
    row->SkillID = static_cast<SkillInfo::SKILL_ID>(5000);
    row->AIAction = scorer;
    ranges->List.push_back(row);
    return ranges;
}

Shared<engine::Asset> SkillRecordedBy(const std::string& record)
{
    const auto skill = New<SkillInfo>();
    skill->SkillParamName = record;
    return skill;
}

std::vector<std::string> ProblemsOf(const Shared<engine::Asset>& asset)
{
    // The asset's path is fixed, and each expected text in the table begins with it.
    check::ContentCheck content({{"battle/sample.asset", asset}});
    check::CheckClassNames(content);
    std::vector<std::string> problems;
    for (const auto& [path, problem] : content.Problems())
        problems.push_back(path + ": " + problem);
    return problems;
}

struct NamedClass
{
    const char* Case;
    Shared<engine::Asset> Asset;
    const char* Problem; // empty where the name is sound
};

} // namespace

// Every field whose text the game turns into a class, misspelt, of the wrong family, and sound.
TEST(ClassNameRules, ReportsEachNameThatCreatesNoClassOfItsBase)
{
    // Names go wrong in three ways here: no class has the name, the class belongs to another
    // family, or the name is the family's own base, which does not count as a kind of itself. An
    // empty name is sound for a shell's act and for a shell, but a problem for a character. As an
    // example, "EmActStepInStrike" passes in a unit's state and fails in an object's state, where
    // an OmActBase is wanted.
    const NamedClass cases[] = {
        {"misspelt enemy act", FlowActingBy<FsmComponentActionState>("Strike", "EmActStepInStrik"),
         "battle/sample.asset: state 'Strike' acts by 'EmActStepInStrik', which is no class"},
        {"shell act in a unit's state", FlowActingBy<FsmComponentActionState>("Move", "ShlActMoveTo"),
         "battle/sample.asset: state 'Move' acts by 'ShlActMoveTo', which is not a kind of CharacterActBase"},
        {"the act family's base itself", FlowActingBy<FsmComponentShlState>("Fly", "ShlActBase"),
         "battle/sample.asset: state 'Fly' acts by 'ShlActBase', which is not a kind of ShlActBase"},
        {"sound enemy act", FlowActingBy<FsmComponentActionState>("Strike", "EmActStepInStrike"), ""},
        {"route walk", FlowActingBy<FsmComponentActionState>("Walk", "ActRouteMoveTo"), ""},
        {"the stop act", FlowActingBy<FsmComponentActionState>("Stop", "NUllAction"), ""},
        {"the default act", FlowActingBy<FsmComponentShlState>("Fly", ""), ""},
        {"misspelt camera act", FlowActingBy<FsmComponentCamera>("Focus", "CameraActFocusTrak"),
         "battle/sample.asset: state 'Focus' acts by 'CameraActFocusTrak', which is no class"},
        {"stage act as the camera's", FlowActingBy<FsmComponentCamera>("Focus", "StageActChangeTurn"),
         "battle/sample.asset: state 'Focus' acts by 'StageActChangeTurn', which is not a kind of CameraActBase"},
        {"sound camera act", FlowActingBy<FsmComponentCamera>("Focus", "CameraActFocusTrack"), ""},
        {"camera act as the stage's", FlowActingBy<FsmComponentStageCtrl>("ChangeTurn", "CameraActFocusTrack"),
         "battle/sample.asset: state 'ChangeTurn' acts by 'CameraActFocusTrack', which is not a kind of StageActBase"},
        {"sound stage act", FlowActingBy<FsmComponentStageCtrl>("ChangeTurn", "StageActChangeTurn"), ""},
        {"misspelt object act", FlowActingBy<FsmComponentOm>("Active", "OmActWarpHallActiv"),
         "battle/sample.asset: state 'Active' acts by 'OmActWarpHallActiv', which is no class"},
        {"enemy act in an object's state", FlowActingBy<FsmComponentOm>("Active", "EmActStepInStrike"),
         "battle/sample.asset: state 'Active' acts by 'EmActStepInStrike', which is not a kind of OmActBase"},
        {"sound object act", FlowActingBy<FsmComponentOm>("Active", "OmActWarpHallActive"), ""},
        {"misspelt shell", UnitOfClass<ShlSetup>("ShlSkillCtrlSuperArmr"),
         "battle/sample.asset: the unit's class 'ShlSkillCtrlSuperArmr' (ClassName) is no class"},
        {"a character as a shell", UnitOfClass<ShlSetup>("PlayerBase"),
         "battle/sample.asset: the unit's class 'PlayerBase' (ClassName) is not a kind of ShlBase"},
        {"sound shell", UnitOfClass<ShlSetup>("ShlSkillCtrlSuperArmor"), ""},
        {"the shell's default", UnitOfClass<ShlSetup>(""), ""},
        {"a character without a class", UnitOfClass<CharacterSetup>(""),
         "battle/sample.asset: the unit names no class (ClassName), and its kind has no default"},
        {"misspelt scorer", SkillScoredBy("AIActHael"),
         "battle/sample.asset: skill 5000's scorer 'AIActHael' (AIAction) is no class"},
        {"the scorers' base itself", SkillScoredBy("AIActBase"),
         "battle/sample.asset: skill 5000's scorer 'AIActBase' (AIAction) is not a kind of AIActBase"},
        {"sound scorer", SkillScoredBy("AIActHeal"), ""},
        {"misspelt record", SkillRecordedBy("SkillParamThiefNormalAtack"),
         "battle/sample.asset: the skill's record 'SkillParamThiefNormalAtack' (SkillParamName) is no class"},
        {"a shell as a record", SkillRecordedBy("ShlBase"),
         "battle/sample.asset: the skill's record 'ShlBase' (SkillParamName) is not a kind of SkillParam"},
        {"sound record", SkillRecordedBy("SkillParamThiefNormalAttack"), ""},
    };
    for (const NamedClass& named : cases)
    {
        const std::vector<std::string> problems = ProblemsOf(named.Asset);
        // An empty text has the terminator as its first character, so the row expects no problem.
        // Otherwise ElementsAre asks for exactly one problem with exactly this text, so a second
        // report about the same name fails the case too.
        if (*named.Problem)
            EXPECT_THAT(problems, testing::ElementsAre(named.Problem)) << named.Case;
        else
            EXPECT_THAT(problems, testing::IsEmpty()) << named.Case;
    }
}
