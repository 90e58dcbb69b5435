/*
 * Runs the spider boss's standing logic: its tuning, attack order and anger, the effects that
 * announce an attack, and the choice of players and escape areas. Init copies a tuning row into
 * plain fields and subscribes to the turn events, and Final takes those subscriptions back.
 * AttackCycle, AttackCycleIndex and ToBombAttack are shared state: GetNextAttackType picks an
 * attack from them and GetEyeColor picks a colour from them, while anger rewrites the cycle's
 * first slot and the owed bomb. A change to them reaches the eyes only when SetEyeVfx runs again.
 */
#include "battle/enemy/boss/em019/Em019.h"

#include "battle/character/PlayerBase.h"
#include "battle/enemy/family/em034/Em034.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/object/spider_bomb/Om0902.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em019/ShlEm019Fire.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderCatch.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderWeb.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "net/multi/sync/EnemyMessages.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudHoverPlate.h"

REFLECT(Em019, EnemyBase);

namespace em019
{
constexpr int BeforePlayerTurnPriority = 1000;
constexpr float OverFlashBillboardOffset = 15;
constexpr const char* BombMesh = "em019_02mod";
/// How far above the bomb's top the marks stand, as a share of the view's height: a hair of air.
constexpr float OverBombGap = 0.004f;
/// How high over its feet the marks may go looking for the bomb's top, in metres.
constexpr float MarksReach = 8;

/// Between a height at which `test` fails and one at which it holds, the height nearest the first at which it still
/// holds, found by halving.
template <typename Test>
float Edge(float fails, float holds, const Test& test)
{
    // Twelve halvings shrink the gap 4096 times: a search from 4 m to 8 m ends within about a
    // millimetre. `fails` may be the larger of the two, which gives a search downwards.
    for (int step = 0; step < 12; ++step)
    {
        const float middle = (fails + holds) * 0.5f;
        (test(middle) ? holds : fails) = middle;
    }
    // Returning `holds` and not the middle guarantees a height that passed the test, provided the
    // caller's own `holds` did.
    return holds;
}

std::vector<std::string> StateNames()
{
    // The order of this list matters: State() and Shift() cast between a position in it and
    // Em019State, so the names must stand in the order of the enum's values.
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em019State)).Values)
        names.emplace_back(name);
    return names;
}
} // namespace em019

std::map<Em019::ATTACK_TYPE, Em019::EyeVfxNames> Em019::DefaultEyeColor()
{
    // One number names all three effects of a colour: "02" gives efp_spidereyes_02,
    // efp_spidereyesflash_02 and efp_spideroverflash_02.
    const auto names = [](const char* number) {
        return EyeVfxNames{engine::Format("efp_spidereyes_{}", number),
                           engine::Format("efp_spidereyesflash_{}", number),
                           engine::Format("efp_spideroverflash_{}", number)};
    };
    // Both punches share "00", so going from one to the other does not count as a change of colour
    // in SetEyeVfx. An attack with no entry here leaves the eyes as they are.
    return {{ATTACK_TYPE::PUNCH, names("00")},
            {ATTACK_TYPE::PUNCH_PUNCH, names("00")},
            {ATTACK_TYPE::SPIDER_CATCH, names("02")},
            {ATTACK_TYPE::BREATH, names("03")},
            {ATTACK_TYPE::BOMB_ATTACK, names("01")}};
}

Shared<Em019AdjustParam> Em019::Tuning() const
{
    // Null while there is no character setup, so a caller has to test the result.
    return CharacterSetup() ? CharacterSetup()->AdjustParam.As<Em019AdjustParam>() : nullptr;
}

