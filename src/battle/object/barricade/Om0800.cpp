/*
 * Joins neighbouring barricade pieces and brings their HP into line with the host's at turn
 * changes. Init computes a link point per side; linking then compares these points and records
 * each join in both pieces' LinkFlag and lists. Final makes the neighbours forget this piece, and
 * the changed flag prompts a linked waiting act to fit its collision again. Separately, the
 * turn-sync handlers send the HP from the host and apply it on guests.
 */
#include "battle/object/barricade/Om0800.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/StageObjectMessages.h"

REFLECT(Om0800, OmBase);

void Om0800::Init()
{
    OmBase::Init();
    // Read here, so a subclass has to set DoSendMsg, and Width too, before it calls this Init.
    if (DoSendMsg)
    {
        msgBarricadeSync = New<MsgBarricadeSync>();
        SendUnitTurnSync.Add(this, &Om0800::SendUnitTurnSyncBarricade);
        RecvUnitTurnSync.Add(this, &Om0800::RecvUnitTurnSyncBarricade);
    }
    const Vec3 front = Rotation * Vec3::Forward * (Width / 2);
    const Vec3 right = Quat::Euler(0, 90, 0) * front;
    // The order right, left, front, back must match ListOf and BitOf. With Width 2 each point lies
    // 1 from the centre, so two aligned pieces with centres 2.1 apart have points 0.1 apart and
    // join; at 2.2 the gap of 0.2 exceeds the default LinkRadius of 0.15.
    LinkPos = {Position + right, Position - right, Position + front, Position - front};
    LinkFlag = DEFAULT;
    LinkListLeft.clear();
    LinkListRight.clear();
}

void Om0800::Final()
{
    OmBase::Final();
    if (msgBarricadeSync)
    {
        msgBarricadeSync->releaseNetworkId();
        SendUnitTurnSync.Remove(this, &Om0800::SendUnitTurnSyncBarricade);
        RecvUnitTurnSync.Remove(this, &Om0800::RecvUnitTurnSyncBarricade);
    }
    for (int side = 0; side < SideCount; ++side)
    {
        for (const Ref<Om0800>& neighbour : ListOf(side))
        {
            if (neighbour)
                neighbour->Release(this);
        }
    }
}

void Om0800::AddLinkList(int side, Ref<Om0800> neighbour)
{
    ListOf(side).push_back(neighbour);
}

Om0800::LinkList& Om0800::ListOf(int side)
{
    return *std::array{&LinkListRight, &LinkListLeft, &LinkListForward, &LinkListBack}.at(side);
}

void Om0800::Link(bool Om0800::* isPartner, int sides)
{
    for (const Ref<UnitBase>& unit : GameMain::Instance()->Oms())
    {
        Om0800* const other = unit.As<Om0800>().Get();
        if (!other || other == this || !(other->*isPartner))
            continue;
        for (int side = 0; side < sides; ++side)
        {
            // A side that is already joined is skipped, so linking again after a change does not
            // repeat the join.
            if (!(LinkFlag & BitOf(side)))
                JoinSide(side, *other, sides);
        }
    }
}

void Om0800::JoinSide(int side, Om0800& other, int sides)
{
    for (int otherSide = 0; otherSide < sides; ++otherSide)
    {
        if (engine::Distance(LinkPos[side], other.LinkPos[otherSide]) > LinkRadius)
            continue;
        LinkFlag |= BitOf(side);
        // Both pieces are marked at once, so the neighbour skips this side when it links in its
        // turn.
        other.LinkFlag |= BitOf(otherSide);
        AddLinkList(side, &other);
        other.AddLinkList(otherSide, this);
        CollisionManager->PushIgnoreList.push_back(&other);
    }
}

void Om0800::Release(Ref<Om0800> neighbour)
{
    for (int side = 0; side < SideCount; ++side)
    {
        // A side can hold several neighbours, so its bit goes only when the last one has left:
        // losing the only right neighbour turns flag 7 into 5.
        if (std::erase(ListOf(side), neighbour) > 0 && ListOf(side).empty())
            LinkFlag &= ~BitOf(side);
    }
}

void Om0800::SendUnitTurnSyncBarricade()
{
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    msgBarricadeSync->HP = static_cast<int>(DamageCtrl->HP());
    msgBarricadeSync->send();
}

void Om0800::RecvUnitTurnSyncBarricade()
{
    const bool isStanding = Fsm->CurrentState().Name == "Wait";
    const int count = msgBarricadeSync->getReceiveDataNum();
    // Without a message the piece counts as standing: it goes back to waiting and is revived if
    // dead.
    if (count == 0)
    {
        if (!isStanding)
            Fsm->ShiftState("Wait");
        if (IsDead)
            OmResurrect();
        return;
    }
    for (int index = 0; index < count; ++index)
    {
        if (msgBarricadeSync->receiveDataToClass(index, false))
            AdoptHp(msgBarricadeSync->HP, isStanding);
    }
    msgBarricadeSync->deleteReceiveDataAll();
}

void Om0800::AdoptHp(int hp, bool isStanding)
{
    if (hp > 0 && !isStanding)
    {
        // The HP is handed over here, so SetHP is not needed on this path, and NO_SHIFT_STATE
        // leaves the state change to the ShiftState call below.
        Resurrect(hp, RESURRECT_TYPE::NO_SHIFT_STATE, /*playSe=*/false);
        OmResurrect(); // The break act has hidden it.
        Fsm->ShiftState("Wait");
        return;
    }
    DamageCtrl->SetHP(hp);
    if (DamageCtrl->HP() == 0)
        KillRequest();
}

/// A breakable wall piece that units can push about.
class Om0801 : public Om0800
{
public:
    void Init() override
    {
        DoSendMsg = true;
        // Makes the piece a candidate partner when other wall pieces link.
        IsWall = true;
        Om0800::Init();
    }
};
REFLECT(Om0801, Om0800);

/// A breakable wall piece whose waiting act withstands shots and pricks attackers.
class Om0802 : public Om0801
{
};
REFLECT(Om0802, Om0801);

/// A fixed wall piece.
class Om0803 : public Om0800
{
public:
    void Init() override
    {
        IsWall = true;
        Om0800::Init();
    }

    bool OnPush(HitInfo&, HitInfo&) override { return false; }
};
REFLECT(Om0803, Om0800);

/// A breakable box.
class Om0804 : public Om0800
{
public:
    void Init() override
    {
        DoSendMsg = true;
        IsBox = true;
        Om0800::Init();
    }

    bool OnPush(HitInfo&, HitInfo&) override { return false; }
};
REFLECT(Om0804, Om0800);

/// A small fixed box.
class Om0805 : public Om0800
{
public:
    void Init() override
    {
        IsBox = true;
        // Puts the link points 0.5 from the centre, so two such boxes meet with centres 1 apart.
        Width = 1;
        Om0800::Init();
    }

    bool OnPush(HitInfo&, HitInfo&) override { return false; }
};
REFLECT(Om0805, Om0800);
