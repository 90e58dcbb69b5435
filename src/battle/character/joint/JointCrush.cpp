/*
 * Detaches a unit's joints and hands each to a shell that carries it away. StartCrush fills the
 * list of shells, and each shell holds what is needed to put its joint back. Repair uses that to
 * rebuild the model, while Final only ends the shells; both empty the list, which allows another
 * crush.
 */
#include "battle/character/joint/JointCrush.h"

#include "battle/character/joint/JointAttach.h"
#include "battle/character/joint/ShlJointCrush.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlList.h"

void JointCrush::StartCrush(Vec3 velocity)
{
    const auto model = Unit->ModelSetup.As<CharacterModelSetup>();
    // A list that is not empty means the unit is already in pieces, so a second call does nothing.
    if (!model || !model->JointCrushOffset || !ShlList.empty())
        return;

    // All joints are found first: once a shoulder is torn off, the weapon below it is out of the unit's reach.
    std::vector<Ref<engine::Node>> joints;
    for (const char* name : {"Head", "R_Leg", "L_Leg", "R_Shoulder", "L_Shoulder", "R_Weapon"})
    {
        if (const Ref<engine::Node> joint = Unit->FindTransform(name))
            joints.push_back(joint);
    }

    // A shell that could not be created enters the list as null, which is why Repair and Final
    // test each entry.
    for (const Ref<engine::Node>& joint : joints)
        ShlList.push_back(CreateJointCrush(joint, model->JointCrushOffset->GetJointOffset(joint->Name), velocity));
}

Ref<ShlJointCrush> JointCrush::CreateJointCrush(Ref<engine::Node> joint, Vec3 offset, Vec3 velocity)
{
    if (!joint)
        return nullptr;

    const Vec3 position = joint->Position();
    const Quat rotation = joint->Rotation();
    const Ref<ShlJointCrush> part = ShlBase::CreateShl(GameMain::Instance()->CommonParam->JointCrushShl,
                                                       UnitUtil::FromDispPosition(position), rotation, {}, Unit)
                                        .As<ShlJointCrush>();
    if (!part)
        return nullptr;

    part->GetNode()->SetPosition(position);
    part->GetNode()->SetRotation(rotation);
    part->Position = position;
    part->Rotation = rotation;
    // The shell's Init and its later steps work on these fields, so they have to be filled in
    // before it runs.
    part->Joint = joint;
    part->OrgParentJoint = joint->Parent();
    // Negated so that the shell shifts the joint back by the offset, and the part tumbles about
    // that point instead of the joint's origin.
    part->Offset = -offset;
    // The local position and scale must be read before the joint is detached below, since they are
    // relative to the old parent.
    part->OrgOffset = joint->LocalPosition();
    part->OrgScale = joint->LocalScale();
    part->CrushVelocity = velocity;
    joint->SetParent(nullptr, true);
    return part;
}

void JointCrush::Repair()
{
    for (const Ref<ShlJointCrush>& part : ShlList)
    {
        if (!part || !part->Joint)
            continue;

        // The world pose is given up here, because the saved local values are set right after.
        // Rotation was not saved and returns to identity.
        part->Joint->SetParent(part->OrgParentJoint, false);
        part->Joint->SetLocalPosition(part->OrgOffset);
        part->Joint->SetLocalScale(part->OrgScale);
        part->Joint->SetLocalRotation(Quat::Identity);
        // Cleared before the kill, so that the shell can no longer shift or shrink a joint that is
        // back on the model.
        part->Joint = nullptr;
        part->OrgParentJoint = nullptr;
        part->Kill();
    }
    ShlList.clear();
}

void JointCrush::Final()
{
    for (const Ref<ShlJointCrush>& part : ShlList)
    {
        if (part)
            part->Kill();
    }
    ShlList.clear();
}
