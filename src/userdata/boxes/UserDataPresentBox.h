/*
 * Declares a present and the box that lists them; removing a present changes only this local list.
 */
#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "masterdata/enums/MaterialType.h"

namespace api
{
struct PresentListReply;
} // namespace api

class UserDataPresent
{
public:
    std::string id;
    std::string message;
    int count = 0;
    int material_id = 0;
    int material_type = 0;
    engine::DateTime created_at;
    engine::DateTime closed_at;

    // The cast checks no range, so a number without an enumerator passes through unchanged.
    MATERIAL_TYPE MaterialType() const { return static_cast<MATERIAL_TYPE>(material_type); }
};

// What the server has granted and the player has not yet taken, newest first.
class UserDataPresentBox
{
public:
    std::vector<Shared<UserDataPresent>> Presents;

    void UpdateData(const api::PresentListReply& reply);
    int GetPresentCount() const { return static_cast<int>(Presents.size()); }
    // Counts from 0. An index holds only until the next update or removal shifts the list; the id
    // stays valid as a key.
    Shared<UserDataPresent> GetPresent(int index) const;
    Shared<UserDataPresent> GetPresent(const std::string& id) const;
    void RemovePresent(const std::string& id);
};
