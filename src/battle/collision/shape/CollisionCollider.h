#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

#include <vector>

class CollisionPrimitive;
class CollisionShape;
class UnitBase;

/// Finds the frame's pushes and hits among the shapes that the units have handed in.
class CollisionCollider : public Singleton<CollisionCollider>
{
public:
    using ShapeList = std::vector<Shared<CollisionShape>>;

    /// Push sub-steps in a frame; fast moves raise it while they last.
    int PushIteration = 4;

    ShapeList AttackListCurrent;
    ShapeList DamageListCurrent;
    ShapeList PushListCurrent;
    // The last finished frame's shapes, which stay whole while the next ones are gathered.
    ShapeList AttackListBack;
    ShapeList DamageListBack;
    ShapeList PushListBack;

    void Move() override;
    void MoveSecond() override;
    void Final() override;

    void AddAttackShape(Shared<CollisionShape> shape) { AttackListCurrent.push_back(std::move(shape)); }
    void AddDamageShape(Shared<CollisionShape> shape) { DamageListCurrent.push_back(std::move(shape)); }
    void AddPushShape(Shared<CollisionShape> shape) { PushListCurrent.push_back(std::move(shape)); }

    /// The first unit that blocks a thick line; `targetPrimitive` stands at the line's end.
    Ref<UnitBase> CheckThrough(const Vec3& from, const Vec3& to, float radius, Ref<UnitBase> sourceUnit,
                               Shared<CollisionPrimitive> targetPrimitive = nullptr) const;

private:
    void ExecutePushCollider(int iteration);
    void ExecuteCollider();
};
