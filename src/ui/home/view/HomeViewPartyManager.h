#pragma once

#include "ui/home/view/HomeModelView.h"

namespace engine
{
class UiRect;
}

/// The four members on a turntable, which the finger turns and which settles on the nearest of them.
class HomeViewPartyManager : public HomeModelView
{
public:
    /// A rectangle that the party menu moves with the turntable.
    Ref<engine::UiRect> PartyAnchor;
    /// It rests on a member.
    bool IsMoved = false;
    float MoveSpeed = 0.0f;
    float AutoMoveSpeed = 0.0f;
    /// The member in front, from 0.
    int SelectCharacterIndex = 0;
    Ref<engine::Animator> CubeAnimator;

    void SetCharacter(const std::string& modelId, int positionId, int personality, int partyPersonality,
                      int startupAction, bool isBig);
    void SetCharacterMotion(int positionId) { AnchorAt(positionId)->SetCharacterMotion(); }
    bool TapJudge() const;
    /// Turns to that member at once.
    void _OnEquipChangeCharacter(int index);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static constexpr int FaceCount = 4;

    /// The member on a face, and equally the face of a member.
    static int _SetSelectCharacterIndex(int index)
    {
        return index >= 1 && index < FaceCount ? FaceCount - index : index;
    }
    void _SetPartyTopMotion(int member);
    bool _TrySnap();
    void _TurnBy(float timeUnits);
    void _ShowAt(float turn);

    /// The member who last struck the pose for coming to the front.
    int _SelectCharacterIndex = 0;
    float _DirictRotate = 1.0f;
    /// The share of a whole turn.
    float _NowFrame = 0.0f;
};
