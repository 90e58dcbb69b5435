#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/player/act/life/PlActWin.h"
#include "battle/player/weapon/WeaponSpecialTypeOffsetTable.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/camera/CameraSetup.h"
#include "battle/presentation/camera/WinCamera.h"
#include "battle/stage/StageCtrl.h"
#include "engine/render/Renderer.h"
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "support/BattleFixture.h"

namespace win_act_test
{
using RNO = PlActWin::RNO;
using WIN_MOTION = PlActWin::WIN_MOTION;
using support::RunFrames;

constexpr int Unchanged = -1;

class WinActTest : public support::BattleFixture
{
protected:
    /// Wins a quest with that hero first and gives its win act; a personality other than `Unchanged` replaces the
    /// hero's, and the act begins again with it. `Friends` fight beside it.
    Shared<PlActWin> Win(const std::string& model, int personality = Unchanged,
                         const std::vector<std::string>& friends = {})
    {
        std::vector<support::BattlePlan::Hero> party{{.Model = model}};
        for (const std::string& other : friends)
            party.push_back({.Model = other, .At = {2.0f * std::ssize(party) - 3, -4}});
        EXPECT_TRUE(
            Start({.Party = party, .Stages = {{.Enemies = {{.At = {5, 6}, .Hp = 4, .FirstWait = 1, .Wait = 1}}}}}));
        Enemy()->DamageCtrl->SetHP(1);
        Enemy()->OnDeadlyPoison();
        // The poison works when the enemy's turn comes, after every hero's.
        for (std::size_t turn = 0; turn < party.size() && !Act(); ++turn)
            EXPECT_TRUE(PlayTurn({-1, 0}));
        EXPECT_TRUE(Await([] { return Act() != nullptr; }));
        const Shared<PlActWin> act = Act();
        if (act && personality != Unchanged)
        {
            Identity().battle_personality = personality;
            act->Init();
        }
        return act;
    }

    static Shared<PlActWin> Act() { return Hero()->ActionManager->CurrentAction.As<PlActWin>(); }

    static MasterDataCharacterIdentityRow& Identity()
    {
        return *MasterDataTables::Current().CharacterIdentityData().GetData(Hero()->MasterDataCharacter->identity_id);
    }

    static CameraSetup& Camera() { return *GameMain::Instance()->CommonParam->CameraSetup; }

    static Ref<engine::Node> Marker(const PlActWin& act)
    {
        return CameraCtrl::Instance()->WinCameraObject->FindDescendant(
            engine::Format("_{}", StageCtrl::Instance()->WinPosNo.at(act.plNo)));
    }

