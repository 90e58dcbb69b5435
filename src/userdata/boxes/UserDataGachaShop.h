/*
 * Holds the gachas, shop articles and item exchanges on offer, each with its closing time and
 * remaining count. The box classes own the lists and replace them on UpdateData.
 */
#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"

namespace api
{
struct ChangeItemListReply;
struct GachaShopListReply;
} // namespace api

class UserDataGacha
{
public:
    int id = 0;
    bool can_exec = false;
    int remain_count = 0;
    engine::DateTime closed_at;
    int step = 0;

    // A remaining count of 0 means no limit while can_exec is true; with can_exec false it does
    // not.
    bool IsNoLimit() const { return can_exec && remain_count == 0; }
};

class UserDataShopArticle
{
public:
    int id = 0;
    bool can_exec = false;
    int remain_count = 0;
    engine::DateTime closed_at;

    bool IsNoLimit() const { return can_exec && remain_count == 0; }
};

// The gachas and shop articles that the server offers the player.
class UserDataGachaShop
{
public:
    std::vector<Shared<UserDataGacha>> gachas;
    std::vector<Shared<UserDataShopArticle>> shop_articles;

    void UpdateData(const api::GachaShopListReply& reply);
};

class UserDataChangeItem
{
public:
    int change_item_id = 0;
    engine::DateTime closed_at;
    int remain_count = 0;
    bool can_exec = false;
    bool is_indefinite_period = false;
    bool is_number_of_times_no_limit = false;

    // The no-limit flag is tested first because such an exchange may have a remain_count of 0.
    // Without the flag, 1 passes and 0 fails.
    bool HasRemainCount() const { return is_number_of_times_no_limit || remain_count > 0; }
};

// The item exchanges that the server offers the player.
class UserDataChangeItemBox
{
public:
    std::vector<Shared<UserDataChangeItem>> ChangeItems;

    void UpdateData(const api::ChangeItemListReply& reply);
    std::vector<Shared<UserDataChangeItem>> FindChangeItemsValidRemainCount() const;
    Shared<UserDataChangeItem> GetChangeItemById(int changeItemId) const;
};
