// What the spider does with what lies around it: its children, the bomb on its back, the ring of fire that a burnt
// web leaves, and the numbers that the host sends its guests at every change of turn.
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/enemy/family/em034/Em034.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/object/spider_bomb/Om0902.h"
#include "battle/shell/enemy/em019/ShlEm019Fire.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderWeb.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/render/Renderer.h"
#include "net/multi/sync/EnemyMessages.h"

namespace em019_surroundings
{
constexpr float EggReach = 5;
constexpr float RowSpacing = 1.1f;
constexpr float RowStart = 2.5f;

Shared<::CharacterBundle> ChildBundle()
{
    return AssetBundleSystem::Instance()->GetAsset<::CharacterBundle>(std::string(Em019::ChildBundle));
}

bool IsKnown(Em019AttackType type)
{
    using enum Em019AttackType;
    switch (type)
    {
    case DEFAULT:
    case PUNCH:
    case PUNCH_PUNCH:
    case SPIDER_CATCH:
    case BREATH:
    case BOMB_ATTACK:
    case GROW_BOMB:
    case BIRTH_ATTACK: return true;
    }
    return false;
}
} // namespace em019_surroundings

// Children -----------------------------------------------------------------------------------------------------------

void Em019::GetChildList()
{
    Children.clear();
    for (const Ref<UnitBase>& unit : GameMain::Instance()->Enemies())
    {
        if (const Ref<Em034> child = unit.As<Em034>())
        {
            child->ParentEnemy = this;
            Children.push_back(child);
        }
    }
}

void Em019::OnPlayerTurnBeforeEvent()
{
    GetChildList();
    const bool hasLivingChild = std::ranges::any_of(Children, [](const Ref<Em034>& child) { return !child->IsDead; });
    if (IsInDown || IsFreeze() || IsBigchef() || !HaveBomb || hasLivingChild || IsDead)
        return;
    if (State() == EmStateIndex::fw)
        Shift(EmStateIndex::birth_atk);
    else if (IsCatchSignLoop())
        Shift(EmStateIndex::birth_atk_catch);
}

void Em019::SetBirthChildReq(Vec3 position)
{
    BirthChildReq = true;
    BirthPos = position;
}

void Em019::BirthChild()
{
    const Shared<::CharacterBundle> bundle = em019_surroundings::ChildBundle();
    const Ref<Em034> child = bundle ? CreateEnemy(ChildEnemyId, 1, 0, bundle).As<Em034>() : nullptr;
    if (child)
    {
        WaveManager::Instance()->AddUnit(child);
        TurnManager::Instance()->Entry(child, child->UnitParam ? child->UnitParam->Agility : 1);
        child->Position = child->DispPosition = BirthPos;
        const Vec3 away = BirthPos - Position;
        if (away.Length() > 1e-5f)
            child->Rotation = Quat::LookRotation(away.Normalized());
        child->DispRotation = Rotation;
        Children.push_back(child);
    }
    BirthChildReq = false;
}

Vec3 Em019::GetBirthChildrenPos(int num) const
{
    const float count = static_cast<float>(std::max(BirthNum, 1));
    const float angle = (static_cast<float>(num) - 0.5f * (count - 1)) * (180 / count);
    const Vec3 direction = Quat::Euler(0, angle, 0) * MathExt::GetAxisZ(Rotation);
    const Vec3 point = Position + direction * em019_surroundings::EggReach;
    const Shared<::CharacterBundle> bundle = em019_surroundings::ChildBundle();
    const float radius = bundle && bundle->UnitSetup ? bundle->UnitSetup->BgCollisionSize : 0;
    const float offset = bundle && bundle->UnitSetup ? bundle->UnitSetup->BgCollisionOfsZ : 0;
    BgHitInfo wall;
    if (BgCollision::Instance()->IsHit(Position, point + Vec3{0, 0, offset}, radius, wall,
                                       Ref<UnitBase>(const_cast<Em019*>(this))))
        return wall.HitPos;
    return point;
}

void Em019::AlignmentChildren()
{
    for (size_t index = 0; index < Children.size(); ++index)
    {
        const Ref<Em034>& child = Children[index];
        if (!child || !child->CanSmash())
            continue;
        const float side = index % 2 == 0 ? -1.0f : 1.0f;
        const Vec3 offset{side, 0,
                          (static_cast<float>(index) + em019_surroundings::RowStart) * em019_surroundings::RowSpacing};
        child->TargetPos = Position + Rotation * offset;
        child->TargetRot = Quat::Euler(0, -90 * side, 0) * Rotation;
        child->GoToSmash();
    }
}

void Em019::OnKilledChild()
{
    AngerPoint += ChildKilledAngerPoint;
}

void Em019::OnMyTurnEnterEm019()
{
    GetChildList();
}

void Em019::OnTurnEnterEm019()
{
    GetChildList();
}

void Em019::OnMyTurnLeaveEm019()
{
    if (GrowBombReq)
        AttackTypeReserve = ATTACK_TYPE::GROW_BOMB;
}

// The bomb -----------------------------------------------------------------------------------------------------------

