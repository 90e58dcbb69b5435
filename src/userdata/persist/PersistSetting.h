#pragma once

#include "userdata/persist/SaveFile.h"

#include <array>
#include <functional>
#include <optional>

class FlickCustomValue;

/// The player's settings.
class PersistSetting
{
public:
    class Setting
    {
    public:
        enum class GRAPHICS_MODE
        {
            HIGH,
            MIDDLE,
            LOW,
        };

        enum class FLICK_MODE
        {
            BEGINNER,
            MIDDLE,
            MASTER,
        };

        enum class BUTTON_TYPE
        {
            GREEN, ///< Automatic aiming.
            WHITE,
        };

        enum class SKILL_TYPE
        {
            NORMAL,
            SKILL,
        };

        enum class BUTTON_TYPE_BATTLE_AUTO
        {
            MANUAL,
            AUTO,
        };

        struct FLICK_PARAM_MIDDLE
        {
            bool AngleAssist = false;
            bool AngleAssistWide = false;
            bool WallAssist = false;
            bool FlickLevelMax = false;
            bool FlickSensitivityHigh = false;
        };

        struct FLICK_PARAM_MASTER
        {
            bool AngleAssist = false;
            float AngleAssistRange = 0;
            bool WallAssist = false;
            bool FlickLevelMax = false;
            float FlickSensitivity = 0;
            float FlickThreshold = 0;
            float FlickLevelAdjust1 = 0;
            float FlickLevelAdjust2 = 0;
        };

        static constexpr int FlickSlotCount = 4;
        using MiddleParams = std::array<FLICK_PARAM_MIDDLE, FlickSlotCount>;
        using MasterParams = std::array<FLICK_PARAM_MASTER, FlickSlotCount>;

        /// The index into the two arrays of flick options.
        static int FlickSlot(BUTTON_TYPE button, SKILL_TYPE skill)
        {
            return static_cast<int>(button) * 2 + static_cast<int>(skill);
        }
        /// The MASTER defaults that suit this device's maker.
        static MasterParams GetFlickCustomValueMasterParam(const FlickCustomValue& defaults);
        static FLICK_PARAM_MASTER GetFlickMasterParam(const FlickCustomValue& defaults, int index);

        void ResetAllInfo(const FlickCustomValue& defaults);
        void ResetAllFlickParam(const FlickCustomValue& defaults);
        void ResetGreenFlickParam(const FlickCustomValue& defaults);
        void ResetWhiteFlickParam(const FlickCustomValue& defaults);
        void ResetGreenMasterFlickParam(const FlickCustomValue& defaults);
        void ResetWhiteMasterFlickParam(const FlickCustomValue& defaults);
        void ResetSoundsInfo();
        /// Not called yet: a profile that forgets its last multiplayer room would call this.
        void ResetMultiInfo();
        /// Pushes the volumes, the render scale and the button type to the running systems.
        void Apply() const;
        /// Where applying reaches the screens above the player's data: the battle HUD's automatic button, and the
        /// render targets, at a reduced scale or off (nothing). The HUD and the render targets fill these as the
        /// program starts; an empty one is skipped.
        static inline std::function<void(bool isAutomatic)> ApplyAutomatic;
        static inline std::function<void(std::optional<float> reducedScale)> ApplyReducedScale;

        bool IsInitialized = false;
        float BgmVolume = 1;
        float SeVolume = 1;
        float VoiceVolume = 1;
        GRAPHICS_MODE GraphicsMode = GRAPHICS_MODE::HIGH;
        BUTTON_TYPE ButtonType = BUTTON_TYPE::GREEN;
        FLICK_MODE FlickMode = FLICK_MODE::BEGINNER;
        MiddleParams FlickParamMiddle{};
        MasterParams FlickParamMaster{};
        bool IsTrunNortificateVibration = false;
        bool IsInterruptStampForce = false;
        BUTTON_TYPE_BATTLE_AUTO CurrentButtonTypeBattleAuto = BUTTON_TYPE_BATTLE_AUTO::MANUAL;
        bool IsFlasher = false; ///< Critical hits flash the screen.

    private:
        void ResetMiddleParams(const FlickCustomValue& defaults, BUTTON_TYPE button);
        void ResetMasterParams(const FlickCustomValue& defaults, BUTTON_TYPE button);
        void ApplyRenderScale() const;
    };

    static bool IsLowGraphics() { return setting.Data().GraphicsMode == Setting::GRAPHICS_MODE::LOW; }

    static UnstablePersist<Setting> setting;
};
