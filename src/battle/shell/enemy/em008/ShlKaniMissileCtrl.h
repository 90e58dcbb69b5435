#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class ShlSetup;

/// The crab's barrage: an unseen shell that lays signs over the arena, each marked by how many player turns are left
/// before it is hit, counts them down at the end of every player turn and drops a missile from high above each sign
/// whose count runs out. Its layout draws only on the crab's random rate, so every device lays it out alike.
class ShlKaniMissileCtrl : public ShlBase
{
public:
    static constexpr float DropHeight = 40;
    static constexpr float SignScaleDefault = 1.2f;

    /// One sign on the arena.
    class MissileSign
    {
    public:
        int Turn = 0;
        Vec3 Position{};
        VfxHandle Vfx;
        int Delay = 0;
        bool PlayVfxReq = true;
        float SignScale = SignScaleDefault;
        float VfxScale = 1;

        inline static Shared<::ShlSetup> ShlSetup;
        inline static Ref<UnitBase> ParentUnit;
        inline static float SIZE = 1;

        void Move();
        void PlayVfx();
        void DropMissile(bool collisionOff);
    };

    inline static float SIZE = 1;

    std::vector<MissileSign> Sign;
    int MissileNum = 21;
    int MaxTurn = 3;
    float MinLength = 1.8f;
    float RandomRate = 0;
    float StageSize = 6.5f;
    bool IsAnger = false;

    void Init() override;
    void Move() override;
    void Final() override;

    /// Lays out another batch, for a crab that already has a controller.
    void AddSign(int num, int turn, bool anger);
    void CreateMissileRandom();
    void CreateSign(Vec3 position, int index);
    Vec3 ToInsideStage(Vec3 point) const;
    bool PositionOK(Vec3 point, int index) const;
    bool Calc(Vec3 a, Vec3 b) const;
    void DecTurn();
    static void SetShlSetup(Shared<::ShlSetup> setup) { MissileSign::ShlSetup = std::move(setup); }

private:
    Vec3 CentrePoint() const;
};