void Em019::Init()
{
    EnemyBase::Init();
    toShrink = toBlown = toStun = toDown = false;
    EmState = ::EmState(em019::StateNames(), *Fsm);
    CatchUnit = nullptr;
    SpiderCatchShl = nullptr;

    // Cleared first, so that a row from an earlier Init cannot stay behind when the tuning has
    // none. Without a row the fields below simply keep the values they have.
    AdjustParam.reset();
    if (const Shared<Em019AdjustParam> tuning = Tuning())
    {
        // The first row is the fallback for an AppearType that no row names. The loop below does
        // not stop at a match, so of several matching rows the last one counts.
        if (!tuning->Params.empty())
            AdjustParam = tuning->Params.front();
        if (!tuning->EnemyIds.empty())
            ChildEnemyId = tuning->EnemyIds.front().ChildId;
        for (const Em019AdjustParam::Param& row : tuning->Params)
        {
            if (row.AppearType == AppearType)
                AdjustParam = row;
        }
        // The same scheme as for the rows above: the first entry's child stands unless an entry
        // names this enemy as its parent.
        for (const Em019AdjustParam::EnemyId& row : tuning->EnemyIds)
        {
            if (row.ParentId == enemy_id)
                ChildEnemyId = row.ChildId;
        }
        AvoidAngle = tuning->AvoidAngle;
    }
    if (AdjustParam)
    {
        AngerPointBorder = AdjustParam->AngerPointBorder;
        SmashAngerPoint = AdjustParam->SmashAngerPoint;
        ChildKilledAngerPoint = AdjustParam->ChildKilledAngerPoint;
        BirthNum = AdjustParam->ChildBirthNum;
        ChaseAngle = AdjustParam->ChaseAngle;
        AttackCycle = AdjustParam->GetAttackCycle();
    }

    AngerPoint = 0;
    BombRenderer = nullptr;
    // The bomb's renderer is looked up by its node's name, so the mesh list has to be filled
    // before the search.
    if (Meshes.empty())
        EnumMesh();
    for (const Ref<engine::Renderer>& mesh : Meshes)
    {
        if (mesh && mesh->GetNode()->Name == em019::BombMesh)
        {
            BombRenderer = mesh;
            break;
        }
    }
    HaveBomb = true;
    Bomb = FindTransform("Bomb");
    if (Bomb)
    {
        BombRestPosition = Bomb->LocalPosition();
        BombRestRotation = Bomb->LocalRotation();
    }
    AttackCycleIndex = 0;
    AttackTypeReserve = ATTACK_TYPE::DEFAULT;
    CycleSmashCount = 0;

    // Each subscription from here to the end of Init has its counterpart in Final; one added here
    // needs removing there, with the same object and method.
    OnMyTurnEnter.Add(this, &Em019::OnMyTurnEnterEm019);
    OnMyTurnLeave.Add(this, &Em019::OnMyTurnLeaveEm019);
    if (const auto stage = StageCtrl::Instance())
    {
        stage->OnTurnEnter.Add(this, &Em019::OnTurnEnterEm019);
        stage->EntryOnPlayerTurnBeforeEvent({this, &Em019::OnPlayerTurnBeforeEvent}, this,
                                            em019::BeforePlayerTurnPriority);
    }
    Children.clear();
    MsgEm019Sync = New<::MsgEm019Sync>();
    SendUnitTurnSync.Add(this, &Em019::SendUnitTurnSyncEm019);
    RecvUnitTurnSync.Add(this, &Em019::RecvUnitTurnSyncEm019);

    ToBombAttack = false;
    BirthChildReq = false;
    EyeVfx = nullptr;
    // Naming the current glow beforehand makes SetEyeVfx see no change, so the spider appears with
    // glowing eyes but without the flashes and the sound of a mode change.
    CurrentEyVfxName = EyeColor[GetEyeColor()].Eye;
    SetEyeVfx();
}

void Em019::Move()
{
    EnemyBase::Move();
    // The request is only a flag until here, so the children are born at one fixed point of the
    // frame, after the base class has moved the spider.
    if (BirthChildReq)
        BirthChild();
}

void Em019::MoveAfter()
{
    EnemyBase::MoveAfter();
    // Every act shows or hides the rigid meshes as its weapons, the bomb's among them: once the bomb is thrown, its
    // mesh stays hidden until a new one grows, or a second bomb would hang where the thrown one left the spider.
    if (!HaveBomb && BombRenderer && BombRenderer->IsEnabled())
        BombRenderer->SetEnabled(false);
    RaiseMarksOverBomb();
}

