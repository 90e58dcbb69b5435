#pragma once

#include "core/Core.h"

/// The base of a long-lived manager: a component of which one instance is reached from anywhere. Its driver, not the
/// engine, calls the steps of the frame protocol. A manager that overrides `OnCreated` calls this one first.
template <class T>
class Singleton : public engine::Component
{
public:
    /// Empty when there is none, or it has been destroyed. Never creates one.
    static Ref<T> Instance() { return _Instance ? _Instance : nullptr; }

    /// Like `Instance`, but creates the manager on a node of its own when there is none.
    static Ref<T> ButtonInstance()
    {
        return _Instance ? _Instance : engine::Node::Create(engine::TypeName(typeid(T)))->AddComponent<T>();
    }

    static void SetInstance(Ref<T> instance) { _Instance = std::move(instance); }

    virtual void Init() {}
    virtual void Move() {}
    virtual void MoveSecond() {}
    virtual void MoveExit() {}
    /// Not called yet: a frame step after every singleton's exit step would call this.
    virtual void MoveAfterExit() {}
    virtual void Final() {}

protected:
    void OnCreated() override
    {
        if (_Instance)
            Log::Warning("The singleton '{}' already exits.", engine::TypeName(typeid(*this)));
        else
            SetInstance(static_cast<T*>(this));
    }

private:
    static inline Ref<T> _Instance;
};
