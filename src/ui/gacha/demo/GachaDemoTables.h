#pragma once

#include "core/Table.h"
#include "masterdata/enums/CharacterTypes.h"
#include "masterdata/enums/JobType.h"
#include "ui/home/view/demo/HomeCutScenes.h"

using GachaDemoRarity = GachaCutScene::Rarity;

/// What a row of a cut animates.
enum class GachaDemoMotionTargetKind
{
    Camera,
    Player,
    GachaObj,
    Enemy,
    Om,
    Wonbat,
    Hud,
    Dish,
    Fader,
};

/// How a sound row names its sound.
enum class SeCallType
{
    SE_NAME,
    ALIAS_NAME, ///< an alias in the figure's own sound table
};

/// One effect that follows a figure of a cut, keyed to the figure's animation.
class GachaDemoEffectTableData : public TableData
{
public:
    /// A name, or a category of the effect list.
    std::string effectName;
    /// Empty: the effect stays where it starts.
    std::string targetTrans;
    /// Seconds into the figure's animation.
    float start = 0;
    /// Fires once, at once.
    bool isLoop = false;
    Vec3 position;
    /// Degrees.
    Vec3 rotation;
    Vec3 scale{1, 1, 1};
    SeCallType seCallType = SeCallType::SE_NAME;
    std::string seName;
};

class GachaDemoEffectTable : public Table<GachaDemoEffectTableData>
{
};

/// One sound keyed to a figure's animation.
class GachaDemoSeTableData : public TableData
{
public:
    SeCallType callType = SeCallType::SE_NAME;
    std::string seName;
    float start = 0;
    bool isLoop = false;
};

class GachaDemoSeTable : public Table<GachaDemoSeTableData>
{
};

/// One timed action of a cut.
class GachaDemoCutSceneTableData : public TableData
{
public:
    GachaDemoMotionTargetKind motionTargetKind = GachaDemoMotionTargetKind::Camera;
    std::string target;
    std::string motionName;
    /// Seconds after the cut began; the row runs once the cut's timer has passed it.
    float start = 0;
    Vec3 position;
    float CrossFadeDuration = 0;
    Shared<GachaDemoEffectTable> effectTable;
    Shared<GachaDemoSeTable> seTable;
};

/// One cut of the show, carried by a state of its flow.
class GachaDemoCutSceneTable : public Table<GachaDemoCutSceneTableData>
{
public:
    /// Seconds after which "isTimeOut" is raised.
    float cutLength = 0;
    bool isIntro = false;
    /// The show rests on it.
    bool isLoop = false;
    /// Entering it counts one drawn character down.
    bool isCountDown = false;
    /// Keeps the figures and effects of the cut before.
    bool takeOverBeforeScene = false;
    /// Tells the menu that a character appears, and that it goes.
    bool callbackToHud = false;
    /// The flick that chooses a mascot is read here.
    bool isIntaractible = false;
    bool doorVisible = true;
};

struct DemoEffectListTableData : TableData
{
    std::string category;
    JOB_TYPE jobType = JOB_TYPE::NONE; ///< NONE matches every job
    GachaDemoRarity rarity = GachaDemoRarity::All;
    bool isBigChara = false;
    std::string effectName;
    Vec3 scale{1, 1, 1};
};

/// Effects by category, chosen by the figure's job, rarity and size.
class DemoEffectListTable : public Table<DemoEffectListTableData>
{
public:
    /// Empty, with a scale of 1, when no row matches.
    std::string searchEffectName(Vec3& scale, std::string_view category, JOB_TYPE job, GachaDemoRarity rarity,
                                 bool isBig) const;
    bool isContaineListCategoryName(std::string_view name) const;
    std::string GetEffectNameByCategory(std::string_view category) const;
};

struct DemoMotionListTableData : TableData
{
    enum class MotionType
    {
        Attack,
        Appear,
    };

    MotionType motionType = MotionType::Attack;
    JOB_TYPE jobType = JOB_TYPE::NONE;
    bool isLoopMotion = false;
    bool isBigChara = false;
    DOMINANT_HAND dominantHand = DOMINANT_HAND::RIGHT;
    std::string motionName;
};

/// The drawn characters' motions by job.
class DemoMotionListTable : public Table<DemoMotionListTableData>
{
public:
    using MotionType = DemoMotionListTableData::MotionType;

    /// Empty when no row matches; the job must match exactly.
    std::string searchMotion(MotionType type, JOB_TYPE job, bool isLoop, bool isBig) const;
};

struct DemoSeListTableData : TableData
{
    std::string callName;
    JOB_TYPE jobType = JOB_TYPE::NONE;
    GachaDemoRarity rarity = GachaDemoRarity::All;
    bool isBigChara = false;
    std::string seName;
};

/// Sounds by call name, chosen by the figure's job and rarity.
class DemoSeListTable : public Table<DemoSeListTableData>
{
public:
    std::string searchSeName(std::string_view callName, JOB_TYPE job, GachaDemoRarity rarity) const;
    bool isContaineListCallName(std::string_view name) const;
};
