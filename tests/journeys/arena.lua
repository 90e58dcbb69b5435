-- The arena: from home to its menu, tactics that the battle follows, a battle against a listed party that the computer
-- plays, the points, rank and ranking it brings, a rank reward, and the day's one stamina recovery.
local home = require('home')
local player = require('player')
local story = require('story')

local PARTY_LEVEL = 20

local function train_party()
    for id in post('/api/party/list', '{}'):gmatch('"character_player_character_id":"([^"]+)"') do
        post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":%d}'):format(id, PARTY_LEVEL))
    end
end

local function arena_world() return post('/api/vsplayer/world_list', '{}') end
local function number_in(text, key) return tonumber(text:match('"' .. key .. '":(%-?%d+)')) end

local function open_arena()
    player.press('クエスト')
    player.press('Arena')
    player.wait_until('the arena banner', function() return player.find_button('Banner') end)
    player.wait(1)
    player.photo('arena_list')
    assert(player.sees('アリーナ') and not player.sees('イベント'), 'the list of tournaments is headed as the events')
    -- The banner's number after its stamina icons is the stamina beyond them: it carries a plus, as on the arena's page,
    -- so that five icons and a 0 do not read as no stamina.
    local sign, beyond = boxes('StaminaPlusSign')[1], boxes('StaminaPlusText')[1]
    local plus = false
    for _, text in ipairs(texts()) do plus = plus or text == '+' end
    assert(plus and sign and beyond and sign.right <= beyond.left + 1
        and sign.bottom > beyond.top and sign.top < beyond.bottom,
        'the stamina beyond the banner\'s icons has no plus before it\n' .. player.describe_screen())
    player.press('Banner')
    player.wait_text('対戦相手')
    player.wait(1)
end

