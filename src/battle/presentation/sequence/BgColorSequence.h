#pragma once

#include "battle/presentation/sequence/SequenceCtrl.h"

#include <optional>

class ShlSetup;

/// A darkening of the stage behind an act: it fades in, holds and fades out.
class BgColorSequence
{
public:
    static constexpr float DefaultBrightness = 0.28f;

    float Brightness = DefaultBrightness; ///< 0 also means the default.
    float StartFrame = 0;
    float In = 0;
    float Keep = 60;
    float Out = 0;
    bool isScriptable = false;  ///< Holds until an end row comes.
    bool endBgColor = false;    ///< This is such an end row.
    bool dependShlBusy = false; ///< Holds while one of the unit's shells of `targetShlSetup` is busy.
    std::vector<Shared<ShlSetup>> targetShlSetup;
};

/// A running tint row.
class BgColorClip : public SequenceClip
{
public:
    void Move();
    /// Ends the hold, so that the tint fades out.
    void Finish();

    Shared<::BgColorSequence> BgColorSequence;
    bool isEnd = false;
    /// How long the tint holds; none is until Finish.
    std::optional<float> KeepTime;

private:
    bool IsWanted() const;
    float Strength() const;
};

/// Plays a unit's tint rows.
class BgColorSequenceCtrl : public SequenceCtrl
{
public:
    void SetBgColorSequence(Shared<BgColorSequence> row);
    void Move();
    /// Lets every tint fade out; the clips leave when they have.
    void Finish();
    /// Not called yet: a battle that ends its background colour early would call this.
    void Kill() { Finish(); }
    void Final() { Finish(); }

    std::vector<BgColorClip> TintList;

private:
    void ManuallyFinish();
};
