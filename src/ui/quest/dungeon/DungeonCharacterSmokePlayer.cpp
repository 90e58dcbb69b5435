/*
 * Drops a copy of itself at the character's position at a steady interval, with _IsClone deciding
 * whether an instance emits copies or waits to destroy its own node.
 */
#include "core/Core.h"

/// A puff that leaves short-lived copies of itself wherever the character on a dungeon's map is.
class DungeonCharacterSmokePlayer : public engine::Component
{
    REFLECTED;

protected:
    void OnFrame() override
    {
        _Timer += engine::Time::Delta();
        if (_IsClone && _Timer > LIFE_TIME_FOR_CLONE)
            GetNode()->Destroy();
        else if (!_IsClone && _Timer > _TimeOnEmmitionRate)
            _LeaveCopy();
    }

    void OnDisabled() override
    {
        if (_IsClone)
            GetNode()->Destroy();
    }

private:
    static constexpr float LIFE_TIME_FOR_CLONE = 0.8f;

    void _LeaveCopy()
    {
        // Starting again from zero drops the overshoot. At a rate of 0.2 and frames of 0.03
        // seconds, a copy comes on the seventh frame, at 0.21.
        _Timer = 0.0f;
        const auto copy = engine::Instantiate(Ref<DungeonCharacterSmokePlayer>(this), _ViewRoot);
        // Without this flag the copy would emit copies of its own and never expire.
        copy->_IsClone = true;
        copy->GetNode()->SetPosition(_CharacterAnchor->Position());
    }

    Ref<engine::Node> _ViewRoot;
    Ref<engine::Node> _CharacterAnchor;
    float _TimeOnEmmitionRate = 0.2f;
    bool _IsClone = false;
    float _Timer = 0.0f;
};

REFLECT(DungeonCharacterSmokePlayer, engine::Component, FIELDS(_ViewRoot, _CharacterAnchor, _TimeOnEmmitionRate));
