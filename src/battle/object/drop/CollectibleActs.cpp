#include "battle/object/drop/Collectibles.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/drop/RewardLayer.h"
#include "core/audio/AudioSystem.h"

/// A coin slides away during its hop and is then collected.
class Om0101ActMove : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        const Ref<Om0101> coin = Unit.As<Om0101>();
        _Velocity = coin ? coin->moveVec * coin->moveSpeed : Vec3::Zero;
        _IsCollected = false;
        OmBase()->SetMotion("drop" + std::to_string(coin ? coin->dropNo % DROP_MOTION_NUM : 0));
    }

    void Move() override
    {
        OmActBase::Move();
        if (_IsCollected)
            return;
        Unit->Position += _Velocity * Unit->DeltaTimeSec();
        _IsCollected = OmBase()->IsMotionEnd();
        if (_IsCollected)
            RewardLayer::Collect(Unit->GetNode());
    }

private:
    static constexpr int DROP_MOTION_NUM = 3;

    Vec3 _Velocity{};
    bool _IsCollected = false;
};
REFLECT(Om0101ActMove, OmActBase);

/// An orb falls and is collected.
class Om0300ActMove : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        const Ref<Om0300> orb = Unit.As<Om0300>();
        const bool isPrecious = orb && orb->ItemId >= FirstPreciousOrb && orb->ItemId <= LastPreciousOrb;
        AudioSystem::Instance()->Play(isPrecious ? "bsystem_drop_orb_02" : "bsystem_drop_orb_01");
        _IsCollected = false;
    }

    void Move() override
    {
        OmActBase::Move();
        if (!_IsCollected && OmBase()->IsMotionEnd())
            _IsCollected = RewardLayer::Collect(Unit->GetNode());
    }

private:
    static constexpr int FirstPreciousOrb = 19;
    static constexpr int LastPreciousOrb = 21;

    bool _IsCollected = false;
};
REFLECT(Om0300ActMove, OmActBase);

/// A graded treasure falls, glitters where it landed for half a second and is collected.
class OmActTreasureBase : public OmActBase
{
public:
    void Move() override
    {
        OmActBase::Move();
        if (_IsCollected || !OmBase()->IsMotionEnd())
            return;
        _Timer += DeltaTime60;
        if (_Timer <= RestFrames)
            return;
        _IsCollected = true;
        Collect();
        StopGlow();
    }

    void Final() override
    {
        StopGlow();
        OmActBase::Final();
    }

protected:
    /// The sounds of the grades, from bronze up to rainbow.
    using Sounds = std::array<const char*, 4>;

    void Fall(TREASURE_TYPE grade, const Sounds& sounds, bool glows)
    {
        Grade = grade;
        _Timer = 0;
        _IsCollected = false;
        constexpr std::array Grades{TREASURE_TYPE::BRONZE, TREASURE_TYPE::SILVER, TREASURE_TYPE::GOLD,
                                    TREASURE_TYPE::RAINBOW};
        const auto rank = std::ranges::find(Grades, grade);
        if (rank == Grades.end())
            return;
        AudioSystem::Instance()->Play(sounds[rank - Grades.begin()]);
        if (!glows)
            return;
        const bool isRainbow = grade == TREASURE_TYPE::RAINBOW;
        _Trail = Glow(isRainbow ? "efp_treasurerainbow_00" : "efp_treasuregold_00");
        _Shine = Glow(isRainbow ? "efp_treasurerainbow_01" : "efp_treasuregold_01");
    }

    virtual void Collect() {}

    TREASURE_TYPE Grade = TREASURE_TYPE::NONE;

private:
    static constexpr float RestFrames = 30;

    VfxHandle Glow(const std::string& name) const
    {
        const VfxHandle glow = VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl);
        glow->SetConstraintTarget(Unit->GetNode());
        return glow;
    }

    void StopGlow()
    {
        std::exchange(_Trail, {})->Stop();
        std::exchange(_Shine, {})->Stop();
    }

    VfxHandle _Trail;
    VfxHandle _Shine;
    float _Timer = 0;
    bool _IsCollected = false;
};
REFLECT(OmActTreasureBase, OmActBase);

/// The fall of a treasure box, of which only the two best grades glow.
class Om0201ActMove : public OmActTreasureBase
{
public:
    void Init() override
    {
        OmActTreasureBase::Init();
        const Ref<OmTreasureBox> box = Unit.As<OmTreasureBox>();
        const TREASURE_TYPE grade = box ? box->TreasureType : TREASURE_TYPE::NONE;
        Fall(grade, {"bsystem_drop_box_01", "bsystem_drop_box_02", "bsystem_drop_box_03", "bsystem_drop_box_04"},
             grade == TREASURE_TYPE::GOLD || grade == TREASURE_TYPE::RAINBOW);
    }

private:
    void Collect() override { RewardLayer::CollectChest(Unit->GetNode(), Grade); }
};
REFLECT(Om0201ActMove, OmActTreasureBase);

/// The fall of a secret note.
class Om0211ActMove : public OmActTreasureBase
{
public:
    void Init() override
    {
        OmActTreasureBase::Init();
        const Ref<OmSecretNote> note = Unit.As<OmSecretNote>();
        Fall(note ? note->SecretNoteType : TREASURE_TYPE::NONE,
             {"bsystem_drop_secretnote_01", "bsystem_drop_secretnote_02", "bsystem_drop_secretnote_03",
              "bsystem_drop_secretnote_04"},
             true);
    }

private:
    void Collect() override { RewardLayer::CollectNote(Unit->GetNode(), Grade); }
};
REFLECT(Om0211ActMove, OmActTreasureBase);