void Em019::RaiseMarksOverBomb()
{
    const Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera || !HaveBomb || !BombRenderer || !BombRenderer->IsActiveAndEnabled() || !BattleHudCharacterContext)
        return;
    // The box is measured on the screen, and `w` is used as its top edge, in the same share of the
    // view's height that WorldToViewportPoint gives below.
    const std::optional<Vec4> bomb = hud::DrawnBox({BombRenderer}, Vec2::One);
    if (!bomb)
        return;
    ::BattleHudCharacterContext& context = *BattleHudCharacterContext;
    const float top = bomb->w + em019::OverBombGap;
    const auto isOver = [&](float height) {
        return camera->WorldToViewportPoint(context.Position + Vec3::Up * height).y >= top;
    };
    // Nothing is changed when the usual height already clears the bomb, or when even the full
    // reach does not. Past this line the test fails at context.Height and holds at MarksReach,
    // which is what Edge needs.
    if (isOver(context.Height) || !isOver(em019::MarksReach))
        return;
    // The lowest height seen over the bomb, between the usual one and the reach.
    float high = em019::Edge(context.Height, em019::MarksReach, isOver);
    // Up by the top of the arena the boss's gauge would hold a raised count down again, onto the spider: there the
    // marks go only as high as the gauge leaves room for, and no lower than their usual place, from which the count
    // goes beside the spider's body as any boss's does.
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    // Zero stands for "no plate to measure"; the test below then skips the gauge limit and also
    // keeps the division by `panel` from dividing by zero.
    const float panel = hud && hud->HoverPlate ? hud->HoverPlate->HoverPlatePanelRect->Size().y : 0.0f;
    if (panel > 0 && hud->HoverPlate->PlatePrefab)
    {
        // Reach() is divided by the panel's height to make it a share like ClearOfBossGauge().
        // With a reach of 54 on a panel of 1080, the marks stay 0.05 below the gauge's limit.
        const float room = hud->HoverPlate->ClearOfBossGauge() - hud->HoverPlate->PlatePrefab->Reach() / panel;
        const auto hasRoom = [&](float height) {
            return camera->WorldToViewportPoint(context.Position + Vec3::Up * height).y <= room;
        };
        if (!hasRoom(high))
        {
            if (!hasRoom(context.Height))
                return;
            // The search runs downwards here: `high` has no room and the usual height has, so the
            // higher value goes in as the failing end. The result fits under the gauge but may lie
            // below the bomb's top.
            high = em019::Edge(high, context.Height, hasRoom);
        }
    }
    context.Height = high;
}

void Em019::Final()
{
    EnemyBase::Final();
    OnMyTurnEnter.Remove(this, &Em019::OnMyTurnEnterEm019);
    OnMyTurnLeave.Remove(this, &Em019::OnMyTurnLeaveEm019);
    // The stage is asked for again and tested, since it may be gone before the spider is.
    if (const auto stage = StageCtrl::Instance())
    {
        stage->OnTurnEnter.Remove(this, &Em019::OnTurnEnterEm019);
        stage->RemoveOnPlayerTurnBeforeEvent({this, &Em019::OnPlayerTurnBeforeEvent});
    }
    if (MsgEm019Sync)
        MsgEm019Sync->releaseNetworkId();
    SendUnitTurnSync.Remove(this, &Em019::SendUnitTurnSyncEm019);
    RecvUnitTurnSync.Remove(this, &Em019::RecvUnitTurnSyncEm019);
    StopEyeVfx();
    StopSignVfx();
}

// The attack cycle ---------------------------------------------------------------------------------------------------

Em019::ATTACK_TYPE Em019::GetNextAttackType()
{
    // A reserved attack goes before everything else and is used up by being read, so calling this
    // twice can give two different answers.
    if (AttackTypeReserve != ATTACK_TYPE::DEFAULT)
        return std::exchange(AttackTypeReserve, ATTACK_TYPE::DEFAULT);
    // The owed bomb comes next. While CanBombAttack() refuses, the debt stays and the cycle goes
    // on, so the bomb follows at the first choice that allows it.
    if (ToBombAttack && CanBombAttack())
    {
        ToBombAttack = false;
        return ATTACK_TYPE::BOMB_ATTACK;
    }
    if (AttackCycle.empty())
        return ATTACK_TYPE::DEFAULT;
    // Reading does not advance the cycle; that is left to RotateAttackCycle, so a reserved attack
    // or a bomb does not cost the cycle a turn by itself.
    return AttackCycle.at(static_cast<size_t>(AttackCycleIndex) % AttackCycle.size());
}

void Em019::RotateAttackCycle()
{
    // With three attacks the index runs 0, 1, 2, 0. An empty cycle brings it straight back to 0.
    ++AttackCycleIndex;
    if (AttackCycleIndex >= static_cast<int>(AttackCycle.size()))
        AttackCycleIndex = 0;
}

