#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// A row of the picture book's monster list: an enemy family's face and number, or a silhouette.
class MonsterBookStatus : public engine::Component
{
public:
    Ref<engine::Image> Face;
    Ref<engine::Image> NewTag;
    Ref<engine::Text> BookID;
    Ref<engine::Button> button;
    int BookId = 0;

    void Set(int book_id);
    void SetUnGet(int book_id);
    void SetNew(bool isnew);

protected:
    void OnCreated() override { _Initialize(); }

private:
    void _Initialize();

    bool _IsInitialized = false;
};
