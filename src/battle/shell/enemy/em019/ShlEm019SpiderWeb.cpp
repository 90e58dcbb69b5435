/*
 * Runs the spider's great web as a shell whose actions cover three phases: waiting hidden,
 * standing while eggs are laid, and burning away. The shell turns aside damage that does not burn,
 * and a burning hit that lands raises a parameter on its state machine. The actions fetch the
 * shell in their Init and share its effect handle, its request flag and its link to the spider. In
 * multiplayer the master sends its state name at the unit turn sync, and the other peers shift
 * their own state machine to match.
 */
#include "battle/shell/enemy/em019/ShlEm019SpiderWeb.h"
#include "battle/shell/thief/ShlSpiderWeb.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/math/Quat.h"
#include "net/multi/sync/EnemyMessages.h"

REFLECT(ShlEm019SpiderWeb, ShlBase);

void ShlEm019SpiderWeb::Init()
{
    ShlBase::Init();
    // With a parent that is no Em019, Em stays null: the angle falls back to 0 and no spider
    // learns of this web.
    Em = ParentUnit.As<::Em019>();
    if (Em)
        Em->SpiderWebShl = this;
    Position = Vec3::Zero;
    // A RandomRate of 0.25 gives 90 degrees.
    Angle = (Em ? Em->RandomRate : 0) * 360;
    Rotation = Quat::Euler(0, Angle, 0);
    const Quat turn = UnitUtil::ToDispRotation(Rotation, 1);
    // The offset is turned in display space and then converted back. Turning keeps its length, so
    // the web stands about 6.06 display units from the middle (3.336 and 5.06 as the two legs) at
    // any angle.
    Position = DispPosition = UnitUtil::FromDispPosition(turn * PosOfs);
    MsgSpiderWebSync = New<::MsgSpiderWebSync>();
    // Both handlers are added on every peer; each one checks by itself whether this peer is the
    // one to send or to receive. Final has to remove the same pair.
    SendUnitTurnSync.Add(this, &ShlEm019SpiderWeb::SendUnitTurnSyncWeb);
    RecvUnitTurnSync.Add(this, &ShlEm019SpiderWeb::RecvUnitTurnSyncWeb);
    AppearReq = false;
    // Fire burns the web away through its own state; a blow never kills it outright.
    ShlFlag |= NO_DEATH;
}

void ShlEm019SpiderWeb::Final()
{
    ShlBase::Final();
    // The member is emptied before Stop runs, so the handle can't be stopped a second time from
    // here.
    if (VfxWeb)
        std::exchange(VfxWeb, nullptr)->Stop();
    // The spider may point to a newer web by now, so only a link to this very shell is cleared.
    if (Em && Em->SpiderWebShl.Get() == this)
        Em->SpiderWebShl = nullptr;
    SendUnitTurnSync.Remove(this, &ShlEm019SpiderWeb::SendUnitTurnSyncWeb);
    RecvUnitTurnSync.Remove(this, &ShlEm019SpiderWeb::RecvUnitTurnSyncWeb);
    if (MsgSpiderWebSync)
        MsgSpiderWebSync->releaseNetworkId();
}

// Answers false for every pair without asking the base, and marks the other side as failed.
// Whether an attack burns is judged apart from this, in the damage steps below.
bool ShlEm019SpiderWeb::OnPreHitCheck(HitInfo& /*mine*/, HitInfo& other)
{
    other.HitResult = HitInfo::FAIL;
    return false;
}

bool ShlEm019SpiderWeb::OnPreHitDamage(HitInfo& mine, HitInfo& other)
{
    // The attack data is tested first, so the burning value is read only when there is some. A hit
    // without attack data goes on to the base, while one with data and a burning value of 0 ends
    // here.
    if (!other.AttackParam() || StatusManager::GetAttackBuningValue(other) != 0)
        return ShlBase::OnPreHitDamage(mine, other);
    return false;
}

bool ShlEm019SpiderWeb::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    // Stricter than the step before: the value must be at least 1, so a hit that got through
    // without burning stops here.
    if (StatusManager::GetAttackBuningValue(other) < 1)
        return false;
    return ShlBase::OnPreDamage(mine, other);
}

