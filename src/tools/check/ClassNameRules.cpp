// Content names some classes by text, and the game creates them by that name only when a battle reaches them: the act
// of each state, the class of each unit, the scorer of a skill for the battle AI and a skill's own record. A misspelt
// name there is logged at best, and a state that acts by nothing, or a default that stands in, looks much like play.
// Each name must be a class of the registry that derives from the base that its creator requires.

#include "tools/check/ClassNameRules.h"

#include "battle/character/CharacterActBase.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/act/ActionBase.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/player/ai/AIActBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/acts/FsmComponentStageCtrl.h"
#include "battle/stage/acts/StageActBase.h"
#include "core/fsm/FsmFlow.h"
#include "tools/check/ContentCheck.h"

namespace class_name_rules
{

/// Why `name` cannot be created as a `base` ("is no class"), or nothing. `strict` refuses the base itself, as the act
/// managers do.
std::optional<std::string> Refusal(const std::string& name, const engine::ClassInfo& base, bool strict)
{
    const engine::ClassInfo* type = engine::FindClass(name);
    if (!type)
        return "is no class";
    if (strict ? !type->IsDerivedFrom(base) : !type->IsA(base))
        return engine::Format("is not a kind of {}", base.Name);
    return std::nullopt;
}

/// The act that a state's data names, and the family of acts whose manager runs it; empty for data of other kinds.
std::pair<std::string, const engine::ClassInfo*> ActOf(const Shared<engine::Asset>& data)
{
    if (const auto act = data.As<FsmComponentActionState>())
        return {act->ActionName, &engine::ClassOf<CharacterActBase>()};
    if (const auto act = data.As<FsmComponentShlState>())
        return {act->ActionName, &engine::ClassOf<ShlActBase>()};
    if (const auto act = data.As<FsmComponentOm>())
        return {act->ActionName, &engine::ClassOf<OmActBase>()};
    if (const auto act = data.As<FsmComponentStageCtrl>())
        return {act->ActionName, &engine::ClassOf<StageActBase>()};
    if (const auto act = data.As<FsmComponentCamera>())
        return {act->ActionName, &engine::ClassOf<CameraActBase>()};
    return {};
}

} // namespace class_name_rules

namespace check
{

void CheckClassNames(ContentCheck& content)
{
    using class_name_rules::Refusal;

    // An empty act is the family's default, and the stop act belongs to every family.
    content.ForEach<SorvaneLibrary::FsmFlow>([&](const std::string& path, const SorvaneLibrary::FsmFlow& flow) {
        for (const SorvaneLibrary::FsmFlow::State& state : flow.States)
        {
            for (const Shared<engine::Asset>& data : state.Datas)
            {
                const auto [name, base] = class_name_rules::ActOf(data);
                if (!base || name.empty() || name == engine::ClassOf<NUllAction>().Name)
                    continue;
                if (const auto refusal = Refusal(name, *base, true))
                    content.Report(path,
                                   engine::Format("state '{}' acts by '{}', which {}", state.Name, name, *refusal));
            }
        }
    });

    content.ForEach<UnitSetup>([&](const std::string& path, const UnitSetup& setup) {
        const engine::ClassInfo* base = setup.GetDefaultType();
        if (setup.ClassName.empty())
        {
            if (!base)
                content.Report(path, "the unit names no class (ClassName), and its kind has no default");
            return;
        }
        if (const auto refusal = Refusal(setup.ClassName, base ? *base : engine::ClassOf<UnitBase>(), false))
            content.Report(path, engine::Format("the unit's class '{}' (ClassName) {}", setup.ClassName, *refusal));
    });

    // A skill without a scorer of its own is scored by the default one; a misspelt scorer would be so too, unseen.
    content.ForEach<SkillRangeData>([&](const std::string& path, const SkillRangeData& range) {
        if (range.AIAction.empty())
            return;
        if (const auto refusal = Refusal(range.AIAction, engine::ClassOf<AIActBase>(), true))
            content.Report(path, engine::Format("skill {}'s scorer '{}' (AIAction) {}", static_cast<int>(range.SkillID),
                                                range.AIAction, *refusal));
    });

    content.ForEach<SkillInfo>([&](const std::string& path, const SkillInfo& skill) {
        if (skill.SkillParamName.empty())
            return;
        if (const auto refusal = Refusal(skill.SkillParamName, engine::ClassOf<SkillParam>(), false))
            content.Report(
                path, engine::Format("the skill's record '{}' (SkillParamName) {}", skill.SkillParamName, *refusal));
    });
}

const ContentRule classNamesResolve(CheckClassNames);

} // namespace check
