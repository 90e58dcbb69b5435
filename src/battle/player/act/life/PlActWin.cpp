/*
 * Stands a winning character at its marker before the win camera and takes its pose from waiting
 * through opening to holding. Init picks the pose; Move steps through the phases and has CalcMyPos
 * work out position, rotation and scale each frame. Those results stay in the Disp fields until
 * MoveAfter writes them to the node. CalcMyPos searches the offset table by motion name, so
 * MotionName has to be set before it is called.
 */
#include "battle/player/act/life/PlActWin.h"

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
// Put before a table row's motion_name, these let one offset row serve both poses: "male" matches
// "win_s_male" and "win_fw_male".
const std::string Opening = "win_s_";
const std::string Holding = "win_fw_";
// Playback speed is drawn between 0.95 and 1.05.
constexpr float PaceSpread = 0.05f;

const CameraSetup& Setup()
{
    return *GameMain::Instance()->CommonParam->CameraSetup;
}
} // namespace pl_act_win

REFLECT(PlActWin, CharacterActBase);

// The values index Motion without a further check, so they must stay within its 13 rows.
// WIN_MOTION::JOB008 is 12, the last one.
const std::map<JOB_TYPE, PlActWin::WIN_MOTION> PlActWin::JobToWinMotionJob{
    {JOB_TYPE::FENCER, WIN_MOTION::JOB001}, {JOB_TYPE::KNIGHT, WIN_MOTION::JOB002},
    {JOB_TYPE::WARIER, WIN_MOTION::JOB003}, {JOB_TYPE::MAGICIAN, WIN_MOTION::JOB004},
    {JOB_TYPE::MONK, WIN_MOTION::JOB005},   {JOB_TYPE::ARCHER, WIN_MOTION::JOB006},
    {JOB_TYPE::THIEF, WIN_MOTION::JOB007},  {JOB_TYPE::JOB008, WIN_MOTION::JOB008},
};

// The princess has no poses of her own and strikes the fencers'.
const std::array<std::array<const char*, 2>, 13> PlActWin::Motion{{
    {"", ""},
    {"win_s_male", "win_fw_male"},
    {"win_s_small", "win_fw_small"},
    {"win_s_female1", "win_fw_female1"},
    {"win_s_female2", "win_fw_female2"},
    {"win_s_job001", "win_fw_job001"},
    {"win_s_job002", "win_fw_job002"},
    {"win_s_job003", "win_fw_job003"},
    {"win_s_job004", "win_fw_job004"},
    {"win_s_job005", "win_fw_job005"},
    {"win_s_job006", "win_fw_job006"},
    {"win_s_job007", "win_fw_job007"},
    {"win_s_job001", "win_fw_job001"},
}};

const std::array<std::array<const char*, 2>, 4> PlActWin::Motion_Collabo{{
    {"", ""},
    {"win_s_varkeld_001", "win_fw_varkeld_001"},
    {"win_s_varkeld_002", "win_fw_varkeld_002"},
    {"win_s_varkeld_003", "win_fw_varkeld_003"},
}};

void PlActWin::Init()
{
    CharacterActBase::Init();
    PlayerBase& player = *Player();
    Rno = RNO::INIT;
    // Cleared so that a second Init does not add to the candidates of the first.
    MotionTypes.clear();

    // A personality beyond the table's rows names no pose; such a character strikes its job's.
    const int personality = player.MasterDataCharacter ? player.MasterDataCharacter->battle_personality() : 0;
    // Row 0 holds empty names and is left out, so 1 to 12 are accepted.
    if (personality > 0 && personality < std::ssize(Motion))
        MotionTypes.push_back(static_cast<WIN_MOTION>(personality));
    if (const auto job = JobToWinMotionJob.find(player.UnitParam->Job); job != JobToWinMotionJob.end())
        MotionTypes.push_back(job->second);
    else
        MotionTypes.push_back(WIN_MOTION::JOB001); // A character of no job strikes the first job's pose.
    // Each entry is equally likely. Personality 3 on a fencer gives FEMALE1 or JOB001; personality
    // 5 lists JOB001 twice and so makes it certain.
    MotType = MotionTypes[engine::Random::Range(0, static_cast<int>(MotionTypes.size()))];

    player.KillShadow();
    player.SetMotion("fw");
    if (EnableShader)
    {
        for (const Ref<engine::Renderer>& mesh : Unit->Meshes)
        {
            if (mesh)
                mesh->GetMaterial()->Shader = pl_act_win::Setup().PlWinShader;
        }
    }
    player.ActionManagerSub->SetAction<NUllAction>();
    // Players and NPCs are numbered separately; the number serves as index into the stage's list
    // of places.
    plNo = player.IsPlayer ? player.PlayerNo : player.NpcNo;

    // Until the first frame works them out, the character is shown where it stands.
    const engine::Node& body = *Unit->GetNode();
    DispPos = body.Position();
    DispRot = body.Rotation();
    DispScale = body.LocalScale().x;
}

