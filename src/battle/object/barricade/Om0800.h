#pragma once

#include "battle/object/framework/OmBase.h"

class MsgBarricadeSync;

/// The base of the barricades: wall pieces that join end to end, and boxes that join side to side.
class Om0800 : public OmBase
{
public:
    using LinkList = std::vector<Ref<Om0800>>;

    /// The same bits as a collision primitive's rebound directions.
    enum LINKED : uint32_t
    {
        DEFAULT = 1,
        RIGHT = 2,
        LEFT = 4,
        FORWARD = 8,
        BACK = 16,
    };

    /// Sides are indexed right, left, front, back; a wall piece has only the first two.
    static constexpr int SideCount = 4;
    static constexpr int EndCount = 2;

    void Init() override;
    void Final() override;

    void LinkBarricadeWall() { Link(&Om0800::IsWall, EndCount); }
    void LinkBarricadeBox() { Link(&Om0800::IsBox, SideCount); }
    void AddLinkList(int side, Ref<Om0800> neighbour);

    Shared<MsgBarricadeSync> msgBarricadeSync;
    bool IsWall = false;
    bool IsBox = false;
    bool DoSendMsg = false;   ///< Guests adopt the host's HP at every turn change.
    float LinkRadius = 0.15f; ///< Link points join when they are at most this far apart.
    float Width = 2;
    std::array<Vec3, SideCount> LinkPos{};
    LinkList LinkListRight;
    LinkList LinkListLeft;
    LinkList LinkListForward;
    LinkList LinkListBack;
    uint32_t LinkFlag = DEFAULT;
    uint32_t OldFlag = DEFAULT; ///< LinkFlag as the waiting act last applied it.

private:
    static uint32_t BitOf(int side) { return RIGHT << side; }
    LinkList& ListOf(int side);
    void Link(bool Om0800::* isPartner, int sides);
    void JoinSide(int side, Om0800& other, int sides);
    void Release(Ref<Om0800> neighbour);

    void SendUnitTurnSyncBarricade();
    void RecvUnitTurnSyncBarricade();
    void AdoptHp(int hp, bool isStanding);
};