bool ShlEm019SpiderWeb::OnDamage(HitInfo& mine, HitInfo& other)
{
    // The base settles the damage first, and the web catches fire only if it reports success.
    const bool result = ShlBase::OnDamage(mine, other);
    if (result && StatusManager::GetAttackBuningValue(other) > 0)
        Fsm->SetParameter("ToBurn", true);
    return result;
}

void ShlEm019SpiderWeb::SendUnitTurnSyncWeb()
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || !game.IsMaster || !MsgSpiderWebSync)
        return;
    const std::string& state = Fsm->CurrentState().Name;
    // Any other state, burning included, goes out as NONE, which the receiver passes over; peers
    // are therefore not pushed into the burning state by this message.
    MsgSpiderWebSync->ActionType = state == "Idle"     ? ::MsgSpiderWebSync::IDLE
                                   : state == "Die"    ? ::MsgSpiderWebSync::DIE
                                   : state == "Appear" ? ::MsgSpiderWebSync::APPEAR
                                                       : ::MsgSpiderWebSync::NONE;
    MsgSpiderWebSync->send(false, true);
}

void ShlEm019SpiderWeb::RecvUnitTurnSyncWeb()
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || game.IsMaster || !MsgSpiderWebSync)
        return;
    ::MsgSpiderWebSync& msg = *MsgSpiderWebSync;
    // A copy, because ShiftState below changes the current state. Each message in the loop is
    // compared with the state held before the first of them.
    const std::string state = Fsm->CurrentState().Name;
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        if (!msg.receiveDataToClass(index, false))
            continue;
        if (msg.ActionType == ::MsgSpiderWebSync::IDLE || msg.ActionType == ::MsgSpiderWebSync::APPEAR)
        {
            const char* wanted = msg.ActionType == ::MsgSpiderWebSync::IDLE ? "Idle" : "Appear";
            if (state != wanted)
            {
                // The web may be in Die at this point, so it is revived before it enters a living
                // state.
                ShlResurrect();
                Fsm->ShiftState(wanted, 0);
            }
        }
        else if (msg.ActionType == ::MsgSpiderWebSync::DIE && state != "Die")
        {
            Fsm->ShiftState("Die", 0);
            // Leaving the standing state does not stop the web's effect, so a peer sent straight
            // to Die has to stop it here.
            if (VfxWeb)
                std::exchange(VfxWeb, nullptr)->Stop();
        }
    }
    // Handled messages are dropped, or the next sync would apply them again.
    msg.deleteReceiveDataAll();
}

namespace shl_em019_spider_web
{
constexpr int EggsPerTurn = 2;
constexpr float EggPause = 30;    ///< Frames.
constexpr float EggFan = 120;     ///< Degrees between eggs.
constexpr float VfxFadeTime = 15; ///< Frames from the flame to the web's own look going.

void PlaceOnWeb(const VfxHandle& effect, const ShlBase& web)
{
    if (!effect)
        return;
    effect->GetNode()->SetPosition(Vec3::Zero);
    effect->GetNode()->SetRotation(UnitUtil::ToDispRotation(web.Rotation, 1));
}
} // namespace shl_em019_spider_web

/// The web hidden until the bomb's blast asks for it.
class ShlActEm019SpiderWebIdle : public ShlActBase
{
public:
    Ref<ShlEm019SpiderWeb> ShlWeb;

private:
    void Init() override
    {
        ShlActBase::Init();
        ShlWeb = Shl().As<ShlEm019SpiderWeb>();
    }

    void Move() override
    {
        ShlActBase::Move();
        if (ShlWeb && ShlWeb->AppearReq)
            EndAction();
    }
};

/// The web standing: every player walks slowly in it, and before each players' turn it lays eggs while the spider
/// has room for children.
class ShlActEm019SpiderWebAppear : public ShlActBase
{
public:
    enum class RNO
    {
        BIRTH,
        BUSY,
        WAIT,
    };

    Ref<ShlEm019SpiderWeb> ShlWeb;
    Ref<Em019> Em;
    RNO Rno = RNO::WAIT;
    int BirthNum = 0;
    float Timer = 0;