// Turns the character's number into its place before the camera. With places {2, 0, 1}, number 0
// stands at place 2. A number outside the list gives -1, which callers must not use as an index.
int PlActWin::WinPosNo() const
{
    const std::vector<int>& positions = StageCtrl::Instance()->WinPosNo;
    return plNo >= 0 && plNo < std::ssize(positions) ? positions[plNo] : -1;
}

void PlActWin::Move()
{
    CharacterActBase::Move();
    CharacterBase& character = *Character();
    const bool isCollabo = Player()->MasterDataCharacter && Player()->MasterDataCharacter->identity_id == ID_PL0177;
    const auto& row = Motion[static_cast<int>(MotType)];
    switch (Rno)
    {
    case RNO::INIT: {
        Rno = RNO::WAIT;
        MotionWaitTimer = 0;
        const std::vector<float>& startFrames = pl_act_win::Setup().WinCameraParam->MotionStartFrame;
        const int position = WinPosNo();
        // A place without a start frame waits 0 frames, so its pose begins on the next Move in
        // which time advances.
        MotionWaitTime = position >= 0 && position < std::ssize(startFrames) ? startFrames[position] : 0;
        MotionName = row[0];
        if (isCollabo)
        {
            MotType_Collabo = engine::Random::Range(PL0177_MOTION_ID_START, PL0177_MOTION_ID_END);
            MotionName = Motion_Collabo[MotType_Collabo][0];
        }
        Unit->Rotation = Quat::Euler(0, 180, 0);
        // A motion that the offset table does not place keeps this turn.
        DispRot = Unit->Rotation;
        CalcMyPos(MotionName);
        break;
    }
    case RNO::WAIT:
        // Repeated in every phase, so the character keeps to its marker even if the camera moves
        // it.
        CalcMyPos(MotionName);
        MotionWaitTimer += DeltaTime60;
        if (MotionWaitTimer > MotionWaitTime)
        {
            Rno = RNO::MOVE;
            character.SetMotion(MotionName);
            // The slight spread keeps characters with the same pose from moving in lockstep. Final
            // restores 1, or the pace would carry over into later motions.
            Unit->MotionCtrl->MotionSpeed =
                engine::Random::Range(1 - pl_act_win::PaceSpread, 1 + pl_act_win::PaceSpread);
            PlaceWeapon();
        }
        break;
    case RNO::MOVE:
        CalcMyPos(MotionName);
        if (character.IsMotionEnd())
        {
            Rno = RNO::END;
            // Both names of a row share their ending and therefore their offset row, so changing
            // to the held pose does not shift the character.
            MotionName = isCollabo ? Motion_Collabo[MotType_Collabo][1] : row[1];
            character.SetMotion(MotionName);
        }
        break;
    case RNO::END:
        CalcMyPos(MotionName);
        if (character.IsMotionEnd())
            EndAction();
        break;
    }
    LightForWinCamera();
}