bool Em019::NoSign() const
{
    // The answer depends on AttackType, which must already hold the chosen attack. Without a
    // tuning row, and for attacks other than catch and breath, the sign is not switched off.
    if (!AdjustParam)
        return false;
    if (AttackType == ATTACK_TYPE::SPIDER_CATCH)
        return IsAnger ? AdjustParam->AngerCatchSignOff : AdjustParam->DefaultCatchSignOff;
    if (AttackType == ATTACK_TYPE::BREATH)
        return IsAnger ? AdjustParam->AngerBleathSignOff : AdjustParam->DefaultBleathSignOff;
    return false;
}

bool Em019::CanBombAttack() const
{
    // A web shell that is still held blocks the throw just as a missing bomb does.
    return HaveBomb && !SpiderWebShl;
}

// Anger --------------------------------------------------------------------------------------------------------------

bool Em019::CheckAnger()
{
    // The ban on anger may sit in the lasting flags or in the instant ones, so both are joined
    // before the test. Reaching the border exactly is enough: 100 points against a border of 100
    // give anger.
    if (((Flag | InstantFlag) & CharacterBase::NO_ANGER) != 0 || IsDead)
        return false;
    return AngerPoint >= AngerPointBorder;
}

void Em019::OnAnger()
{
    EnemyBase::OnAnger();
    ToBombAttack = true;
    AngerPoint = 0;
    if (!AttackCycle.empty())
        AttackCycle.front() = ATTACK_TYPE::PUNCH_PUNCH;
    // This comes last because the eye colour is worked out from the debt and the cycle just
    // changed.
    SetEyeVfx();
}

void Em019::OnAngerEnd()
{
    // With a turn count of zero or less, points gathered during the anger are kept here and count
    // towards the next one.
    if (AngerTurnCount > 0)
        AngerPoint = 0;
    EnemyBase::OnAngerEnd();
    ToBombAttack = false;
    if (!AttackCycle.empty())
        AttackCycle.front() = ATTACK_TYPE::PUNCH;
    SetEyeVfx();
}

// States -------------------------------------------------------------------------------------------------------------

Em019::EmStateIndex Em019::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em019::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)), 0);
}

bool Em019::IsCatchSignLoop() const
{
    using enum Em019State;
    const EmStateIndex state = State();
    return state == catch_sign_l || state == dm_catch_sign || state == birth_atk_catch || state == avoid_catch;
}

bool Em019::IsBreathSignLoop() const
{
    using enum Em019State;
    const EmStateIndex state = State();
    return state == breath_sign_l || state == dm_breath_sign || state == avoid_breath;
}

// Eyes and signs -----------------------------------------------------------------------------------------------------

Em019::ATTACK_TYPE Em019::GetEyeColor() const
{
    // This only looks at what comes next and uses nothing up, unlike GetNextAttackType.
    ATTACK_TYPE color = AttackCycle.empty()
                            ? ATTACK_TYPE::PUNCH
                            : AttackCycle.at(static_cast<size_t>(AttackCycleIndex) % AttackCycle.size());
    if (ToBombAttack && CanBombAttack())
        color = ATTACK_TYPE::BOMB_ATTACK;
    // A sign in progress outranks both the cycle and the bomb. The think state advances the cycle
    // as soon as it picks a catch, so the index may already point at the breath while the catch is
    // still being announced.
    if (IsCatchSignLoop())
        color = ATTACK_TYPE::SPIDER_CATCH;
    else if (IsBreathSignLoop())
        color = ATTACK_TYPE::BREATH;
    return color;
}

VfxHandle Em019::PlayOnJoint(const std::string& name, const std::string& joint) const
{
    // An empty joint name means the spider's own node. With an unknown joint no effect is played
    // and the result is null.
    const Ref<engine::Node> node = joint.empty() ? GetNode() : FindTransform(joint);
    if (!node)
        return nullptr;
    const VfxHandle effect = VfxSystem::Instance()->Play(name, node->Position(), node->Rotation(), Vec3::One);
    // The effect is started at the node's place once; the constraint ties it to the node from then
    // on.
    if (effect)
        effect->SetConstraintTarget(node);
    return effect;
}

void Em019::SetEyeVfx()
{
    if (IsBigchef() || IsFreeze() || IsDead)
        return;
    const auto found = EyeColor.find(GetEyeColor());
    if (found == EyeColor.end())
        return;
    const EyeVfxNames& names = found->second;
    // The flashes and the sound mark a change of colour only. Below, the glow itself is stopped
    // and started again even when its name is the same.
    if (names.Eye != CurrentEyVfxName)
    {
        PlayOnJoint(names.Flash, "Head");
        if (const VfxHandle over = VfxSystem::Instance()->Play(names.OverFlash, DispPosition))
        {
            over->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
            over->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
            over->BillboardOffset = em019::OverFlashBillboardOffset;
        }
        AudioSystem::Instance()->Play("cast_em_019_modechange_01");
    }
    StopEyeVfx();
    EyeVfx = PlayOnJoint(names.Eye, "Head");
    CurrentEyVfxName = names.Eye;
}

