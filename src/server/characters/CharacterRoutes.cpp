/*
 * Serves the requests that grow a single character: evolution, spheres, limit break, luck, points
 * and secret notes. Most of them pass through OnCharacter, which turns the id in the request into
 * the player's own character before the handler sees it. A handler then checks its rules, takes
 * the price from the player and edits the character in place. The secret-note handlers keep their
 * pages in the player's SecretNotes, apart from the character, and call ApplyPageInUse after a
 * change to carry the page in use over to the character's skills and abilities.
 */
#include "core/Defines.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "server/characters/SphereBoards.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"

namespace server
{
namespace character_routes
{

constexpr int HpPerHeroPoint = 2;
constexpr int NoPage = 0;

// Runs a growth handler on the character that its request names. An edit whose rule found nothing to do names none,
// and is accepted as the nothing that it is, because the game would repeat a refused one for ever.
template <auto Handler, class Send>
auto OnCharacter(Call& call, const Send& send)
{
    // The decltype below does not run its operand, so an empty id never reaches OwnedCharacter.
    // Reply() is also valid when the handler returns void, which lets one wrapper serve both kinds
    // of handler.
    const std::string& id = send.character_player_character_id;
    using Reply = decltype(Handler(call, OwnedCharacter(call.Me(), id), send));
    return id.empty() ? Reply() : Handler(call, OwnedCharacter(call.Me(), id), send);
}

// Evolution swaps the form id and leaves level, status values and spheres untouched. The price
// depends on the form before the change, so it is looked up and paid before the id is replaced.
api::CharacterReply Evolve(Call& call, PacketObjectDataCharacter& character, const api::CharacterEvolveSend& send)
{
    const int formId = character.character.character_id;
    const auto& evolved = Found(Master().GetEvolvedCharacter(formId), "The character does not evolve.");
    Require(character.character.level >= Master().GetCharacterLevelMaxLevelFromCharacterId(formId), code::NotAllowed,
            "The character is below its top level.");
    const auto orbs = Master().GetCharacterEvolveRequiredMaterials(formId);
    // Where the form lists orbs, the request must name one of them, and just the rows of that orb
    // are paid. Where it lists none, chosen stays empty, the check passes and gold is the whole
    // price.
    const auto chosen = RowsWhere(orbs, [&](const auto& cost) { return cost.material_id == send.material_id; });
    Require(orbs.empty() || !chosen.empty(), code::NotAllowed, "That orb does not evolve the character.");

    PayGold(call.Me(), Master().GetCharacterEvolveRequiredGold(formId));
    for (const auto& cost : chosen)
        Pay(call.Me(), *cost);
    character.character.character_id = evolved.id;
    ++call.Me().Account.total_evolve_count;
    return {Describe(call.Me(), character)};
}

void OpenSpheres(Call& call, PacketObjectDataCharacter& character, const api::CharacterSphereSend& send)
{
    // Spheres are bought in the order sent, so one may rest on another from the same request. If 5
    // follows 4 and both are closed, the list 4, 5 works, while 5, 4 is refused at its first
    // entry.
    for (const int position : send.positions)
        BuySphere(call, character, position, send.is_coin);
}

// Shares its request type with OpenSpheres, but is_coin is not read: this board has no purchase
// with coins.
void OpenLimitBreakSpheres(Call& call, PacketObjectDataCharacter& character, const api::CharacterSphereSend& send)
{
    for (const int position : send.positions)
        BuyLimitBreakSphere(call, character, position);
}

api::OpenLimitbreakListReply OpenLimitBreaks(Call&)
{
    // These are identity ids and not form ids. BreakLimit checks against this same list, so what
    // the game is shown and what is accepted cannot drift apart.
    return {
        records::Map(Master().CharacterLimitBreakCharacter(), &MasterDataCharacterLimitBreakCharacterRow::identity_id)};
}

api::CharacterReply BreakLimit(Call& call, PacketObjectDataCharacter& character, const api::CharacterId&)
{
    Require(records::Contains(OpenLimitBreaks(call).identity_ids, FormOf(character).identity_id), code::NotOpen,
            "The character has no limit break.");
    Require(AreBravePointSpheresOpen(character), code::NotAllowed, "The brave board is not open.");
    // BuyLimitBreakSphere reads this flag to admit the spheres that need a broken limit, and the
    // picture book reads it for its limit-break list.
    character.is_break = true;
    return {Describe(call.Me(), character)};
}

// A raise counts one point at least, as the menus that send it do, and stays within the limit.
void RequireRoom(int held, int added, int limit)
{
    Require(added >= 1, code::BadRequest, "A raise counts one point at least.");
    // Subtracting from the limit, instead of adding to what is held, keeps a huge request from
    // overflowing. With a limit of 10 and 7 held, 3 passes and 4 is refused.
    Require(added <= limit - held, code::NotAllowed, "That is beyond the limit.");
}

void AddLuck(Call& call, PacketObjectDataCharacter& character, const api::CharacterLuckSend& send)
{
    int& luck = character.character.add_luck;
    RequireRoom(luck, send.count, DEFINES::CHARACTER_MAX_LUCK);
    // A step is priced by the luck it leads to, hence the increment before the lookup: going from
    // 3 to 5 pays the rows of 4 and 5. Since luck is a reference, the loop itself raises the
    // character's value.
    for (int step = 0; step < send.count; ++step)
        Pay(call.Me(), Found(Master().GetCharacterLuckRequiredMaterials(++luck), "Luck cannot be raised so far."));
}

api::HeroPointReply AddHeroPoints(Call& call, PacketObjectDataCharacter& character,
                                  const api::CharacterHeroPointSend& send)
{
    PacketObjectDataCharacterBody& body = character.character;
    RequireRoom(body.add_hero_point, send.amount, DEFINES::CHARACTER_MAX_HEROPOINT);
    // The price is for one point and is multiplied by the amount, so it must follow RequireRoom,
    // which rules out zero and negative amounts.
    Pay(call.Me(), {static_cast<int>(MATERIAL_TYPE::ITEM), DEFINES::HERO_MEDAL_ID, DEFINES::REQUIRED_HERO_MEDAL},
        send.amount);

    body.add_hero_point += send.amount;
    // Points act on the status at once: 5 points give 10 HP and 5 of each other status. BuySphere
    // later compares the point count with its maximum.
    RaiseStatus(body.hp, HpPerHeroPoint * send.amount);
    RaiseStatus(body.atk, send.amount);
    RaiseStatus(body.defence, send.amount);
    RaiseStatus(body.magic, send.amount);
    return {body.add_hero_point};
}

api::HeroPointReply AddDuplicatePoints(Call& call, PacketObjectDataCharacter& character,
                                       const api::DuplicatePointSend& send)
{
    PacketObjectDataCharacterBody& body = character.character;
    // The limit applies to the total ever added and not to what is left, so spending points on the
    // brave board makes no room for more. It also depends on the present form.
    RequireRoom(body.duplicate_point.total, send.amount, Master().CalculateDuplicatePointMax(body.character_id));
    Pay(call.Me(),
        Found(Master().CharacterDuplicatePointRequiredMaterialData().GetData(
                  send.master_character_duplicate_point_material_id, true),
              "There is no such price."),
        send.amount);
    // Both counters rise together, but BuyLimitBreakSphere takes its price from current alone.
    // After adding 10 and spending 4, current is 6 and total is still 10.
    body.duplicate_point.current += send.amount;
    body.duplicate_point.total += send.amount;
    return {body.add_hero_point};
}

api::CharacterListReply List(Call& call, const api::CharacterListSend& send)
{
    api::CharacterListReply reply;
    for (const PacketObjectDataCharacter& character : call.Me().Characters)
    {
        // The loop runs over the player's characters, so the reply keeps their order, and an id
        // that the player does not own is left out without a refusal.
        if (records::Contains(send.player_character_ids, character.id))
            reply.characters.push_back(Describe(call.Me(), character));
    }
    return reply;
}

// Returns a reference into the player's own state, so edits through it are kept. Ownership is
// checked before the lookup, so a refused id reaches no pages.
std::vector<PacketObjectDataSecretNote>& PagesOf(Call& call, const std::string& characterId)
{
    return call.Me().SecretNotes[OwnedCharacter(call.Me(), characterId).id];
}

api::SecretNoteListReply SecretNotes(Call& call, const api::CharacterId& send)
{
    return {PagesOf(call, send.character_player_character_id)};
}

const MasterDataCharacterSecretNoteLotRow& EntryOf(const PacketObjectDataCharacter& character, int position, int level)
{
    // An entry belongs to one position at one level and supplies both the price of opening it and
    // the skill or ability that it gives.
    const auto entries = Master().GetCharacterSecretNoteLots(character.character.character_id);
    return Found(
        FirstRow(entries, [&](const auto& entry) { return entry.position == position && entry.level == level; }),
        "The note has no such page.");
}

// Gives the character the skill or the ability of the page in use, and takes those of other pages away.
void ApplyPageInUse(PacketObjectDataCharacter& character, const std::vector<PacketObjectDataSecretNote>& pages)
{
    // Clearing both note positions first makes this function repeatable: calling it again leaves
    // one skill or ability, not two. Skills and abilities at other positions are not touched.
    std::erase_if(character.skill,
                  [](const auto& skill) { return skill.position == DEFINES::SECRET_NOTE_SKILL_POSITION; });
    std::erase_if(character.ability,
                  [](const auto& ability) { return ability.position == DEFINES::SECRET_NOTE_ABILITY_POSITION; });
    const auto* page = records::Locate(pages, &PacketObjectDataSecretNote::is_equipment, true);
    if (!page)
        return;

    const auto& entry = EntryOf(character, page->position, page->level);
    // A page gives one or the other; if its entry had both, the skill would win.
    if (entry.HasMagic())
        character.skill.push_back({character.id, entry.active_skill_id, DEFINES::SECRET_NOTE_SKILL_POSITION});
    else if (entry.HasAbility())
        character.ability.push_back({character.id, entry.ability_id, DEFINES::SECRET_NOTE_ABILITY_POSITION});
}

void OpenSecretNote(Call& call, const api::SecretNoteOpenSend& send)
{
    PacketObjectDataCharacter& character = OwnedCharacter(call.Me(), send.character_player_character_id);
    auto& pages = PagesOf(call, character.id);
    // A page is created on first opening, so there is at most one per position. The pointer is
    // taken after the list has grown and stays good because nothing is added later.
    auto* page = records::Locate(pages, &PacketObjectDataSecretNote::position, send.position);
    if (!page)
        page = &pages.emplace_back(PacketObjectDataSecretNote{.position = send.position});
    Require(send.level == page->level + 1, code::NotAllowed, "A page's levels open one by one.");

    for (const auto& cost :
         Master().GetCharacterSecretNoteMaterialList(EntryOf(character, send.position, send.level).id))
        Pay(call.Me(), *cost);
    page->level = send.level;
    // Needed even though no page was switched: if the opened page is the one in use, the entry of
    // its new level must replace that of the old one.
    ApplyPageInUse(character, pages);
}

// Position 0 puts no page in use.
void UseSecretNote(Call& call, const api::SecretNoteChangeSend& send)
{
    auto& pages = PagesOf(call, send.character_player_character_id);
    Require(send.position == NoPage || records::Locate(pages, &PacketObjectDataSecretNote::position, send.position),
            code::NotFound, "That page is not open.");
    // Every flag is rewritten, which leaves at most one page in use. Opened positions are
    // distinct, and NoPage skips the check above, so it simply matches none of them.
    for (auto& page : pages)
        page.is_equipment = page.position == send.position;
    ApplyPageInUse(OwnedCharacter(call.Me(), send.character_player_character_id), pages);
}

} // namespace character_routes

void AddCharacterRoutes(Router& router)
{
    using namespace character_routes;
    // Handlers wrapped in OnCharacter get a character already looked up; the unwrapped ones take
    // the request as it is and find their characters themselves.
    router.AddRepeatable("/api/character/evolve", OnCharacter<Evolve, api::CharacterEvolveSend>);
    router.Add("/api/character/sphere", OnCharacter<OpenSpheres, api::CharacterSphereSend>);
    router.Add("/api/character/limitbreak_sphere", OnCharacter<OpenLimitBreakSpheres, api::CharacterSphereSend>);
    router.Add("/api/character/break_limit", OnCharacter<BreakLimit, api::CharacterId>);
    router.Add("/api/character/luck", OnCharacter<AddLuck, api::CharacterLuckSend>);
    router.Add("/api/character/increment_hero_point", OnCharacter<AddHeroPoints, api::CharacterHeroPointSend>);
    router.Add("/api/character/increment_duplicate_point", OnCharacter<AddDuplicatePoints, api::DuplicatePointSend>);
    router.Add("/api/character/open_limitbreak_list", OpenLimitBreaks);
    router.Add("/api/character/list", List);
    router.Add("/api/character/secret_note_list", SecretNotes);
    router.AddRepeatable("/api/character/secret_note_open", OpenSecretNote);
    router.Add("/api/character/secret_note_change_equipment", UseSecretNote);
}

} // namespace server
