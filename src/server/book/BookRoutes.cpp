/*
 * Answers the picture-book requests by working out book ids from the player's state at the moment
 * of the call; nothing is stored here. List picks a collector by the requested kind, the collector
 * gathers ids into a set, and ReplyOf turns that set into the reply. LimitBreakList is a route of
 * its own that shares ReplyOf.
 */
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/records/CollectionRecords.h"
#include "server/core/Router.h"
#include "server/players/Roster.h"

#include <set>

// The picture book: which entries the player has owned or met, by what the server keeps of them.
namespace server
{
namespace book_routes
{

// Every form that the player owns, and the earlier forms that it was evolved from.
std::set<int> OwnedCharacterBooks(const Player& player)
{
    std::set<int> books;
    for (const auto& owned : player.Characters)
    {
        std::set<int> forms = {FormOf(owned).id};
        // Links run from a form to the one that it evolves into, so the walk back repeats until a
        // pass adds nothing. If 1 evolves into 2 and 2 into 3, owning 3 leads to 2 and then to 1;
        // a single pass would miss 1 when its row comes before that of 2.
        for (size_t known = 0; known != forms.size();)
        {
            known = forms.size();
            for (const auto& form : Master().Character())
                if (forms.contains(form->evolve_character_id))
                    forms.insert(form->id);
        }
        for (const int form : forms)
            books.insert(Master().CharacterData().GetData(form)->book_id);
    }
    return books;
}

std::set<int> KnownEquipmentBooks(const Player& player)
{
    std::set<int> books;
    // An id that finds no equipment row is passed over and the rest still count.
    for (const int id : player.KnownEquipmentIds)
        if (const auto equipment = Master().EquipmentData().GetData(id, true))
            books.insert(equipment->book_id);
    return books;
}

// The enemies of every quest that the player has cleared.
std::set<int> MetMonsterBooks(Call& call)
{
    const Player& player = call.Me();
    const std::pair<QuestKind, const std::map<int, int>*> clears[] = {
        {QuestKind::Story, &player.StoryClears},     {QuestKind::Event, &player.EventClears},
        {QuestKind::Dungeon, &player.DungeonClears}, {QuestKind::Raid, &player.RaidClears},
        {QuestKind::Ranking, &player.RankingClears},
    };
    std::set<int> books;
    for (const auto& [kind, cleared] : clears)
    {
        for (const auto& [questId, count] : *cleared)
        {
            // A clear counts when its quest is found and its count is not zero, so a stored zero
            // shows no enemies.
            const QuestRow* quest = call.Tables.FindQuest(kind, questId);
            if (!quest || count == 0)
                continue;
            for (const StageRow& stage : quest->stages)
                for (const Placement& enemy : stage.enemies)
                    if (const auto row = Master().EnemyData().GetData(enemy.id, true))
                        books.insert(row->book_id());
        }
    }
    return books;
}

api::BookListReply ReplyOf(const std::set<int>& books)
{
    api::BookListReply reply;
    // A set runs in ascending order without repeats, so the reply is sorted and names a book once,
    // however many characters or quests led to it.
    for (const int book : books)
        reply.book_list.push_back({book});
    return reply;
}

api::BookListReply List(Call& call, const api::BookListSend& send)
{
    switch (static_cast<MATERIAL_TYPE>(send.material_type))
    {
    case MATERIAL_TYPE::CHARACTER: return ReplyOf(OwnedCharacterBooks(call.Me()));
    case MATERIAL_TYPE::EQUIPMENT: return ReplyOf(KnownEquipmentBooks(call.Me()));
    case MATERIAL_TYPE::MONSTER: return ReplyOf(MetMonsterBooks(call));
    default: Require(false, code::BadRequest, "The book has no such kind."); return {};
    }
}

// A brave-awakening entry is obtained once a character of its identity has broken its limit.
api::BookListReply LimitBreakList(Call& call)
{
    std::set<int> books;
    for (const auto& owned : call.Me().Characters)
    {
        if (!owned.is_break)
            continue;
        // Entries are matched by identity and not by form, so a broken limit counts whichever form
        // the character is in.
        for (const auto& entry : Master().CharacterLimitBreakCharacter())
            if (entry->identity_id == FormOf(owned).identity_id)
                books.insert(entry->book_id);
    }
    return ReplyOf(books);
}

} // namespace book_routes

void AddBookRoutes(Router& router)
{
    router.Add("/api/book/list", book_routes::List);
    router.Add("/api/book/limitbreak_character_list", book_routes::LimitBreakList);
}

} // namespace server
