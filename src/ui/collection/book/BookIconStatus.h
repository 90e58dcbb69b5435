#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// A row of one of the picture book's icon lists: an entry's picture and number, a mark while it is new, or a
/// silhouette that cannot be tapped while the player has not met it. Each list says which pictures it shows.
class BookIconStatus : public engine::Component
{
public:
    Ref<engine::Image> Face;
    Ref<engine::Image> NewTag;
    Ref<engine::Text> BookID;
    Ref<engine::Button> button;
    int BookId = 0;

    void Set(int book_id);
    void SetUnGet(int book_id);
    /// Not called yet: a picture book that marks new entries would call this.
    void SetNew(bool isnew);

protected:
    void OnCreated() override { _Initialize(); }
    virtual void ShowFace(int book_id) = 0;
    virtual void ShowUnknownFace() = 0;

private:
    void _Initialize();

    bool _IsInitialized = false;
};
