// The knight's shield: guarded hits wear it down until it breaks and falls across the arena, where the knight fetches
// it. The host tells the guests where it lies at every change of turn.
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/enemy/boss/em007/Em007.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/shell/enemy/em007/ShlEm007BrokenShield.h"
#include "battle/shell/enemy/em007/ShlEm007Shield.h"
#include "battle/shell/enemy/em007/ShlEm007Sword.h"
#include "core/fsm/Fsm.h"
#include "engine/render/MeshRenderer.h"
#include "net/multi/sync/EnemyMessages.h"

namespace em007_shield
{
// PlainMesh compares against this value alone; every other index is looked up as the sword.
constexpr size_t ShieldMesh = 0;
constexpr size_t SwordMesh = 1;
} // namespace em007_shield

// Hits already counted and those of the running attack are added up, and the sum must exceed the
// limit: with a limit of 10, 6 + 4 holds and 6 + 5 breaks. A limit of 0 switches the break off.
bool Em007::toShieldBreak() const
{
    return shieldBreakNum != 0 && shieldhit + tempShieldhit > shieldBreakNum;
}

// Leaves shieldhit alone, since DestroyShield has already put it back to 0 when the last shield
// went.
void Em007::SetShield()
{
    isShield = true;
    DispShield(true);
    Fsm->SetParameter("IsShield", true);
    createShieldEyeVfx();
}

// Clears the wear together with the shield, so that the next one starts from 0; shieldBreakNum
// stays, as RaiseShieldBreakNum sets it apart from this.
void Em007::DestroyShield()
{
    DispShield(false);
    shieldhit = 0;
    isShield = false;
    Fsm->SetParameter("IsShield", false);
    if (shieldEyeVfx)
        DropVfxAtOnce(shieldEyeVfx);
}

// Returns null when the model has no mesh renderer on the wanted node, and the callers then leave
// the display as it is.
Ref<engine::Renderer> Em007::PlainMesh(size_t index) const
{
    // The shield and the sword are the model's two plain meshes, each on a node of its own in its hand.
    const char* const node = index == em007_shield::ShieldMesh ? "ShieldMesh" : "SwordMesh";
    for (const Ref<engine::Renderer>& mesh : Meshes)
    {
        if (mesh.As<engine::MeshRenderer>() && mesh->GetNode()->Name == node)
            return mesh;
    }
    return nullptr;
}

// Hands back the wanted state, even when no mesh was found to switch.
bool Em007::DispShield(bool disp)
{
    if (const Ref<engine::Renderer> shield = PlainMesh(em007_shield::ShieldMesh))
        shield->SetEnabled(disp);
    return disp;
}

bool Em007::DispSword(bool disp)
{
    if (const Ref<engine::Renderer> sword = PlainMesh(em007_shield::SwordMesh))
        sword->SetEnabled(disp);
    return disp;
}

// Makes the dropped shield ahead of time; SetBrokenShieldShl later shows and places it. The entry
// must not be null, as it is read at once.
void Em007::CreateShieldShl(const Shared<ShlSequence>& ssq)
{
    const Ref<ShlBase> shell = ShlBase::CreateShl(ssq->ShlSetup, {}, Rotation, {}, this);
    brokenShieldShl = shell.As<ShlEm007BrokenShield>();
    // SetBrokenShieldShl takes a null shell to mean a knight that drops none, so a shell of the
    // wrong class has to stop here or it would pass for that case.
    if (!brokenShieldShl)
        throw std::runtime_error("the knight's dropped shield is not a ShlEm007BrokenShield");
    const float scale = CharacterModelSetup()->ModelScale;
    brokenShieldShl->GetNode()->SetLocalScale({scale, scale, scale});
}

// BrokenShieldPos must be set before this call, by SetBrokenShieldPos or from the host's message:
// MOVE flies there from the hand, and the other type lies there at once.
void Em007::SetBrokenShieldShl(DropType dropType)
{
    DestroyShield();
    // Only the light and the dark knight drop their shield as a shell; the others simply go on without it.
    if (!brokenShieldShl)
        return;
    brokenShieldShl->Show();
    const Ref<engine::Node> hand = FindTransform("L_Weapon");
    // The joint's position is in display space and has to be converted before the shell can use
    // it; a model without the joint launches from the knight's own position.
    const Vec3 from = hand ? UnitUtil::FromDispPosition(hand->Position()) : Position;
    const Vec3 to = BrokenShieldPos;
    // The cast carries the number over, so both DropType enums must give the same values to the
    // same cases.
    brokenShieldShl->Droptype = static_cast<ShlEm007BrokenShield::DropType>(dropType);
    if (dropType == DropType::MOVE)
    {
        brokenShieldShl->Position = from;
        // When no launch speed comes back, the shell keeps the speed it has but still enters Move.
        if (const std::optional<Vec3> launch = ShlEm007BrokenShield::GetSpd(from, to))
            brokenShieldShl->SetSpd(*launch);
        brokenShieldShl->Fsm->ShiftState("Move");
    }
    else
    {
        brokenShieldShl->Position = to;
        // A guest comes here again at each sync while the shield lies, so a shell already in Idle
        // is not made to enter it anew.
        if (brokenShieldShl->Fsm->CurrentState().Name != "Idle")
            brokenShieldShl->Fsm->ShiftState("Idle");
    }
}

