#pragma once

#include "core/Core.h"

#include <optional>

class ShlSetup;

/// A request for the battle camera: which state frames what, how fast, and how hard it is to displace.
class CameraSequence
{
public:
    static constexpr float DefaultScale = 6.2f;
    static constexpr float DefaultLerp = 0.2f;

    /// Which margins are kept free for the interface.
    enum class DISP_AREA
    {
        BATTLE,
        STANDBY,
        FULL,
    };

    /// Whether the view keeps close to the arena or may show all of the scenery.
    enum class BG_DISP_BORDER
    {
        SMALL,
        FULL,
    };

    enum class CAMERA_PRIORITY
    {
        DEFAULT,
        SMASH,
        HIGH,
        MAX = 999,
    };

    std::string CameraFsmState;
    bool TargetActiveChara = true;
    /// The kinds of shell to frame. None means every shell; what an empty list means is up to the act.
    std::optional<std::vector<Shared<ShlSetup>>> TargetShlSetup;
    /// A joint of the source unit, or "ModelCenter" to frame units by their model centres.
    std::string TargetJoint;
    int BlownThreshold = 0;
    float StartFrame = 0;
    float StopFrame = 0;        ///< When positive, the camera stands still after that many frames.
    float Scale = DefaultScale; ///< The closest zoom allowed, as half the view's height.
    bool ResetScale = false;    ///< Jumps to that zoom.
    float LerpSpeed = DefaultLerp;
    float LerpZoom = DefaultLerp;
    bool LerpZoomLinear = false;
    Vec3 TargetOfs; ///< Added to the size of the framed box.
    DISP_AREA DispArea = DISP_AREA::BATTLE;
    BG_DISP_BORDER BgDispBorder = BG_DISP_BORDER::SMALL;
    CAMERA_PRIORITY Priority = CAMERA_PRIORITY::DEFAULT;
    float PriorityFrame = 0; ///< How long weaker requests are refused; negative pins the request.

    // Free values; each camera act gives them their meaning.
    int int0 = 0;
    int int1 = 0;
    int int2 = 0;
    int int3 = 0;
    float float0 = 0;
    float float1 = 0;
    float float2 = 0;
    float float3 = 0;
};
