#pragma once

#include "ui/home/view/model/HomeAnchor.h"

/// An anchor for a model that is all in one template.
class HomeModelAnchor : public HomeAnchor
{
protected:
    explicit HomeModelAnchor(const char* folder) : _Folder(folder) {}

    /// The empty id takes the model away in the next frame.
    void Request(const std::string& modelId, int positionId);
    /// Takes the model away at once.
    void Clear();
    virtual Ref<engine::Node> ModelRoot() const = 0;
    void OnFrame() override;

    Ref<engine::Node> _Model;

private:
    const char* _Folder;
    int _PositionId = 0;
    bool _IsUpdating = false;
};

/// Shows an enemy.
class HomeEnemyAnchor : public HomeModelAnchor
{
public:
    Ref<engine::Node> EnemyRoot;

    HomeEnemyAnchor() : HomeModelAnchor("em") {}

    void SetEnemy(const std::string& modelId, int positionId) { Request(modelId, positionId); }
    void SetEnemy(const std::string& modelId, int positionId, float modelScale, int scale3d);
    void ClearEnemy() { Clear(); }
    void CallAction();

private:
    Ref<engine::Node> ModelRoot() const override { return EnemyRoot; }
};

/// Shows a piece of equipment.
class HomeEquipmentAnchor : public HomeModelAnchor
{
public:
    Ref<engine::Node> EquipmentRoot;

    HomeEquipmentAnchor() : HomeModelAnchor("wp") {}

    void SetEquipment(const std::string& modelId, int positionId) { Request(modelId, positionId); }
    void SetEquipment(const std::string& modelId, int positionId, float modelScale, int scale3d);

private:
    Ref<engine::Node> ModelRoot() const override { return EquipmentRoot; }
};

/// Shows a shopkeeper or a decoration.
class HomeOtherAnchor : public HomeModelAnchor
{
public:
    Ref<engine::Node> OtherRoot;

    HomeOtherAnchor() : HomeModelAnchor("other") {}

    void SetOther(const std::string& modelId, int positionId) { Request(modelId, positionId); }
    void CallAction();
    void CallSubAction();

private:
    Ref<engine::Node> ModelRoot() const override { return OtherRoot; }
};