void Em019::CastOffBomb()
{
    if (BombRenderer)
        BombRenderer->SetEnabled(false);
    if (CollisionManager)
        CollisionManager->CollisionPartFlag |= 1u;
    const auto bundle = UnitBundle.As<::CharacterBundle>();
    const Shared<OmBundle> bombBundle =
        bundle && !bundle->OptionalAssets.empty() ? bundle->OptionalAssets.front().As<OmBundle>() : nullptr;
    const Ref<Om0902> bomb =
        bombBundle ? OmBase::CreateOm(bombBundle->OmSetup, bombBundle->OmModelSetup).As<Om0902>() : nullptr;
    if (bomb)
    {
        OmBomb = bomb;
        bomb->Em = this;
        bomb->ParentCharacter = this;
        bomb->Param = New<Om0902::Om0902Param>();
        bomb->Param->Hp = static_cast<int>(DamageCtrl->HPMax() / 8);
        bomb->Param->Power = UnitParam->Power;
        bomb->Param->MagicPower = UnitParam->MagicPower;
        bomb->Position = bomb->DispPosition = Vec3::Zero;
        bomb->Rotation = bomb->DispRotation = Quat::LookRotation(Vec3::Forward, Vec3::Up);
        bomb->BurnDamageRatio = AdjustParam ? AdjustParam->BombBurnDamageHpRatio : 0;
    }
    HaveBomb = false;
    GrowBombReq = false;
    if (Bomb)
        AddIgnoreVfxTransList(Bomb);
}

void Em019::GrowBomb()
{
    if (BombRenderer)
        BombRenderer->SetEnabled(true);
    if (CollisionManager)
        CollisionManager->CollisionPartFlag &= ~1u;
    HaveBomb = true;
    GrowBombReq = false;
    if (Bomb)
    {
        // The joint still stands where the throw left it; the new bomb grows on the back.
        Bomb->SetLocalPosition(BombRestPosition);
        Bomb->SetLocalRotation(BombRestRotation);
        RemoveIgnoreVfxTransList(Bomb);
    }
}

// The ring of fire ---------------------------------------------------------------------------------------------------

void Em019::PlaceFire(size_t slot)
{
    const Shared<Em019AdjustParam> tuning = Tuning();
    if (!tuning || slot >= tuning->FireShlPosition.size() || slot >= FireShlList.size())
        return;
    const Quat turn = SpiderWebShl ? SpiderWebShl->Rotation : Rotation;
    const Vec3 position = turn * tuning->FireShlPosition[slot];
    FireShlList[slot] =
        ShlBase::CreateShl(tuning->FireShlSetup, position, Quat::Identity, {static_cast<int>(slot) + 1}, this)
            .As<ShlEm019Fire>();
}

void Em019::CreateFireShl()
{
    for (Ref<ShlEm019Fire>& fire : FireShlList)
    {
        if (fire)
            std::exchange(fire, nullptr)->ActIdle();
    }
    const Shared<Em019AdjustParam> tuning = Tuning();
    const size_t count = tuning ? std::min(tuning->FireShlPosition.size(), FireShlList.size()) : 0;
    for (size_t slot = 0; slot < count; ++slot)
        PlaceFire(slot);
}

void Em019::ManageFireShl(uint16_t manager)
{
    // Only the slots that this ring has positions for are read; further bits from a peer mean nothing.
    const Shared<Em019AdjustParam> tuning = Tuning();
    const size_t count = tuning ? std::min(tuning->FireShlPosition.size(), FireShlList.size()) : 0;
    for (size_t slot = 0; slot < count; ++slot)
    {
        Ref<ShlEm019Fire>& fire = FireShlList[slot];
        if ((manager & (1u << slot)) != 0)
        {
            if (!fire)
                PlaceFire(slot);
            else if (fire->IsDead)
                fire->Resurrect();
        }
        else if (fire && !fire->IsDead)
        {
            std::exchange(fire, nullptr)->ActIdle();
        }
    }
}

// Turn sync ----------------------------------------------------------------------------------------------------------

void Em019::SendUnitTurnSyncEm019()
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || !game.IsMaster || !MsgEm019Sync)
        return;
    ::MsgEm019Sync& msg = *MsgEm019Sync;
    msg.AngerPoint = static_cast<int16_t>(AngerPoint);
    msg.AttackCycleIdx = static_cast<int16_t>(AttackCycleIndex);
    msg.AttackTypeReserve = static_cast<int>(AttackTypeReserve);
    uint16_t manager = 0;
    for (size_t slot = 0; slot < FireShlList.size(); ++slot)
    {
        Ref<ShlEm019Fire>& fire = FireShlList[slot];
        if (fire && !fire->IsDead)
            manager |= static_cast<uint16_t>(1u << slot);
        else
            fire = nullptr;
    }
    msg.FireShlManager = static_cast<int16_t>(manager);
    msg.send(false, true);
}

void Em019::RecvUnitTurnSyncEm019()
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || game.IsMaster || !MsgEm019Sync)
        return;
    ::MsgEm019Sync& msg = *MsgEm019Sync;
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        if (!msg.receiveDataToClass(index, false))
            continue;
        AngerPoint = msg.AngerPoint;
        // A position outside this spider's cycle or an attack it does not know is a peer's mistake: keep ours.
        if (msg.AttackCycleIdx >= 0 && msg.AttackCycleIdx < static_cast<int>(AttackCycle.size()))
            AttackCycleIndex = msg.AttackCycleIdx;
        const auto reserve = static_cast<ATTACK_TYPE>(msg.AttackTypeReserve);
        if (em019_surroundings::IsKnown(reserve))
            AttackTypeReserve = reserve;
        ManageFireShl(static_cast<uint16_t>(msg.FireShlManager));
    }
    msg.deleteReceiveDataAll();
    SetEyeVfx();
}
