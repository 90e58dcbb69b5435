#pragma once

#include "core/Core.h"

class VfxObject;

/// One playing of an effect. It tests false once the effect has ended and gone back to its pool, and from then on
/// `->` reaches an inert stand-in, so a handle that was kept too long can never touch somebody else's effect.
class VfxHandle
{
public:
    VfxHandle() = default;
    VfxHandle(std::nullptr_t) {}
    VfxHandle(Ref<VfxObject> effect);

    explicit operator bool() const { return Get() != nullptr; }
    VfxObject* operator->() const;
    /// For use within the frame: only the handle notices when the copy is handed to somebody else.
    operator Ref<VfxObject>() const;
    /// The effect, or null once this playing is over.
    VfxObject* Get() const;

private:
    Ref<VfxObject> _Effect;
    int _Generation = 0;
};
