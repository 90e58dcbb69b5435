#pragma once

#include "core/Core.h"

#include <vector>

/// The effect viewer's turntable: shows one of its child characters at a time and carries it round a circle, so that
/// an effect played on it is seen from every side.
class VfxViewerCharacterManager : public engine::Component
{
public:
    static constexpr float DegreesPerSecond = 60.0f;
    static constexpr float Radius = 2.0f;

    std::vector<Ref<engine::Node>> _Characters;
    int _Cursor = -1;
    bool _IsMove = true;
    float _MoveTimer = 0.0f;

    bool IsCharacterValid() const { return _Cursor != -1; }
    Ref<engine::Node> Character() const { return _Characters.at(_Cursor); }
    bool IsMove() const { return _IsMove; }
    void SetIsMove(bool value) { _IsMove = value; }

    void ChangeCharacter(int id_change);

protected:
    void OnCreated() override;
    void OnFrame() override;
};