// A knight at x 3, z -2 in a circle of radius 10 gives the corner (-10, 0, 10) and the resting
// place (-5, 0, 5).
void Em007::SetBrokenShieldPos()
{
    const BgCollision& arena = *BgCollision::Instance();
    float hx = 0, hz = 0, factor = 0;
    switch (arena.BgCollisionAsset->BgCollisionType)
    {
    case BgCollisionAsset::TYPE::CIRCLE:
        hx = hz = arena.BgCollisionAsset->CircleRadius;
        // The corner belongs to the square around the circle, about 1.41 radii from the centre.
        // Half of that is 0.71 radii, which is inside; the square's 0.8 would give 1.13 and land
        // outside.
        factor = 0.5f;
        break;
    case BgCollisionAsset::TYPE::SQUARE:
        hx = arena.BgCollisionAsset->SquareSize.x / 2;
        hz = arena.BgCollisionAsset->SquareSize.y / 2;
        factor = 0.8f;
        break;
    // The extents stay 0 here, so the shield comes to rest at the arena's origin.
    case BgCollisionAsset::TYPE::POLYGON: break;
    }
    // The shield flies to the quarter of the arena across from the knight.
    const Vec3 corner{Position.x > 0 ? -hx : hx, 0, Position.z > 0 ? -hz : hz};
    BrokenShieldPos = corner * factor;
}

// Steps the limit up one stage per call. With stages of 20 and 30, a limit of 10 becomes 20, then
// 30, then 0, which toShieldBreak reads as no limit.
void Em007::RaiseShieldBreakNum()
{
    const Em007AdjustParam& tuning = *AdjustParam;
    const int second = IsVeryHard() ? tuning.shieldBreakNum2VH : tuning.shieldBreakNum2;
    const int third = IsVeryHard() ? tuning.shieldBreakNum3VH : tuning.shieldBreakNum3;
    shieldBreakNum = shieldBreakNum < second ? second : shieldBreakNum < third ? third : 0;
}

namespace em007_shield
{
/// A thrown weapon at a joint of the knight, standing at the joint's height.
template <class Weapon>
void Throw(Em007& knight, const Shared<ShlSequence>& ssq, const std::string& joint)
{
    const Ref<engine::Node> node = knight.FindTransform(joint);
    // Without the joint the knight's own position stands in, converted so that both cases are in
    // display space.
    const Vec3 shown = node ? node->Position() : UnitUtil::ToDispPosition(knight.Position);
    if (!ssq)
        return;
    // The shell is made from the joint's ground point at height 0; the height is put on
    // afterwards, so it does not go through the conversion.
    const Ref<ShlBase> shell = ShlBase::CreateShl(ssq->ShlSetup, UnitUtil::FromDispPosition({shown.x, 0, shown.z}),
                                                  knight.Rotation, {}, &knight);
    const Ref<Weapon> weapon = shell.As<Weapon>();
    if (!weapon)
        throw std::runtime_error(engine::Format("the knight's thrown weapon at {} is of the wrong class", joint));
    weapon->Position.y = shown.y;
    const float scale = knight.CharacterModelSetup()->ModelScale;
    weapon->GetNode()->SetLocalScale({scale, scale, scale});
}
} // namespace em007_shield

void Em007::SetShlSp01(const Shared<ShlSequence>& ssq, const std::string& joint)
{
    em007_shield::Throw<ShlEm007Sword>(*this, ssq, joint);
}

void Em007::SetShlSp02(const Shared<ShlSequence>& ssq, const std::string& joint)
{
    em007_shield::Throw<ShlEm007Shield>(*this, ssq, joint);
}

// Only the host of a multiplayer game sends. The wear matters while the shield is up and the
// resting place once it is down, so each branch fills just its own field.
void Em007::SendUnitTurnSyncShield()
{
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    MsgEm007BrokenShieldSync& msg = *msgBrokenShieldSync;
    if (isShield)
    {
        // The count travels as a single byte, as the break limit does below, so values above 255
        // would not arrive whole.
        msg.ShieldHit = static_cast<uint8_t>(shieldhit);
        msg.Droptype = static_cast<uint8_t>(DropType::MOVE);
    }
    else
    {
        msg.Droptype = static_cast<uint8_t>(DropType::IDLE);
        msg.ShieldPos = BrokenShieldPos;
    }
    msg.IsShield = isShield;
    msg.ShieldBreakNum = static_cast<uint8_t>(shieldBreakNum);
    msg.send(false, true);
}

// The guest's half of the exchange: messages are applied in the order received, so the last
// readable one decides.
void Em007::RecvUnitTurnSyncShield()
{
    if (!GameMain::Instance()->IsMulti || GameMain::Instance()->IsMaster)
        return;
    MsgEm007BrokenShieldSync& msg = *msgBrokenShieldSync;
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        if (!msg.receiveDataToClass(index, false))
            continue;
        isShield = msg.IsShield;
        // Has to be stored before SetBrokenShieldShl runs below, which reads it as the shield's
        // goal.
        BrokenShieldPos = msg.ShieldPos;
        shieldhit = msg.ShieldHit;
        shieldBreakNum = msg.ShieldBreakNum;
        // Only the light and the dark knight have a dropped shield to show; the others keep just the numbers.
        if (!brokenShieldShl)
            continue;
        if (isShield)
            brokenShieldShl->Disable();
        else
            SetBrokenShieldShl(static_cast<DropType>(msg.Droptype));
    }
    // Empties the queue, so that the next change of turn does not apply these messages again.
    msg.deleteReceiveDataAll();
}