    void OnPlayerTurnBeforeEvent()
    {
        // This only prepares the laying; the eggs themselves come from Move. Both references stay
        // null if Init found no web.
        if (!Em || !ShlWeb)
            return;
        const int maxChildren = Em->AdjustParam ? Em->AdjustParam->MaxChildNum : 0;
        // The size is cast to int so that more children than allowed gives a negative number and
        // not a huge unsigned one. With a limit of 5 and 4 children, free is 1 and a single egg is
        // laid; without AdjustParam the limit is 0 and none is.
        const int free = maxChildren - static_cast<int>(Em->Children.size());
        if (free < 1)
            return;
        Rno = RNO::BIRTH;
        BirthNum = std::min(free, shl_em019_spider_web::EggsPerTurn);
        // Raised here and again on each frame of the laying, so that the web reports itself busy
        // from this event until the last egg.
        ShlWeb->InstantBusy = true;
        CameraCtrl::Instance()->SetCamera("FocusUnit", ShlWeb, false, "", 0.2f, 0.2f, 6.2f, std::nullopt);
    }

private:
    void Init() override
    {
        ShlActBase::Init();
        ShlWeb = Shl().As<ShlEm019SpiderWeb>();
        if (!ShlWeb)
            return;
        ShlWeb->VfxWeb = VfxSystem::Instance()->Play("efp_spidersthread_08", ShlWeb->GetNode());
        shl_em019_spider_web::PlaceOnWeb(ShlWeb->VfxWeb, *ShlWeb);
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            // The bit is added to the player's other field attributes, which must survive; Final
            // takes out this bit alone.
            if (player)
                player->FieldAttr = static_cast<CharacterBase::FIELD_ATTRIBUTE>(
                    static_cast<int>(player->FieldAttr) | static_cast<int>(CharacterBase::FIELD_ATTRIBUTE::SPIDER_WEB));
        }
        ShlWeb->IsDead = false;
        Em = ShlWeb->Em;
        // The handler is bound to this action object, so Final must unregister it when the state
        // is left.
        StageCtrl::Instance()->EntryOnPlayerTurnBeforeEvent(
            {this, &ShlActEm019SpiderWebAppear::OnPlayerTurnBeforeEvent}, ShlWeb, 0);
        Rno = RNO::WAIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!ShlWeb)
            return;
        switch (Rno)
        {
        case RNO::BIRTH: LayEgg(); break;
        case RNO::BUSY:
            ShlWeb->InstantBusy = true;
            // With DeltaTime60 at 1, the first egg comes on frame 0, the pause fills frames 1 to
            // 30, and the second egg comes on frame 31.
            Timer -= DeltaTime60;
            if (Timer <= 0)
                Rno = RNO::BIRTH;
            break;
        case RNO::WAIT: break;
        }
    }

    void Final() override
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player)
                player->FieldAttr = static_cast<CharacterBase::FIELD_ATTRIBUTE>(
                    static_cast<int>(player->FieldAttr) &
                    ~static_cast<int>(CharacterBase::FIELD_ATTRIBUTE::SPIDER_WEB));
        }
        if (const auto stage = StageCtrl::Instance())
            stage->RemoveOnPlayerTurnBeforeEvent({this, &ShlActEm019SpiderWebAppear::OnPlayerTurnBeforeEvent});
        ShlActBase::Final();
    }

    // Lays one egg and counts it off. The count drops even if the action has no egg entry or the
    // creation fails, so the laying always comes to an end.
    void LayEgg()
    {
        if (!ActParam->Shl.empty() && ActParam->Shl.front())
        {
            // The spider is passed as the egg's owner, not the web.
            if (const Ref<ShlBase> egg =
                    ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, ShlWeb->Position, ShlWeb->Rotation, {}, Em))
            {
                const Vec3 outward = ShlWeb->Position.Normalized();
                // BirthNum is read before it is lowered: 2 gives 60 degrees and 1 gives -60. Two
                // eggs therefore part to either side, and a lone egg takes the -60 side.
                const float turn = (static_cast<float>(BirthNum) - 1.5f) * shl_em019_spider_web::EggFan;
                // Subtracting the turned outward direction points the egg back toward the middle
                // of the arena, one unit from the web.
                egg->TargetPos = ShlWeb->Position - Quat::AngleAxis(turn, Vec3::Up) * outward;
            }
        }
        ShlWeb->InstantBusy = true;
        Timer = shl_em019_spider_web::EggPause;
        if (const VfxHandle puff = VfxSystem::Instance()->Play("efp_spiderchildrengen_00", ShlWeb->GetNode()))
            puff->SetConstraintTarget(ShlWeb->GetNode());
        --BirthNum;
        Rno = BirthNum < 1 ? RNO::WAIT : RNO::BUSY;
    }
};

