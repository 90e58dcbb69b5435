#pragma once

#include "ui/collection/book/BookIconStatus.h"

/// A row of the picture book's equipment list, and the accessory page's picture: an icon and its number.
class EquipmentBookStatus : public BookIconStatus
{
protected:
    void ShowFace(int book_id) override;
    void ShowUnknownFace() override;
};
