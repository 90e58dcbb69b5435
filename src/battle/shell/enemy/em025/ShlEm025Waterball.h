#pragma once

#include "battle/shell/enemy/ShlRetentionBase.h"

/// The slime's spat ball of its own element: it hops ahead, clings to what it hits and waits out enemy turns on the
/// floor. A spent ball only idles, so that a guest can bring it back.
class ShlEm025Waterball : public ShlRetentionBase
{
public:
    Vec3 DistPos; ///< Where the last hop lands.

    void Init() override;
    void Move() override;
    /// True when the spitter was born from the poison boss; its balls neither cling nor idle on a hit.
    bool IsFromChildOfEm028() const;
    /// "Wait" and the lower-case name of the element, the state in which a ball of that element waits.
    static std::string WaitStateOf(int element);

protected:
    void OnResurrect() override;
};
