#pragma once

#include "core/Core.h"

#include <vector>

class Bone;
class UnitBase;

/// Something that changes a bone's pose after the animation has set it.
class Expression
{
public:
    virtual ~Expression() = default;
    virtual void Update(Bone& bone) = 0;

    bool Active = true;
};

/// One bone of a skeleton, with the working pose that its expressions change.
class Bone
{
public:
    /// The axis that points from a bone to its tip.
    enum class BONE_DIR
    {
        X,
        Y,
        Z,
        NX,
        NY,
        NZ,
    };

    explicit Bone(Ref<engine::Node> transform);

    /// Puts the bone back into the pose it was created in.
    void Reset();
    /// Reads the animated pose, lets the expressions change it and writes it back.
    void Update();
    void AddExpression(Shared<Expression> expression);
    /// Not called yet: a face change that is undone before its time would call this.
    void RemoveExpression(Shared<Expression> expression);

    Ref<engine::Node> Transform;
    bool HasParent = false;
    std::vector<Shared<Expression>> ExpressionList;
    Vec3 InitialLocalScale;
    Vec3 InitialLocalPosition;
    Quat InitialLocalRotation;
    Vec3 Scale;    ///< Local.
    Vec3 Position; ///< In the world.
    Quat Rotation; ///< In the world.
};

/// Mirrors a model's skeleton so that expressions such as swing chains can pose it after the animation.
class BoneManager : public engine::Component
{
public:
    void Init();
    Shared<Bone> AddBone(Ref<engine::Node> transform);
    Shared<Bone> FindBone(const std::string& name) const;
    void MoveAfter();
    void ResetTransform();

    bool Active = true;
    Ref<UnitBase> Unit;
    std::vector<Shared<Bone>> BoneList; ///< Parents come before their children.
    Ref<engine::Node> Root;
};