void Em019::StopEyeVfx()
{
    // The handle is emptied before the stop, so a second call finds nothing to do.
    if (EyeVfx)
        std::exchange(EyeVfx, nullptr)->Stop();
}

void Em019::PlaySilkVfx()
{
    // The old thread is stopped before its handle is overwritten, as nothing here could stop it
    // afterwards.
    if (SilkVfx)
        SilkVfx->Stop();
    SilkVfx = PlayOnJoint("efp_spidersthread_00", "Mouth");
}

void Em019::PlayBallVfx()
{
    if (BallVfx)
        BallVfx->Stop();
    BallVfx = PlayOnJoint("efp_spidersthread_01", "");
}

void Em019::StopSignVfx()
{
    if (SilkVfx)
        std::exchange(SilkVfx, nullptr)->Stop();
    if (BallVfx)
        std::exchange(BallVfx, nullptr)->Stop();
}

// Targets ------------------------------------------------------------------------------------------------------------

Ref<UnitBase> Em019::FindFrontPlayer(float maxAngle) const
{
    const Vec3 facing = MathExt::GetAxisZ(Rotation);
    Ref<UnitBase> best;
    float bestAngle = 0;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        Vec3 toPlayer = player->Position - Position;
        // The height is dropped so that the angle is measured on the ground, and a player above or
        // below the spider is not judged further off to the side.
        toPlayer.y = 0;
        const float angle = engine::Angle(facing, toPlayer);
        // The limit itself still counts as in front. With a limit of 25 and players at 20 and 10
        // degrees, the one at 10 is returned; with both beyond 25, null.
        if (angle > maxAngle || (best && angle >= bestAngle))
            continue;
        best = player;
        bestAngle = angle;
    }
    return best;
}

Ref<UnitBase> Em019::FindCatchTarget() const
{
    Ref<UnitBase> best;
    // Below any real distance, so that the first living player is taken even at distance 0.
    float bestDistance = -1;
    bool seenWebbed = false;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        if (player->IsDead)
            continue;
        const float distance = engine::Distance(player->Position, Position);
        const bool webbed = player->IsSpiderweb();
        if (seenWebbed && !webbed)
            continue;
        // The first webbed player replaces the best so far however near it is; from then on only
        // webbed players compete, and the farthest wins. With a free player at 12 m and webbed
        // ones at 3 m and 5 m, the one at 5 m is caught.
        if (webbed && !seenWebbed)
        {
            seenWebbed = true;
            best = player;
            bestDistance = distance;
            continue;
        }
        if (distance > bestDistance)
        {
            best = player;
            bestDistance = distance;
        }
    }
    return best;
}

int Em019::FindEscapeAreaEm019(float dist, Ref<UnitBase> enemy)
{
    std::vector<Ref<PlayerBase>> living;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (player && !player->IsDead)
            living.push_back(player);
    }
    if (living.empty())
        return 0;
    std::array<int, 4> counts{};
    for (const Ref<PlayerBase>& player : living)
        ++counts.at(static_cast<size_t>(CalcArea(player->Position)));
    // Areas without a living player are preferred. Only when all four are occupied do they all
    // compete.
    std::vector<int> candidates;
    for (int area = 0; area < 4; ++area)
    {
        if (counts.at(static_cast<size_t>(area)) == 0)
            candidates.push_back(area);
    }
    if (candidates.empty())
        candidates = {0, 1, 2, 3};
    int best = candidates.front();
    float bestSum = -1;
    for (const int area : candidates)
    {
        const Vec3 escape = CalcEscapePos(area, dist, enemy);
        float sum = 0;
        for (const Ref<PlayerBase>& player : living)
            sum += engine::Distance(player->Position, escape);
        // The area farthest from the living players in total wins. The strict comparison leaves a
        // tie to the lower number: sums of 30, 42 and 42 for areas 0, 2 and 3 give area 2.
        if (sum > bestSum)
        {
            best = area;
            bestSum = sum;
        }
    }
    return best;
}
