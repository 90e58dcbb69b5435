#pragma once

#include "battle/object/framework/OmBase.h"
#include "battle/stage/drop/FruitSetup.h"

/// A fruit of any kind: it waits for a character to come near, and rots when none does.
class Om0400 : public OmBase
{
public:
    enum class DropType
    {
        Drop,   ///< Flies to its landing point.
        Put,    ///< Appears where it is.
        Change, ///< Replaces a larger fruit that has rotted.
    };

    uint8_t Fruitid = 0; ///< The same on every device.
    FruitType::FRUIT Fruittype = FruitType::FRUIT::NONE;
    Vec3 ToPosition{};
    DropType Droptype = DropType::Drop;
    Ref<UnitBase> FruitTarget; ///< The only character that may take it, if there is such a one.
    bool IsAssimilateEnabled = false;
    bool IsNonRot = false;

    void Init() override;
    void Final() override;

    FruitSetup::FruitInfo GetFruitInfo() const;
    std::string GetSeName() const;
    /// Whether this character is near enough, and allowed, to take the fruit.
    bool Attracts(Ref<UnitBase> character) const;
    /// Tells the guests of a shared battle that the fruit has been taken.
    void SendAssimilate() const;
    /// Replaces the effect that accompanies the fruit.
    void callVfx(const std::string& name);
    void killVfx();

private:
    void OnTurnEnter();
    void Rot();
    void RecvUnitTurnSyncFruit();
    VfxHandle PlayOnBody(const std::string& name);

    int DecCount = 0; ///< Players' turns until it rots.
    VfxHandle efc;
};
