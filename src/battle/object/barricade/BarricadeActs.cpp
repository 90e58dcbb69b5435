#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitClass.h"
#include "battle/object/barricade/Om0800.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/shell/framework/ShlBase.h"

/// A barricade stands until its HP runs out.
class Om0800ActWait : public OmActBase
{
public:
    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = OmActBase::OnDamage(mine, other);
        if (Unit->DamageCtrl->HP() <= 0)
            EndAction();
        return result;
    }
};
REFLECT(Om0800ActWait, OmActBase);

/// Hides a broken barricade, which a guest may yet have to bring back.
class Om0800ActBreak : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        Unit->SetDisp(false);
        OmBase()->DeleteShadow();
    }
};
REFLECT(Om0800ActBreak, OmActBase);

/// Withstands shots, and spares characters that only stand or walk by it.
class Om0802ActWait : public Om0800ActWait
{
public:
    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = Om0800ActWait::OnPreHitDamage(mine, other);
        if (!other.Unit.As<ShlBase>() || IsUnitOfClass(other.Unit, "ShlBeholdan"))
            return result;
        other.HitResult = HitInfo::FAIL;
        return false;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        using Type = ActionParam::ACTION_TYPE;
        const bool result = Om0800ActWait::OnAttack(mine, other);
        const Type type = other.Unit->ActionType();
        return result && !(other.Unit.As<CharacterBase>() && (type == Type::NONE || type == Type::MOVE));
    }
};
REFLECT(Om0802ActWait, Om0800ActWait);

/// Fits a piece's collision to its neighbours, and again whenever one joins or leaves.
class Om0800ActLinkedWait : public Om0800ActWait
{
public:
    void Init() override
    {
        Om0800ActWait::Init();
        Om = Unit.As<Om0800>();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        Om0800ActWait::Move();
        if (Rno == RNO::INIT && FitToNeighbours())
        {
            Om->OldFlag = Om->LinkFlag;
            Rno = RNO::WAIT;
        }
        else if (Om->LinkFlag != Om->OldFlag)
        {
            Rno = RNO::INIT;
        }
    }

protected:
    /// False to try again in the next frame.
    virtual bool FitToNeighbours() = 0;

    Ref<Om0800> Om;

private:
    enum class RNO
    {
        INIT,
        WAIT
    };

    RNO Rno = RNO::INIT;
};

/// A wall piece takes the collision that is made for its joined ends.
class Om0803ActWait : public Om0800ActLinkedWait
{
    enum JOINT : size_t
    {
        BOTH_ENDS,
        RIGHT_END,
        LEFT_END
    };

    bool FitToNeighbours() override
    {
        Om->LinkBarricadeWall();
        const bool hasRight = Om->LinkFlag & Om0800::RIGHT;
        const bool hasLeft = Om->LinkFlag & Om0800::LEFT;
        const size_t joint = !hasLeft ? RIGHT_END : hasRight ? BOTH_ENDS : LEFT_END;
        if ((hasRight || hasLeft) && joint < ActParam->CollisionSequencePool.size())
            Om->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[joint]);
        return true;
    }
};
REFLECT(Om0803ActWait, Om0800ActWait);

/// A box rebounds units only from its free sides, so that a row of boxes is one flat face.
class Om0805ActWait : public Om0800ActLinkedWait
{
    bool FitToNeighbours() override
    {
        Om->LinkBarricadeBox();
        const auto& primitives = Om->CollisionManager->CollisionPrimitives;
        for (const Shared<CollisionPrimitive>& primitive : primitives)
        {
            if (primitive->SrcCollisionShape->Push())
                primitive->ReboundType = ~Om->LinkFlag;
        }
        return !primitives.empty();
    }
};
REFLECT(Om0805ActWait, Om0800ActWait);

// The acts of the kinds that add nothing to the family's.

class Om0801ActWait : public Om0800ActWait
{
};
REFLECT(Om0801ActWait, Om0800ActWait);

class Om0804ActWait : public Om0800ActWait
{
};
REFLECT(Om0804ActWait, Om0800ActWait);

class Om0806ActWait : public Om0800ActWait
{
};
REFLECT(Om0806ActWait, Om0800ActWait);

class Om0804ActBreak : public Om0800ActBreak
{
};
REFLECT(Om0804ActBreak, Om0800ActBreak);
