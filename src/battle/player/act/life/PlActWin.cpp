#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/weapon/WeaponSpecialTypeOffsetTable.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/camera/CameraSetup.h"
#include "battle/presentation/camera/WinCamera.h"
#include "battle/stage/StageCtrl.h"
#include "engine/render/Renderer.h"
#include "masterdata/tables/CharacterTables.h"

namespace pl_act_win
{
const std::string Opening = "win_s_";
const std::string Holding = "win_fw_";

/// Either the pose of the character's personality, if it has one, or that of its job.
std::string DrawPose(const PlayerBase& player)
{
    constexpr std::array Personalities{"male", "small", "female1", "female2"};
    const int personality = player.MasterDataCharacter->battle_personality();
    if (personality >= 1 && personality <= std::ssize(Personalities) && engine::Random::Range(0, 2) == 0)
        return Personalities[personality - 1];
    const JOB_TYPE job = player.UnitParam->Job;
    return engine::Format("job{:03}", static_cast<int>(job <= JOB_TYPE::THIEF ? job : JOB_TYPE::FENCER));
}

const CameraSetup& Setup()
{
    return *GameMain::Instance()->CommonParam->CameraSetup;
}
} // namespace pl_act_win

/// Takes its stand before the win camera and, when its moment comes, strikes a pose.
class PlActWin : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;

private:
    enum class RNO
    {
        WAIT,
        MOVE,
        END
    };

    static constexpr float PaceSpread = 0.05f;

    void StepIntoSpotlight() const;
    void StrikePose();
    void AdjustWeapon() const;
    WinCameraOffsetData::Placement CalcPlacement() const;

    RNO Rno = RNO::WAIT;
    std::string _Pose;
    int _Stand = 0;
    float _FramesLeft = 0;
};

REFLECT(PlActWin, CharacterActBase);

void PlActWin::Init()
{
    CharacterActBase::Init();
    PlayerBase& player = *Player();
    Rno = RNO::WAIT;
    _Pose = pl_act_win::DrawPose(player);
    _Stand = StageCtrl::Instance()->WinPosNo.at(player.SideNo());
    const std::vector<float>& startFrames = pl_act_win::Setup().WinCameraParam->MotionStartFrame;
    _FramesLeft = _Stand < std::ssize(startFrames) ? startFrames[_Stand] : 0;

    player.KillShadow();
    player.SetMotion("fw");
    player.ActionManagerSub->SetAction<NUllAction>();
    player.Rotation = Quat::Euler(0, 180, 0);
    StepIntoSpotlight();
}

void PlActWin::StepIntoSpotlight() const
{
    const WinCameraParam& light = *pl_act_win::Setup().WinCameraParam;
    const Vec3 direction = Quat::Euler(light.LightDirection) * Vec3::Forward;
    for (const Ref<engine::Renderer>& mesh : Unit->Meshes)
    {
        if (!mesh)
            continue;
        engine::Material& material = *mesh->GetMaterial();
        material.Shader = pl_act_win::Setup().PlWinShader;
        material.SetColor("_PlWinAmbientColor", light.AmbientColor);
        material.SetColor("_PlWinLightColor", light.LightColor * light.LightIntensity);
        material.SetVector("_PlWinLightDir", {direction.x, direction.y, direction.z, 0});
    }
}

void PlActWin::Move()
{
    CharacterActBase::Move();
    if (Rno == RNO::WAIT)
    {
        if ((_FramesLeft -= DeltaTime60) < 0)
            StrikePose();
    }
    else if (Character()->IsMotionEnd())
    {
        if (std::exchange(Rno, RNO::END) == RNO::MOVE)
            Character()->SetMotion(pl_act_win::Holding + _Pose);
        else
            EndAction();
    }
}

void PlActWin::StrikePose()
{
    Rno = RNO::MOVE;
    Character()->SetMotion(pl_act_win::Opening + _Pose);
    Unit->MotionCtrl->MotionSpeed = engine::Random::Range(1 - PaceSpread, 1 + PaceSpread);
    AdjustWeapon();
}

void PlActWin::AdjustWeapon() const
{
    const CharacterBase& character = *Character();
    const auto& setup = character.WeaponModelSetupR ? character.WeaponModelSetupR : character.WeaponModelSetupL;
    const Ref<engine::Node> model = character.WeaponModelSetupR ? character.WeaponModelR : character.WeaponModelL;
    const auto& offsets = GameMain::Instance()->CommonParam->WeaponSpecialTypeOffset;
    if (!model || !offsets)
        return;
    if (const Vec3 offset = offsets->GetOffsetByWeaponType(setup->Type, pl_act_win::Holding + _Pose);
        offset != Vec3::Zero)
        model->SetLocalPosition(offset);
}

WinCameraOffsetData::Placement PlActWin::CalcPlacement() const
{
    const bool isSmall = Character()->CharacterModelSetup()->ModelSize == CharacterModelSetup::MODEL_SIZE::SMALL;
    const Shared<WinCameraOffset>& table =
        isSmall ? pl_act_win::Setup().WinCameraOffsetSmall : pl_act_win::Setup().WinCameraOffsetLarge;
    for (const Shared<WinCameraOffsetData>& row : table->List)
    {
        if (row->motion_name == _Pose)
            return row->At(_Stand);
    }
    return {};
}

void PlActWin::MoveAfter()
{
    CharacterActBase::MoveAfter();
    const Ref<engine::Node> camera = CameraCtrl::Instance()->WinCameraObject;
    const Ref<engine::Node> marker = camera ? camera->FindDescendant(engine::Format("_{}", _Stand)) : nullptr;
    if (!marker)
        return;
    // The win camera stands above the world's origin.
    const WinCameraOffsetData::Placement placement = CalcPlacement();
    const Vec3 place = marker->Position() + placement.Offset;
    engine::Node& body = *Unit->GetNode();
    body.SetPosition(place);
    body.SetRotation(Quat::LookRotation({-place.x, 0, -place.z}) * Quat::Euler(placement.Rotate));
    body.SetLocalScale(Vec3::One * placement.Scale * Character()->CharacterModelSetup()->ModelScale);
}

void PlActWin::Final()
{
    CharacterActBase::Final();
    Unit->MotionCtrl->MotionSpeed = 1;
}
