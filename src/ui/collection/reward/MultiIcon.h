#pragma once

#include "ui/collection/reward/RewardLook.h"

/// The icon of one reward of any kind, with its count.
class MultiIcon : public RewardPicture
{
    REFLECTED;

public:
    void SetData(int materialType, int materialId, int count);
    /// The same, except that equipment is shown on the base plate itself.
    void SetResultData(int materialType, int materialId, int count);
    void ResetData();
    const std::string& GetName() const { return _Name; }
    int GetCount() const { return _Count; }
    /// Dims gold and sapphires; other pictures keep their colour.
    /// Not called yet: an icon of a reward not yet earned would call this.
    void GrayoutIcon();

private:
    std::string _Name;
    int _Count = 0;
    engine::Color _InActiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// The base plate's own picture, while equipment takes its place.
    Shared<engine::Sprite> _Plate;
};