/// The web burning away: in a while the spider falls, the players caught in webs of their own are freed, and the
/// spider's ring of fire is lit.
class ShlActEm019SpiderWebBurn : public ShlActBase
{
public:
    Ref<ShlEm019SpiderWeb> ShlWeb;
    int Rno = 0;
    float Timer = 0;

private:
    void Init() override
    {
        ShlActBase::Init();
        Rno = 0;
        ShlWeb = Shl().As<ShlEm019SpiderWeb>();
    }

    // Rno steps from lighting the flame (0) through the fade (1) and the wait (2) to finished (3),
    // where Move does nothing more.
    void Move() override
    {
        ShlActBase::Move();
        if (!ShlWeb)
            return;
        if (Rno == 0)
        {
            shl_em019_spider_web::PlaceOnWeb(VfxSystem::Instance()->Play("efp_spidersthread_09", ShlWeb->GetNode()),
                                             *ShlWeb);
            Timer = 0;
            Rno = 1;
        }
        else if (Rno == 1)
        {
            Timer += DeltaTime60;
            if (Timer >= shl_em019_spider_web::VfxFadeTime)
            {
                if (ShlWeb->VfxWeb)
                    std::exchange(ShlWeb->VfxWeb, nullptr)->Stop();
                Rno = 2;
            }
        }
        else if (Rno == 2)
        {
            // The timer runs on from the fade, so float0 counts from the flame's start. A float0
            // of 20 leaves about 5 frames after the web's look is gone; one below 15 fires on the
            // frame after the fade.
            Timer += DeltaTime60;
            if (Timer >= ActParam->float0)
                Burn();
        }
    }

    void Burn()
    {
        if (const Ref<Em019> spider = ShlWeb->Em)
        {
            HitInfo mine;
            mine.Unit = ShlWeb;
            HitInfo none;
            // Adding the gauge's full maximum is meant to fill it from any level; the web is named
            // as the cause.
            spider->AddKnockDownGauge(spider->KnockDownGaugeMax, mine, none);
            // A spider that is already down is not thrown into the fall again.
            if (spider->CheckKnockDown() && !spider->IsInDown)
            {
                spider->OnKnockDown();
                spider->SetIsInDown(true);
                spider->Fsm->ShiftState(spider->EmState.ToString(static_cast<int>(Em019State::dm_blow_head)), 0);
            }
        }
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (!player || !player->IsSpiderweb())
                continue;
            const auto slot = static_cast<size_t>(ShlList::ATTACH_TYPE::SPIDER_WEB);
            if (slot >= player->AttachedShlList.size())
                continue;
            // The flame sets the player's own web alight, which lets the player go.
            for (const Ref<ShlBase>& shell : std::vector<Ref<ShlBase>>(player->AttachedShlList[slot].list))
            {
                if (const Ref<ShlSpiderWeb> web = shell.As<ShlSpiderWeb>())
                    web->OnBurn();
            }
        }
        if (ShlWeb->Em)
            ShlWeb->Em->CreateFireShl();
        EndAction();
        // Keeps Burn from running twice should Move be called again before the state changes.
        Rno = 3;
    }
};

REFLECT(ShlActEm019SpiderWebIdle, ShlActBase);
REFLECT(ShlActEm019SpiderWebAppear, ShlActBase);
REFLECT(ShlActEm019SpiderWebBurn, ShlActBase);
