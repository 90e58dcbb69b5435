/*
 * Gives each derived manager one registered instance, set on creation and cleared by Final or by
 * destruction, whichever comes first.
 */
#pragma once

#include "battle/framework/UnitBase.h"

/// The base of the battle managers that are themselves units on a move line.
template <class T>
class UnitSingleton : public UnitBase
{
public:
    static Ref<T> Instance() { return _Instance ? _Instance : Ref<T>(); }
    static void SetInstance(Ref<T> instance) { _Instance = instance; }

    void Final() override
    {
        UnitBase::Final();
        Unregister();
    }

protected:
    void OnCreated() override
    {
        if (_Instance)
        {
            WarnSecondInstance();
            return;
        }
        SetInstance(static_cast<T*>(this));
    }

    void OnDestroyed() override
    {
        UnitBase::OnDestroyed();
        Unregister();
    }

private:
    void Unregister()
    {
        // The identity test matters for a second instance: it was never registered, and its end
        // must not clear the first one's entry.
        if (!_Instance || _Instance.Get() == this)
        {
            _Instance = nullptr;
        }
    }

    static inline Ref<T> _Instance;
};