home.reach()
train_party()
open_arena()
assert(playing('bgm_00022') and not playing('bgm_00004'), 'the home music plays on under the arena')
player.photo('arena_first_visit')
player.press('とじる')
player.wait(1)
player.photo('arena_top')
assert(player.sees('おまかせ'), 'the party cards do not name their tactics')
local function overlaps(a, b) return a.left < b.right and b.left < a.right and a.top < b.bottom and b.top < a.bottom end
assert(#boxes('Tactics') == 4, 'the party cards have no tactics buttons')
for _, tactics in ipairs(boxes('Tactics')) do
    for _, part in ipairs({ 'Name', 'LevelCurrent' }) do
        for _, box in ipairs(boxes(part)) do assert(not overlaps(tactics, box), 'a tactics button covers a ' .. part) end
    end
end

-- Custom tactics for the first member: the nearest foe, with the first skill.
player.press('Tactics')
player.wait_text('作戦設定')
player.wait(1)
-- Under おまかせ the dim takes each heading whole or not at all, and its note stands on a plate over the buttons.
local function inside(a, b) return a.left >= b.left and a.right <= b.right and a.top >= b.top and a.bottom <= b.bottom end
local dim = assert(boxes('GrayOut')[1], 'おまかせ dims nothing')
for _, name in ipairs({ 'TargetLabel', 'SkillLabel' }) do
    local heading = assert(boxes(name)[1], 'no heading ' .. name)
    assert(inside(heading, dim) or not overlaps(heading, dim), 'the dim cuts through the heading ' .. name)
end
assert(#boxes('OmakaseNote') == 1, 'the おまかせ note has no plate')
player.photo('arena_tactics_omakase')
player.press('TacticsMode')
player.press('Command3')
player.wait(1)
player.photo('arena_tactics')
player.press('SettingFinish')
player.wait_text('カスタム')
player.wait(1)
assert(post('/api/character/tactics_list', '{}'):find('"selected_command":3'), 'the tactics were not saved')
player.photo('arena_tactics_saved')

-- The party editor opens over the arena, and the party choice is built again when it closes.
player.press('PartyEdit')
player.press('とじる')
player.wait(1)
player.photo('arena_party_edit')
player.press('もどる')
player.wait_until('the arena again', function() return player.find_button('ChallengeButton') end)
player.wait(1)
assert(player.sees('カスタム'), 'the rebuilt party choice lost the tactics')

-- The rankings before any battle: the stand-ins lead, and the player has no place yet.
player.press('Ranking')
player.wait_text('あなた')
player.wait(1)
player.photo('arena_ranking_before')
player.press('Back')
player.wait(1)

-- Taps the result as fast as a hurried player does, for a moment.
local function hurry()
    local deadline = now() + 0.5
    while now() < deadline do
        local button = player.find_button('ResultTap')
        if button then tap(button.x, button.y) end
        frames(3)
    end
end

local function verdict() return player.sees('WIN!') or player.sees('DRAW') or player.sees('LOSE') end

-- Battles against the last listed party, which the computer plays with that player's tactics, until one brings
-- points: a lost battle reports nothing. A hurried player taps through the result, but each panel that the taps show
-- whole stays to be read: who won, and the best scores that the battle changed.
local function fight(photos, hurried)
    player.wait_button('ChallengeButton')
    local opponents = buttons()
    local challenge
    for _, button in ipairs(opponents) do
        if button.name == 'ChallengeButton' and (not challenge or button.y > challenge.y) then challenge = button end
    end
    tap(challenge.x, challenge.y)
    player.wait_text('のパーティ')
    player.wait(1)
    if photos then player.photo('arena_confirm') end
    player.press('Departure')
    player.wait_scene('battle')
    -- Both parties are the computer's in the arena.
    player.wait(8)
    if photos then player.photo('arena_battle') end
    -- The automatic button has nothing to switch in the arena, where the computer plays both parties.
    player.wait_until('the result', function()
        assert(not player.find_button('Assist'), 'the automatic button is lit in the arena')
        return player.sees('対戦結果') or scene() ~= 'battle'
    end, 600)
    if hurried then
        player.wait_button('ResultTap')
        hurry()
        assert(verdict(), 'quick taps took the arena\'s verdict away unread\n' .. player.describe_screen())
    end
    player.wait(5)
    if photos then player.photo('arena_result') end
    local seen_scores = false
    story.home_from_battle(function()
        if not seen_scores and player.sees('ベストスコア') then
            seen_scores = true
            if hurried then
                hurry()
                assert(player.sees('ベストスコア'), 'quick taps took the best scores away unread')
            end
            player.wait(2)
            if photos then player.photo('arena_result_points') end
        end
    end)
    player.wait_text('対戦相手', 120)
    player.wait(2)
end

local before = number_in(arena_world(), 'total_point')
local fights = 0
repeat
    fight(true, true)
    fights = fights + 1
until number_in(arena_world(), 'total_point') > before or fights == 4
player.photo('arena_after_battle')
assert(number_in(arena_world(), 'total_point') > before, 'no battle brought points')
assert(player.sees('カスタム'), 'the saved tactics were lost')

-- A start that the server refuses is told once and not sent again: here the stamina was spent behind the menu's back.
for _ = 1, number_in(arena_world(), 'now_stamina') do post('/api/vsplayer/list', '{"world_id":1,"is_update":true}') end
player.press('ChallengeButton')
player.press('Departure')
player.wait_text('クエストに出発できませんでした')
player.wait(0.5)
player.photo('arena_start_refused')
player.press('OK')
player.wait(3)
assert(not player.sees('クエストに出発できませんでした'), 'the refused start was sent again')
assert(scene() == 'home' and player.find_button('Departure'), 'the confirmation did not stay')
player.press('ConfirmBack')
player.press('Back')
player.press('Banner')
player.wait_text('対戦相手')
player.wait(1)

-- The rank rewards: the first rank's are earned by the season's first points.
player.press('Reward')
player.wait_text('ランク報酬')
player.wait(1)
player.photo('arena_rewards')
player.press('ReceiveAll')
player.wait_text('を受け取りました。')
player.wait(1)
player.photo('arena_rewards_received')
player.press('OK')
player.wait_until('the rewards to be taken', function() return not player.find_button('ReceiveAll') end)
player.press('SeasonTabs')
player.wait(1)
player.photo('arena_rewards_last_season')
player.press('Back')
player.wait_until('the badge to go', function() return not player.find_button('報酬 !') end)

-- The ranking now holds the player, with the battle's points among the best scores.
player.press('Ranking')
player.wait_text('あなた')
player.wait(1)
player.photo('arena_ranking')
assert(player.find_button('SelfDetail'), 'the player has no place in the ranking')
player.press('SelfDetail')
player.wait_text('上位5戦の合計')
player.wait(1)
player.photo('arena_best_scores')
player.press('DetailClose')
player.wait(1)
player.press('Back')
player.wait(1)

-- The day's stamina: new lists spend it, sapphires buy it back once, and a second time is refused.
local function refresh_list()
    player.press('ReloadOpponents')
    player.wait_text('マッチングリストを更新します。')
    player.press('はい')
    player.wait_until('the new list', function() return not player.sees('リスト更新') or player.find_button('ChallengeButton') end)
    player.wait(1)
end
local function spend_stamina()
    for _ = 1, number_in(arena_world(), 'now_stamina') do refresh_list() end
end
spend_stamina()
player.press('ReloadOpponents')
player.wait_text('スタミナを5回復しますか？')
player.photo('arena_recovery_offer')
player.press('はい')
player.wait_text('個消費します')
player.press('はい')
player.wait_text('回復しました。')
player.wait(1)
player.photo('arena_recovered')
assert(player.sees('0→5'), 'the recovery does not tell the stamina before and after')
player.press('OK')
-- With the day's recovery used, the last point is kept for a battle, and after it nothing more can be bought.
for _ = 2, number_in(arena_world(), 'now_stamina') do refresh_list() end
player.press('ReloadOpponents')
player.wait_text('残りのスタミナが1のため')
player.wait(1)
player.photo('arena_last_point')
player.press('はい')
fight(false)
player.press('ChallengeButton')
player.press('Departure')
player.wait_text('今日はすでに一回、スタミナを回復しました。')
player.wait(1)
player.photo('arena_recovery_refused')
player.press('はい')
player.press('ConfirmBack')
player.wait(1)
player.press('Back')
player.wait_button('Banner')

-- Every run starts on the same noon, early in a season: six days on is its last day, which only tallies it, and a day
-- later the next season shows this one's ranking on its second tab. A day away asks the player to sign in again.
local DAY = 24 * 3600
pass_time(6 * DAY)
restart()
home.reach()
open_arena()
player.wait_text('シーズン集計中')
player.photo('arena_season_tally')
assert(not player.find_button('ChallengeButton'), 'the tallied season still offers battles')
pass_time(DAY)
restart()
home.reach()
open_arena()
player.press('Ranking')
player.wait_text('あなた')
assert(player.find_button('YouPointDetailButton') == nil and not player.find_button('SelfDetail'), 'a fresh season places the player')
player.press('SeasonTabs')
player.wait_button('SelfDetail')
player.wait(1)
player.photo('arena_last_season_ranking')
player.expect_no_warnings('/api/vsplayer/start')
