#pragma once

#include "battle/framework/records/UnitSetup.h"
#include "battle/shell/framework/ShlList.h"

namespace SorvaneLibrary
{
class FsmFlow;
}
class SEList;

/// The asset that a shell is made from.
class ShlSetup : public UnitSetup
{
public:
    struct ShlAttachParam
    {
        bool IsAttached = false; ///< The shell rides on its attach unit and dies when that is gone.
        ShlList::ATTACH_TYPE AttachType = ShlList::DEFAULT;
        std::string AttachJoint;
        bool Transform = false;
        bool Rotation = false;
        bool Scale = false;
    };

    Shared<SorvaneLibrary::FsmFlow> FsmFlow;
    ShlAttachParam AttachParam;
    Shared<engine::Template> Template; ///< Without one the shell has no model.
    Shared<::SEList> SEList;
    bool BuffNoSync = false; ///< The shell keeps the buffs that its caster had when it was made.

    const engine::ClassInfo* GetDefaultType() const override;
};
