/*
 * Runs a circle laid by a caster, with the two acts that decide whom it strikes while it spreads
 * and while it stands. The shell owns the state they work on: the marked units, the strike counts
 * and the two effects. The spreading act writes the marks and clears them when it ends; the
 * standing act filters out units at rest. Turn events drive the rest: the stage's turn end empties
 * the counts, and the caster's turn start raises "IsActionEnd" for the flow. Init binds these
 * events and Final unbinds them.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/act/GenericShlActs.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

#include <limits>

namespace shl_sanctuary
{
constexpr int DefaultSize = 5;
constexpr float MovingSpeed = 0.01f;
} // namespace shl_sanctuary

/// A circle that the caster lays until its next turn: it pushes away whatever it reaches as it spreads, and then
/// strikes only what moves through it, at most eleven times for each unit in a turn. One stands for each side.
class ShlSanctuary : public ShlBase
{
public:
    /// How often each unit has been struck in this turn.
    class HitCounter
    {
    public:
        bool Contains(Ref<UnitBase> unit) const { return std::ranges::find(UnitList, unit) != UnitList.end(); }
        void Add(Ref<UnitBase> unit)
        {
            UnitList.push_back(unit);
            CountList.push_back(0);
        }
        // Needs a unit that Add has already listed: for an unknown one IndexOf gives the list's
        // size and at() throws.
        int GetCount(Ref<UnitBase> unit) const { return CountList.at(IndexOf(unit)); }
        void Increment(Ref<UnitBase> unit) { ++CountList.at(IndexOf(unit)); }
        void Clear()
        {
            UnitList.clear();
            CountList.clear();
        }

        // Entry i of CountList belongs to entry i of UnitList, so both must grow and be emptied
        // together.
        std::vector<Ref<UnitBase>> UnitList;
        std::vector<int> CountList;

    private:
        size_t IndexOf(Ref<UnitBase> unit) const
        {
            return static_cast<size_t>(std::ranges::find(UnitList, unit) - UnitList.begin());
        }
    };

    void Init() override
    {
        ShlBase::Init();
        Friction = std::numeric_limits<float>::max();
        Rotation = Quat::Identity;
        const int size = IntParam.empty() ? shl_sanctuary::DefaultSize : IntParam.front();
        setGodRay();
        // The scale is the size's share of the default 5: 5 gives 1 and 10 gives 2. The cast comes
        // before the division, so 7 gives 1.4 and not the integer 1.
        setCircle(static_cast<float>(size) / shl_sanctuary::DefaultSize);

        if (ParentUnit)
        {
            ParentUnit->OnMyTurnEnter.Add(this, &ShlSanctuary::OnMyTurnEnter);
            ParentUnit->OnMyTurnLeave.Add(this, &ShlSanctuary::OnMyTurnLeave);
        }
        turnCount = 0;
        if (ShlList* sanctuaries = SideSanctuaries())
        {
            // With no room left, the circles already listed are killed before this one is added,
            // so the newest takes their place and is not killed itself.
            if (sanctuaries->Available() <= 0)
            {
                for (const Ref<ShlBase>& older : sanctuaries->list)
                {
                    if (older)
                        older->Kill();
                }
            }
            sanctuaries->Add(this);
        }
        // OnTurnLeave and OnAttack use the counter without a null check, so it has to exist before
        // the stage's event is bound.
        Counter = New<HitCounter>();
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnLeave.Add(this, &ShlSanctuary::OnTurnLeave);
    }

    void Final() override
    {
        ShlBase::Final();
        HitList.clear();
        // The caster and the stage hold handlers bound to this shell; left in place, they could be
        // called after it has ended.
        if (ParentUnit)
        {
            ParentUnit->OnMyTurnEnter.RemoveAll(this);
            ParentUnit->OnMyTurnLeave.RemoveAll(this);
        }
        if (ShlList* sanctuaries = SideSanctuaries())
            sanctuaries->Remove(this);
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnLeave.RemoveAll(this);
        StopEffect(VfxGodRay);
        StopEffect(VfxCircle);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (!ShlBase::OnAttack(mine, other))
            return false;
        if (!Counter->Contains(other.Unit))
            Counter->Add(other.Unit);
        // The count is tested before it is raised: the first strike sees 0, the eleventh sees 10
        // and still passes, and the twelfth sees 11 and is refused. A hit that the base refuses is
        // not counted.
        if (Counter->GetCount(other.Unit) > MAX)
            return false;
        Counter->Increment(other.Unit);
        return true;
    }

    bool checkHitList(Ref<UnitBase> unit) const { return std::ranges::find(HitList, unit) != HitList.end(); }

    void OnMyTurnEnter()
    {
        ++turnCount;
        Fsm->SetParameter("IsActionEnd", true);
        StopEffect(VfxCircle);
    }

    // The ray ends with the caster's turn, while the circle effect stays until the caster's next
    // turn starts.
    void OnMyTurnLeave() { StopEffect(VfxGodRay); }
    void OnTurnLeave() { Counter->Clear(); }

    void setGodRay()
    {
        // An earlier ray is stopped first, since overwriting its handle would leave nothing here
        // to stop it with.
        StopEffect(VfxGodRay);
        if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
            VfxGodRay = VfxSystem::Instance()->Play("efp_mce01_18", camera->CameraObject, DeltaTimeCtrl);
    }

    void setCircle(float scale)
    {
        VfxCircle = VfxSystem::Instance()->Play("efp_mce01_17", GetNode(), DeltaTimeCtrl);
        if (VfxCircle)
            VfxCircle->SetConstraintTarget(GetNode());
        // The scale goes to the shell's node, not to the effect, so it applies even when no effect
        // was played.
        GetNode()->SetLocalScale(Vec3::One * scale);
    }

    std::vector<Ref<UnitBase>> HitList; ///< The units that have shown the mark of a push.
    VfxHandle VfxGodRay;
    VfxHandle VfxCircle;
    int turnCount = 0;
    Shared<HitCounter> Counter;
    /// The count up to which a unit may still be struck again.
    int MAX = 10;

private:
    // Null when the caster is not a player; Init and Final then skip the list, and no limit is
    // applied to the circle.
    ShlList* SideSanctuaries() const
    {
        const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>();
        return player ? &player->GameLimitShlList().at(ShlList::SANCTUARY) : nullptr;
    }

    static void StopEffect(VfxHandle& vfx)
    {
        if (vfx)
            vfx->Stop();
        vfx = {};
    }
};

/// The sanctuary spreading: it throws what it reaches straight away from the caster, marking each unit once.
class ShlActSanctuaryMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        CircleShl = Shl().As<ShlSanctuary>();
    }

    void Final() override
    {
        // The marks last for one run of this act, so a later spread can mark the same units again.
        if (CircleShl)
            CircleShl->HitList.clear();
        ShlActBase::Final();
    }

    bool OnAttack(HitInfo& MyHitInfo, HitInfo& OthersHitInfo) override
    {
        const bool result = ShlActBase::OnAttack(MyHitInfo, OthersHitInfo);
        const Ref<UnitBase> unit = OthersHitInfo.Unit;
        if (!unit)
            return result;
        if (CircleShl && !CircleShl->checkHitList(unit))
        {
            if (const VfxHandle mark =
                    VfxSystem::Instance()->Play("efp_mce01_19", unit->GetNode(), unit->DeltaTimeCtrl))
                mark->SetConstraintTarget(unit->GetNode());
            CircleShl->HitList.push_back(unit);
        }
        // The direction runs from the caster, not from the circle's centre, and is set on each
        // contact, marked or not. A caster at (0, 0, 0) and a unit at (3, 0, 4) give (0.6, 0,
        // 0.8).
        if (const Ref<UnitBase> caster = Shl()->ParentUnit)
            OthersHitInfo.HitNormal = (unit->Position - caster->Position).Normalized();
        return result;
    }

private:
    Ref<ShlSanctuary> CircleShl;
};

/// The sanctuary standing: only what moves through it is struck.
class ShlActSanctuaryWait : public ShlActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The speed is tested before the base is called, so a resting unit causes none of the
        // base's hit handling. A speed of exactly 0.01 still counts as resting.
        return other.Unit && other.Unit->MoveVelocity.Length() > shl_sanctuary::MovingSpeed &&
               ShlActBase::OnAttack(mine, other);
    }
};

REFLECT(ShlSanctuary, ShlBase);
REFLECT(ShlActSanctuaryMove, ShlActBase);
REFLECT(ShlActSanctuaryWait, ShlActBase);
