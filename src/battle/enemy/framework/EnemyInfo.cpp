#include "core/Core.h"
#include "engine/ui/Widgets.h"

/// An enemy's name card, as an asset.
class EnemyInfo : public engine::Asset
{
public:
    std::string EnemyName;
    int Level = 0;
    int Exp = 0;
};

/// Remembers which enemy's icon an image stands for.
class EnemyIcon : public engine::Component
{
public:
    /// Not called yet: a list that shows an enemy's icon would call this.
    void SetIcon(int id)
    {
        _IconUpdating = true;
        _IconId = id;
    }

    Ref<engine::Image> Icon;

private:
    bool _IconUpdating = false;
    int _IconId = 0;
};

REFLECT(EnemyInfo, engine::Asset, FIELDS(EnemyName, Level, Exp));
REFLECT(EnemyIcon, engine::Component, FIELDS(Icon));