// Shifts the weapon in the hand to suit the pose. It runs once, when the opening pose starts.
void PlActWin::PlaceWeapon() const
{
    const CharacterBase& character = *Character();
    const Shared<WeaponSpecialTypeOffsetTable>& offsets = GameMain::Instance()->CommonParam->WeaponSpecialTypeOffset;
    // The offset follows the pose of the character's own row, also while it strikes a collaboration pose.
    const std::string followOn = Motion[static_cast<int>(MotType)][1];
    const auto place = [&](const Shared<WeaponModelSetup>& setup, const char* bone) {
        // A zero offset means the table has nothing for this weapon and pose, and the weapon stays
        // where it is.
        const Vec3 offset = offsets ? offsets->GetOffsetByWeaponType(setup->Type, followOn) : Vec3::Zero;
        if (offset == Vec3::Zero || !setup->Prefab)
            return;
        const Ref<engine::Node> hand = character.FindTransform(bone);
        // The instance is found under the hand bone by its prefab's root name plus the suffix
        // "(Clone)"; renaming either breaks the match without an error.
        if (const Ref<engine::Node> weapon =
                hand && setup->Prefab->Root() ? hand->FindChild(setup->Prefab->Root()->Name + "(Clone)") : nullptr)
            weapon->SetLocalPosition(offset);
    };
    // The left weapon is considered only for a character without a right one.
    if (character.WeaponModelSetupR)
        place(character.WeaponModelSetupR, "R_Weapon");
    else if (character.WeaponModelSetupL)
        place(character.WeaponModelSetupL, "L_Weapon");
}

void PlActWin::LightForWinCamera() const
{
    const WinCameraParam& light = *pl_act_win::Setup().WinCameraParam;
    // The setup gives the light as Euler angles; turning the forward axis by them yields the
    // direction vector.
    const Vec3 direction = Quat::Euler(light.LightDirection) * Vec3::Forward;
    for (const Ref<engine::Renderer>& mesh : Unit->Meshes)
    {
        if (!mesh)
            continue;
        engine::Material& material = *mesh->GetMaterial();
        material.SetColor("_PlWinAmbientColor", light.AmbientColor);
        material.SetColor("_PlWinLightColor", light.LightColor * light.LightIntensity);
        // The fourth component is 0 because this is a direction, not a point.
        material.SetVector("_PlWinLightDir", {direction.x, direction.y, direction.z, 0});
    }
}

// Without a camera or marker it returns early, and the character keeps the placement worked out
// last, at first the one from Init.
void PlActWin::CalcMyPos(const std::string& motionName)
{
    const Ref<engine::Node> camera = CameraCtrl::Instance()->WinCameraObject;
    if (!camera)
        return;
    // Markers are named by place, so place 2 looks for "_2".
    const Ref<engine::Node> marker = camera->FindDescendant(engine::Format("_{}", WinPosNo()));
    if (!marker)
        return;

    const CharacterModelSetup& model = *Character()->CharacterModelSetup();
    const bool isSmall = model.ModelSize == CharacterModelSetup::MODEL_SIZE::SMALL;
    const Shared<WinCameraOffset>& table =
        isSmall ? pl_act_win::Setup().WinCameraOffsetSmall : pl_act_win::Setup().WinCameraOffsetLarge;
    const WinCameraOffsetData* found = nullptr;
    // The first matching row wins, and a null table counts as one without a match.
    for (std::size_t index = 0; table && !found && index < table->List.size(); ++index)
    {
        const WinCameraOffsetData& row = *table->List[index];
        if (pl_act_win::Opening + row.motion_name == motionName || pl_act_win::Holding + row.motion_name == motionName)
            found = &row;
    }
    if (!found)
    {
        // DispRot is left alone here, and the model's own scale is not applied.
        DispPos = marker->Position();
        DispScale = 1;
        return;
    }

    const WinCameraOffsetData::Placement placement = found->At(WinPosNo());
    // Set first, because the rotation is derived from it. A character at (3, 1, 4) looks along
    // (-3, 0, -4); dropping the height keeps it from tilting. The row's own rotation is multiplied
    // on the right and so turns the character about its own axes.
    DispPos = marker->Position() + placement.Offset;
    // The win camera stands above the world's origin: the character faces it, upright.
    DispRot = Quat::LookRotation({-DispPos.x, 0, -DispPos.z}) * Quat::Euler(placement.Rotate);
    DispScale = placement.Scale * model.ModelScale;
}

// Writes the placement after the base class has done its own work, so this one stands.
void PlActWin::MoveAfter()
{
    CharacterActBase::MoveAfter();
    engine::Node& body = *Unit->GetNode();
    body.SetPosition(DispPos);
    body.SetRotation(DispRot);
    body.SetLocalScale(Vec3::One * DispScale);
}

void PlActWin::Final()
{
    CharacterActBase::Final();
    Unit->MotionCtrl->MotionSpeed = 1;
}
