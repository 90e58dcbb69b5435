/*
 * Marks spots on the arena floor and later drops a hammer on each of them. AddSigns puts a sign on
 * the players first and then on free points of the land mine layout, with rising delays.
 * DropDawnHammer turns every sign into a shell and hands its marker over, while Final only stops
 * the markers. Both empty the list, so signs never carry over to the next round.
 */
#include "battle/enemy/boss/em022/DawnHammerCtrl.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em022/ShlEm022DawnHammer.h"
#include "battle/shell/framework/ShlSetup.h"

// Copies the layout from the golem at this moment, so LandMinePositions must be filled before the
// controller is made, as Em022::Init does.
DawnHammerCtrl::DawnHammerCtrl(Ref<::Em022> enemy, Shared<::ShlSetup> setup)
    : Enemy(enemy), ShlSetup(std::move(setup)), RandomPositions(enemy ? enemy->LandMinePositions : std::vector<Vec2>{})
{
}

void DawnHammerCtrl::AddSign(Vec3 position, int delay)
{
    SignList.emplace_back(this, position, delay);
}

void DawnHammerCtrl::AddSigns(int addNum)
{
    // The layout points carry on from the players' delays. Two marked players take 1 and 2, so
    // addNum = 2 gives the points 3 and 4.
    const int delay = AddSignPlayerPosition();
    for (int index = 0; index < addNum; ++index)
        AddSignRandomPosition(delay + index);
}

int DawnHammerCtrl::AddSignPlayerPosition()
{
    int delay = 1;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        // A player under AMBUSH gets no sign and uses up no delay.
        if (!player || (player->BuffParam && player->BuffParam->IsBuff(SkillEffectID::AMBUSH)))
            continue;
        AddSign(player->Position, delay);
        ++delay;
    }
    return delay;
}

void DawnHammerCtrl::AddSignRandomPosition(int delay)
{
    const int count = static_cast<int>(RandomPositions.size());
    // An empty layout skips the loop, and with it the remainder by count.
    for (int step = 0; step < count; ++step)
    {
        const Vec2 point = RandomPositions.at(static_cast<size_t>((RandomPosIndex + step) % count));
        const Vec3 candidate{point.x, 0, point.y};
        // A candidate must be at least Range from every sign, those on players included. As each
        // new sign joins the list, the next search moves on to another point; if none is free, no
        // sign is added.
        const bool isFree = std::ranges::none_of(
            SignList, [&](const Sign& sign) { return engine::Distance(sign.Position, candidate) < Range; });
        if (isFree)
        {
            AddSign(candidate, delay);
            return;
        }
    }
}

void DawnHammerCtrl::DropDawnHammer()
{
    for (Sign& sign : SignList)
        sign.Drop();
    SignList.clear();
}

void DawnHammerCtrl::Final()
{
    for (Sign& sign : SignList)
        sign.Final();
    SignList.clear();
}

// Ctrl is a plain pointer back to the controller, which must therefore outlive its signs and stay
// at the same address.
DawnHammerCtrl::Sign::Sign(DawnHammerCtrl* ctrl, Vec3 position, int delay)
    : Ctrl(ctrl), Position(position), Delay(delay)
{
    Vfx = VfxSystem::Instance()->Play(VFX_NAME);
    if (Vfx)
        Vfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
}

void DawnHammerCtrl::Sign::Drop()
{
    const Ref<ShlBase> shell = ShlBase::CreateShl(Ctrl->ShlSetup, Position, Quat::Identity, {Delay}, Ctrl->Enemy);
    const Ref<ShlEm022DawnHammer> hammer = shell.As<ShlEm022DawnHammer>();
    if (!hammer)
    {
        // A shell of another kind is removed again and the marker stopped, so neither is left in
        // the arena.
        Log::Error("DawnHammerCtrl: the hammer's set-up does not make a ShlEm022DawnHammer");
        if (shell)
            shell->KillRequest();
        Final();
        return;
    }
    // The hammer now holds the marker. Clearing the sign's handle keeps the sign from stopping it
    // as well.
    hammer->SignVfx = std::exchange(Vfx, nullptr);
}

void DawnHammerCtrl::Sign::Final()
{
    if (Vfx)
        std::exchange(Vfx, nullptr)->Stop();
}
