#pragma once

#include <cstdint>
#include <memory>

namespace engine
{
class Object;

/// What the handles to one object share. It outlives the object for as long as a handle exists.
struct Lifeline
{
    Object* Target = nullptr;
    uint32_t Handles = 0;
    bool IsAlive = true;
    std::weak_ptr<void> Owner; ///< set when a `Shared` owns the object

    void Retain() { ++Handles; }
    void Release()
    {
        if (--Handles == 0 && !IsAlive)
            OnLastHandleGone();
    }

private:
    void OnLastHandleGone();
};

/// The root of everything that is created by name, listens to events or is reached through a `Ref`.
class Object
{
public:
    Object() = default;
    virtual ~Object();

    // A copy is another object: handles stay with the original.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }

    bool IsDestroyed() const { return _lifeline && !_lifeline->IsAlive; }
    Lifeline* GetLifeline() const { return _lifeline ? _lifeline : CreateLifeline(); }

private:
    Lifeline* CreateLifeline() const;

    mutable Lifeline* _lifeline = nullptr;
};

/// Keeps destroyed nodes and components readable while handles to them remain.
namespace Graveyard
{
/// Takes over an object made with `new`. Its handles test false from now on.
void Bury(Object* object);
/// Frees the buried objects that no handle reaches.
void Sweep();
/// Frees every buried object, which also breaks the cycles among them.
void Empty();
/// How many destroyed objects are still in memory.
size_t Size();
} // namespace Graveyard
} // namespace engine
