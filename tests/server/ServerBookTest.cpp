/*
 * Checks which entries the book lists for each kind as the player's state changes. Debug requests
 * evolve a character and clear a quest, and the book is read again after each to see what was
 * added.
 */
#include "net/api/records/CollectionRecords.h"
#include "net/api/records/CommonRecords.h"
#include "net/api/records/EditRecords.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

#include <set>

namespace server_book_test
{
constexpr int Equipment = 2, Character = 3, Monster = 5;
// A form's book number is its id; an evolved form's is the id of the evolved form.
constexpr int Evolved = 100;
constexpr int FirstQuest = 1;

class ServerBook : public ServerProcess
{
protected:
    // Returns the ids as a set, so two readings compare equal whatever order the server lists them
    // in.
    std::set<int> Books(int kind)
    {
        std::set<int> books;
        for (const auto& book : Ask<api::BookListReply>("/api/book/list", api::BookListSend{kind}).book_list)
            books.insert(book.book_id);
        return books;
    }
};

TEST_F(ServerBook, TheBookListsWhatThePlayerOwnsHasOwnedAndHasMet)
{
    const auto home = Home();
    // At the start the book of characters holds just the ones owned, each character once however
    // many copies there are.
    std::set<int> party;
    for (const auto& owned : home.characters)
        party.insert(owned.character.character_id);
    EXPECT_EQ(Books(Character), party);
    EXPECT_FALSE(Books(Equipment).empty()) << "the party's weapons are known";
    EXPECT_TRUE(Books(Monster).empty()) << "no quest cleared, no monster met";

    // An evolved character was owned in its first form too.
    const auto& hero = home.characters.front();
    Ask("/api/debug/evolve", api::CharacterId{hero.id});
    const auto characters = Books(Character);
    EXPECT_TRUE(characters.contains(hero.character.character_id));
    // The hero was read before evolving, so its id is still the first form's: a character 7 would
    // now be listed as 7 and 107.
    EXPECT_TRUE(characters.contains(hero.character.character_id + Evolved));

    Ask("/api/debug/clear_quest", api::QuestId{FirstQuest});
    const auto met = Books(Monster);
    EXPECT_FALSE(met.empty()) << "the first quest's enemies are met";
    Ask("/api/debug/clear_quest", api::QuestId{FirstQuest});
    EXPECT_EQ(Books(Monster), met) << "a second clear meets nobody new";

    EXPECT_TRUE(Ask<api::BookListReply>("/api/book/limitbreak_character_list").book_list.empty())
        << "no limit broken yet";
    EXPECT_EQ(Post("/api/book/list", api::BookListSend{4}).Code(), server::code::BadRequest) << "gold has no book";
}

} // namespace server_book_test
