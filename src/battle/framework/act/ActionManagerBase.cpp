/*
 * Checks act requests against the reflected classes before a manager accepts them.
 */
#include "battle/framework/act/ActionManagerBase.h"

const engine::ClassInfo* ActionRequest::Resolve(const std::string& actionName)
{
    const engine::ClassInfo* type = engine::FindClass(actionName);
    if (!type)
    {
        Log::Error("{}が存在しません。", actionName);
    }
    return type;
}

// Must be asked before CheckDerivation: NUllAction derives from engine::Object and not from
// ActionBase, so the derivation check would refuse a stop request.
bool ActionRequest::IsStop(const engine::ClassInfo& type)
{
    return &type == &engine::ClassOf<NUllAction>();
}

bool ActionRequest::CheckDerivation(const engine::ClassInfo& type, const engine::ClassInfo& actBase)
{
    if (!type.IsDerivedFrom(actBase))
    {
        Log::Error("{}は{}の派生クラスではありません。", type.Name, actBase.Name);
        return false;
    }
    return true;
}