    [[nodiscard]] static testing::AssertionResult AwaitRno(const PlActWin& act, RNO rno)
    {
        return Await([&act, rno] { return act.Rno == rno; });
    }
};

struct Draw
{
    std::string Model;
    int Personality;
    std::vector<WIN_MOTION> Rows;
};

// A personality and the job's row are drawn evenly; without a personality the job's row always is. The princess's job
// has a row of its own, which names the first job's clips.
TEST_F(WinActTest, TheRowIsDrawnEvenlyBetweenThePersonalityAndTheJob)
{
    constexpr int Draws = 400;
    for (const Draw& draw :
         {Draw{"pl0001", 0, {WIN_MOTION::JOB001}}, Draw{"pl0001", 4, {WIN_MOTION::FEMALE2, WIN_MOTION::JOB001}},
          Draw{"pl0015", 0, {WIN_MOTION::JOB008}}, Draw{"pl0005", Unchanged, {WIN_MOTION::SMALL, WIN_MOTION::JOB003}}})
    {
        SCOPED_TRACE(draw.Model + " of personality " + std::to_string(draw.Personality));
        const Shared<PlActWin> act = Win(draw.Model, draw.Personality);
        ASSERT_TRUE(act);
        EXPECT_EQ(act->MotionTypes, draw.Rows);
        std::map<WIN_MOTION, int> counts;
        for (int index = 0; index < Draws; ++index)
        {
            act->Init();
            ++counts[act->MotType];
        }
        ASSERT_EQ(counts.size(), draw.Rows.size());
        for (const WIN_MOTION row : draw.Rows)
            EXPECT_NEAR(counts[row], Draws / std::ssize(draw.Rows), 60) << static_cast<int>(row);
    }
    EXPECT_STREQ(PlActWin::Motion[static_cast<int>(WIN_MOTION::JOB008)][0], "win_s_job001");
    EXPECT_STREQ(PlActWin::Motion[static_cast<int>(WIN_MOTION::JOB008)][1], "win_fw_job001");
}

struct Poses
{
    std::string Model;
    int Personality;
    std::string Opening; ///< Empty for the collaboration's pair, which is drawn.
    std::string FollowOn;
    std::vector<std::string> Friends;
};

// A winner plays its row's opening pose once its moment comes, then holds the follow-on one; number 177 plays one of
// the collaboration's pairs instead, and the princess the first job's.
TEST_F(WinActTest, EachWinnerOpensAndHoldsThePosesOfItsRow)
{
    Shared<PlActWin> last;
    for (const Poses& poses :
         {Poses{"pl0015", 0, "win_s_job001", "win_fw_job001"}, Poses{"pl0005", 0, "win_s_job003", "win_fw_job003"},
          Poses{"pl0177", Unchanged, "", "", {"pl0002", "pl0007", "pl0011"}}})
    {
        SCOPED_TRACE(poses.Model);
        const Shared<PlActWin> act = last = Win(poses.Model, poses.Personality, poses.Friends);
        ASSERT_TRUE(act);
        const MotionCtrl& motion = *Hero()->MotionCtrl;
        ASSERT_TRUE(AwaitRno(*act, RNO::MOVE));
        std::string opening = poses.Opening, followOn = poses.FollowOn;
        if (opening.empty())
        {
            EXPECT_EQ(Hero()->MasterDataCharacter->identity_id, PlActWin::ID_PL0177);
            ASSERT_GE(act->MotType_Collabo, 1);
            ASSERT_LE(act->MotType_Collabo, 3);
            opening = PlActWin::Motion_Collabo[act->MotType_Collabo][0];
            followOn = PlActWin::Motion_Collabo[act->MotType_Collabo][1];
            EXPECT_EQ(opening, engine::Format("win_s_varkeld_00{}", act->MotType_Collabo));
        }
        EXPECT_EQ(act->MotionName, opening);
        EXPECT_EQ(motion.AnimatorStateName, opening);
        ASSERT_TRUE(AwaitRno(*act, RNO::END));
        EXPECT_EQ(act->MotionName, followOn);
        EXPECT_EQ(motion.AnimatorStateName, followOn);
        if (!poses.Friends.empty())
            Photo("battle_won_collaboration");
    }

    // Every one of the three pairs comes up.
    std::set<int> pairs;
    for (int draw = 0; draw < 60; ++draw)
    {
        last->Init();
        RunFrames(1);
        ASSERT_EQ(last->MotionName, PlActWin::Motion_Collabo[last->MotType_Collabo][0]);
        pairs.insert(last->MotType_Collabo);
    }
    EXPECT_EQ(pairs, (std::set<int>{1, 2, 3}));
}

struct Grip
{
    std::string Model;
    int Personality;
    std::vector<std::pair<std::string, Vec3>> Rows; ///< Motion name and offset, for the default kind of weapon.
    std::optional<Vec3> Held;                       ///< None when the weapon stays where it was.
};

// The weapon shifts by the offset of its kind for the follow-on pose of the winner's own row, also while number 177
// strikes a collaboration pose; an offset of zero leaves it alone.
TEST_F(WinActTest, TheWeaponShiftsByTheOffsetOfItsRowsFollowOnPose)
{
    const Vec3 shift{0, 0.25f, 0.1f};
    const Vec3 decoy{0.5f, 0, 0};
    const std::vector<std::pair<std::string, Vec3>> collabo{
        {"win_fw_job003", shift},      {"win_fw_male", shift},        {"win_fw_varkeld_001", decoy},
        {"win_fw_varkeld_002", decoy}, {"win_fw_varkeld_003", decoy}, {"win_s_varkeld_001", decoy}};
    for (const Grip& grip : {Grip{"pl0177", Unchanged, collabo, shift},
                             Grip{"pl0001", 0, {{"win_fw_job001", shift}, {"win_fw_male", decoy}}, shift},
                             Grip{"pl0001", 0, {{"win_fw_job001", Vec3::Zero}}, std::nullopt}})
    {
        SCOPED_TRACE(grip.Model);
        const Shared<PlActWin> act = Win(grip.Model, grip.Personality);
        ASSERT_TRUE(act);
        WeaponSpecialTypeOffsetTable& offsets = *GameMain::Instance()->CommonParam->WeaponSpecialTypeOffset;
        for (const auto& [name, offset] : grip.Rows)
        {
            auto row = New<WeaponSpecialTypeOffsetTableData>();
            row->MotionName = name;
            row->offset = offset;
            offsets.List.push_back(row);
        }
        act->Init();
        const Ref<engine::Node> weapon = Hero()->WeaponModelR;
        ASSERT_TRUE(weapon);
        const Vec3 before = weapon->LocalPosition();
        ASSERT_TRUE(AwaitRno(*act, RNO::MOVE));
        EXPECT_EQ(weapon->LocalPosition(), grip.Held.value_or(before));
    }
}

struct Stand
{
    const char* What;
    bool HasRow;
};

// A motion that the offset table places stands at its marker plus the offset, turned to the camera and by the row's
// angles, and scaled; one without a row stands on the marker itself, unscaled, keeping its turn. The light follows the
// camera's set-up every frame.
TEST_F(WinActTest, TheWinnerStandsWhereTheOffsetTableSaysOrOnTheMarker)
{
    for (const Stand& stand : {Stand{"with a row", true}, Stand{"without a row", false}})
    {
        SCOPED_TRACE(stand.What);
        const Shared<PlActWin> act = Win("pl0001", 0);
        ASSERT_TRUE(act);
        CameraSetup& camera = Camera();
        const Vec3 offset{0.5f, 0, 0.25f}, turn{0, 30, 0};
        constexpr float Scale = 1.2f;
        for (WinCameraOffset* table : {camera.WinCameraOffsetSmall.Get(), camera.WinCameraOffsetLarge.Get()})
        {
            table->List.clear();
            if (!stand.HasRow)
                continue;
            auto row = New<WinCameraOffsetData>();
            row->motion_name = "job001";
            row->offset0 = row->offset1 = row->offset2 = row->offset3 = offset;
            row->rotate0 = row->rotate1 = row->rotate2 = row->rotate3 = turn;
            row->scale0 = row->scale1 = row->scale2 = row->scale3 = Scale;
            table->List.push_back(row);
        }
        act->Init();
        RunFrames(3);
        ASSERT_EQ(act->Rno, RNO::WAIT);
        const Ref<engine::Node> marker = Marker(*act);
        ASSERT_TRUE(marker);
        const Vec3 at = marker->Position() + (stand.HasRow ? offset : Vec3::Zero);
        const Quat facing =
            stand.HasRow ? Quat::LookRotation({-at.x, 0, -at.z}) * Quat::Euler(turn) : Quat::Euler(0, 180, 0);
        const float scale = stand.HasRow ? Scale * Hero()->CharacterModelSetup()->ModelScale : 1;
        const engine::Node& body = *Hero()->GetNode();
        EXPECT_LT((body.Position() - at).Length(), 1e-4f);
        EXPECT_LT((body.Rotation() * Vec3::Forward - facing * Vec3::Forward).Length(), 1e-4f);
        EXPECT_NEAR(body.LocalScale().x, scale, 1e-5f);

        camera.WinCameraParam->LightColor = {0.2f, 0.4f, 0.6f, 1};
        camera.WinCameraParam->LightIntensity = 0.5f;
        RunFrames(1);
        for (const Ref<engine::Renderer>& mesh : Hero()->Meshes)
        {
            ASSERT_TRUE(mesh);
            EXPECT_EQ(mesh->GetMaterial()->Shader, camera.PlWinShader);
            const engine::Color light = mesh->GetMaterial()->GetColor("_PlWinLightColor");
            EXPECT_NEAR(light.r, 0.1f, 1e-5f);
            EXPECT_NEAR(light.b, 0.3f, 1e-5f);
        }
    }
}

// The pose starts in the first frame in which the time waited exceeds its position's start frame, not the one in
// which it reaches it; the first frame only takes the stand.
TEST_F(WinActTest, ThePoseWaitsUntilItsStartFrameIsExceeded)
{
    const Shared<PlActWin> act = Win("pl0001");
    ASSERT_TRUE(act);
    const float frame = act->DeltaTime60;
    ASSERT_GT(frame, 0);
    for (float& start : Camera().WinCameraParam->MotionStartFrame)
        start = 2 * frame;
    act->Init();
    const std::string waiting = Hero()->MotionCtrl->AnimatorStateName;
    for (const RNO expected : {RNO::WAIT, RNO::WAIT, RNO::WAIT, RNO::MOVE})
    {
        RunFrames(1);
        ASSERT_EQ(act->DeltaTime60, frame);
        EXPECT_EQ(act->Rno, expected) << "after waiting " << act->MotionWaitTimer << " of " << act->MotionWaitTime;
        EXPECT_EQ(Hero()->MotionCtrl->AnimatorStateName, expected == RNO::MOVE ? act->MotionName : waiting);
    }
}
} // namespace win_act_test
