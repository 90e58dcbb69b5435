// Thunder Break: the archer lobs its bolt, waits while the others act, and turns to the bolt as the thunder falls.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/player/act/footwork/PlActFootworkBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "core/math/MathExt.h"

/// The throw: the release motion starts 55 frames in; the state's timeline makes the bolt and its controller.
class PlActThunderBreak : public CharacterActBase
{
public:
    enum class RNO
    {
        WAIT,
        SHOOT,
        END,
    };

    static constexpr float ReleaseFrames = 55;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::WAIT;
        Timer = 0;
        isRegistered = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        Timer += DeltaTime60;
        if (Rno == RNO::WAIT && Timer >= ReleaseFrames)
        {
            Rno = RNO::SHOOT;
            Character()->SetMotion(ActParam->Motion1.Motion.MotionName);
        }
        else if (Rno == RNO::SHOOT && Character()->IsMotionEnd())
        {
            Rno = RNO::END;
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        if (isRegistered)
            return;
        for (const auto& clip : clips)
        {
            if (const Ref<ShlSkillCtrl> controller = clip->ShlBase.As<ShlSkillCtrl>())
            {
                Player()->SetShlSkillCtrl(controller, Fsm);
                isRegistered = true;
                return;
            }
        }
    }

    RNO Rno = RNO::WAIT;
    float Timer = 0;

private:
    bool isRegistered = false; ///< Only the first controller that the timeline makes is the skill's.
};

/// The wait while the others act: the archer may still be struck into a smash, even after its own.
class PlActThunderBreakFootwork : public PlActFootworkBase
{
public:
    void Move() override
    {
        PlActFootworkBase::Move();
        Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActFootworkBase::OnAttackCheck(mine, other);
        if (CheckSmash(mine, other))
            ToSmash = true;
        return result;
    }
};

/// The drop: the archer faces the bolt that its controller rides on.
class PlActThunderBreakDrop : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const Ref<PlayerBase> player = Player();
        int index = -1;
        for (int slot = 0; slot < std::ssize(player->SkillParam); ++slot)
        {
            if (player->SkillParam[slot] && player->SkillParam[slot]->SkillId == SkillInfo::THUNDER_BREAK)
                index = slot;
        }
        if (index < 0 || index >= std::ssize(player->ShlSkillCtrlList))
            return;
        if (const Ref<ShlSkillCtrl> controller = player->ShlSkillCtrlList.at(index))
        {
            const Vec3 toBolt = (controller->Position - player->Position).Normalized();
            if (toBolt != Vec3::Zero)
                player->Rotation = SorvaneLibrary::MathExt::LookAtYZ(player->Rotation, Vec3::Up, toBolt);
        }
    }
};

REFLECT(PlActThunderBreak, CharacterActBase);
REFLECT(PlActThunderBreakFootwork, PlActFootworkBase);
REFLECT(PlActThunderBreakDrop, CharacterActBase);
