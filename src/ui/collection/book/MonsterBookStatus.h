#pragma once

#include "ui/collection/book/BookIconStatus.h"

/// A row of the picture book's monster list: an enemy family's face and number, or a silhouette.
class MonsterBookStatus : public BookIconStatus
{
protected:
    void ShowFace(int book_id) override;
    void ShowUnknownFace() override;
};
