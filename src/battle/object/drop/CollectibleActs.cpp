/*
 * Runs the falls of coins, orbs, treasure boxes and secret notes, from the start of the drop until
 * RewardLayer takes them. An act copies what it needs from its unit in Init and then steps a small
 * state machine, Rno, once per Move. The end of the drop motion ends a fall, not a distance
 * covered, so the motion decides how long it lasts. The two treasure acts share a base that owns
 * the sounds, the effects and the rest on the ground; they supply a grade, four sound names and a
 * Collect of their own.
 */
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
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        OmActBase::Init();
        const Ref<Om0101> coin = Unit.As<Om0101>();
        // A unit that is not an Om0101 gets no movement and motion 0, so the act still runs
        // through its states.
        moveVec = coin ? coin->moveVec : Vec3::Zero;
        moveSpeed = coin ? coin->moveSpeed : 0;
        // The remainder spreads a batch over the motions drop0, drop1 and drop2: dropNo 7 gives 7
        // % 3 = 1, so drop1.
        motionNo = coin ? coin->dropNo % DROP_MOTION_NUM : 0;
        Rno = RNO::INIT;
    }

    void Move() override
    {
        OmActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            OmBase()->SetMotion("drop" + std::to_string(motionNo));
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            // The slide also moves the coin in the frame that ends the motion, so it is collected
            // from its last place.
            Unit->Position += moveVec * moveSpeed * Unit->DeltaTimeSec();
            if (!OmBase()->IsMotionEnd())
                break;
            RewardLayer::Collect(Unit->GetNode());
            Rno = RNO::END;
            break;
        case RNO::END: break;
        }
    }

private:
    static constexpr int DROP_MOTION_NUM = 3;

    RNO Rno = RNO::INIT;
    Vec3 moveVec{};
    float moveSpeed = 0;
    int motionNo = 0;
};
REFLECT(Om0101ActMove, OmActBase);

/// An orb falls and is collected.
class Om0300ActMove : public OmActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    void Init() override
    {
        OmActBase::Init();
        Rno = RNO::INIT;
        om0300 = Unit.As<Om0300>();
        // Both bounds count: items 19, 20 and 21 play sound 02, while 18, 22 and a unit that is no
        // orb play 01.
        const bool isPrecious = om0300 && om0300->ItemId >= FirstPreciousOrb && om0300->ItemId <= LastPreciousOrb;
        AudioSystem::Instance()->Play(isPrecious ? "bsystem_drop_orb_02" : "bsystem_drop_orb_01");
    }

    void Move() override
    {
        OmActBase::Move();
        // Collect stands last in the condition below, so it is tried only once the motion has
        // ended, and again in each later Move until it succeeds.
        if (Rno == RNO::INIT)
            Rno = RNO::MOVE;
        else if (Rno == RNO::MOVE && OmBase()->IsMotionEnd() && RewardLayer::Collect(Unit->GetNode()))
            Rno = RNO::END; // Without a HUD to fly to, it waits where it landed.
    }

private:
    static constexpr int FirstPreciousOrb = 19;
    static constexpr int LastPreciousOrb = 21;

    RNO Rno = RNO::INIT;
    Ref<Om0300> om0300;
};
REFLECT(Om0300ActMove, OmActBase);

/// A graded treasure falls, glitters where it landed for half a second and is collected.
class OmActTreasureBase : public OmActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    void Move() override
    {
        OmActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::MOVE; break;
        case RNO::MOVE:
            if (!OmBase()->IsMotionEnd())
                break;
            Rno = RNO::WAIT;
            timer = 0;
            break;
        case RNO::WAIT:
            timer += DeltaTime60;
            // With DeltaTime60 at 1, the timer reads 30 after thirty Moves and still waits; the
            // next one makes 31 and collects. Longer frames add more, so the rest keeps its length
            // at lower frame rates.
            if (timer <= RestFrames)
                break;
            Collect();
            StopMoveVfx();
            StopShineVfx();
            Rno = RNO::END;
            break;
        case RNO::END: break;
        }
    }

    void Final() override
    {
        // An act that is cut short still holds its effects, so they are stopped here too. After a
        // normal end both handles are already empty.
        StopMoveVfx();
        StopShineVfx();
        OmActBase::Final();
    }

protected:
    /// The sounds of the grades, from bronze up to rainbow.
    using Sounds = std::array<const char*, 4>;

    // Starts the fall and resets the state, so an act can be run again. Derived classes call it
    // from Init, after the base's. Grade and IsGlowing are set before the effects, which read
    // both.
    void Fall(TREASURE_TYPE grade, const Sounds& sounds, bool glows)
    {
        Rno = RNO::INIT;
        Grade = grade;
        timer = 0;
        IsGlowing = false;
        constexpr std::array Grades{TREASURE_TYPE::BRONZE, TREASURE_TYPE::SILVER, TREASURE_TYPE::GOLD,
                                    TREASURE_TYPE::RAINBOW};
        // The place of the grade in the list picks its sound: GOLD is at index 2 and plays
        // sounds[2]. A grade outside the list, such as NONE, falls without sound or glow, whatever
        // glows says.
        const auto rank = std::ranges::find(Grades, grade);
        if (rank != Grades.end())
        {
            AudioSystem::Instance()->Play(sounds[rank - Grades.begin()]);
            IsGlowing = glows;
        }
        SetMoveVfx();
        SetShineVfx();
    }

    /// The trail of the fall.
    void SetMoveVfx()
    {
        StopMoveVfx();
        // Grades other than RAINBOW take the gold effect, so a glowing bronze note has a gold
        // trail.
        movevfx = Glow(Grade == TREASURE_TYPE::RAINBOW ? "efp_treasurerainbow_00" : "efp_treasuregold_00");
    }

    /// The sparkle that lasts until the treasure is taken.
    void SetShineVfx()
    {
        StopShineVfx();
        shinevfx = Glow(Grade == TREASURE_TYPE::RAINBOW ? "efp_treasurerainbow_01" : "efp_treasuregold_01");
    }

    // The handle is emptied before Stop, so no effect is stopped twice. Stop is also called
    // through an empty handle, which VfxHandle has to allow.
    void StopMoveVfx() { std::exchange(movevfx, {})->Stop(); }
    void StopShineVfx() { std::exchange(shinevfx, {})->Stop(); }

    virtual void Collect() {}

    TREASURE_TYPE Grade = TREASURE_TYPE::NONE;

private:
    static constexpr float RestFrames = 30;

    VfxHandle Glow(const std::string& name) const
    {
        if (!IsGlowing)
            return {};
        const VfxHandle glow = VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl);
        glow->SetConstraintTarget(Unit->GetNode());
        return glow;
    }

    RNO Rno = RNO::INIT;
    VfxHandle movevfx;
    VfxHandle shinevfx;
    float timer = 0; ///< Frames of 1/60 s since it landed.
    bool IsGlowing = false;
};
REFLECT(OmActTreasureBase, OmActBase);

/// The fall of a treasure box, of which only the two best grades glow.
class Om0201ActMove : public OmActTreasureBase
{
public:
    void Init() override
    {
        OmActTreasureBase::Init();
        // The cast fits any OmTreasureBox, and the grade comes from the field, not from the class.
        const Ref<OmTreasureBox> box = Unit.As<OmTreasureBox>();
        const TREASURE_TYPE grade = box ? box->TreasureType : TREASURE_TYPE::NONE;
        // The sounds have to stand in the order of Grades in Fall.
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
