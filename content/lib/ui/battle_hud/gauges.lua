-- The boss's gauge, the combo and damage counters, and the counters of special quests.
local ui = require('ui.kit')
local theme, pic, animator = ui.theme, ui.picture, ui.motion.animator
local gauges = {}

local function bar(field, width, height, color)
    return ui.image { bind = field, sprite = 'gauge_fill', color = color, anchor = 'left', at = { 5, 0 }, size = { width, height } }
end

-- Plates and numbers keep below it by its height from the screen's middle.
function gauges.boss()
    local width = 760
    local letters = map({ 'B', 'O', 'S1', 'S2' }, function(name, place)
        local letter = name:sub(1, 1)
        return ui.image {
            bind = { 'Str' .. name, '_AnimatorBoss' .. name }, anchor = 'left', at = { place * 50 - 54, 0 }, size = 64,
            sprite = pic.asset('hud/battle/boss_' .. letter:lower() .. '.png', { size = 72, pic.text { letter, size = 64, outline = 6 } }),
            animator {
                { 'off', when = { on_red = false } },
                { 'on', when = { on_red = true }, [':color'] = { 0, '#ff3b3b' }, [':scale'] = { 0, 1.7, 0.2, 1.1 } },
            },
        }
    end)
    return ui.widget('BattleHudBossHp') {
        bind = { 'BossHp', 'BattleHudBossHp._AnimatorBossHp' }, at = { 0, 606 }, size = { 1020, 64 }, active = false, _GaugeMaxWidth = width,
        animator {
            { 'enter', next = 'idle', [':scale'] = { 0, { 0, 1 }, 0.3, { 1, 1 } } }, { 'idle' },
            { 'up_down', trigger = 'up_down', next = 'idle', ['Letters:y'] = { 0, 0, 0.08, 16, 0.18, -8, 0.28, 0 } },
            { 'banish', trigger = 'banish', next = 'idle', ['Letters:scale'] = { 0, 1.4, 0.3, 1 } },
        },
        ui.image {
            sprite = 'gauge', anchor = 'right', size = { width + 10, 46 },
            bar('HpDamageGauge', width, 36, theme.cream), bar('HpGauge', width, 36, '#ff4a55'),
        },
        ui.group { name = 'Letters', anchor = 'left', at = { 20, 0 }, size = { 220, 64 }, letters },
    }
end

local function shaker()
    return animator(concat({ { 'still' } }, map({ { 14, 8 }, { -12, 10 }, { 6, -14 } }, function(push, index)
        return { 'shake' .. index, trigger = 'Start' .. index, next = 'still', [':at'] = { 0, push, 0.05, { -push[1] / 2, -push[2] / 2 }, 0.1, { 0, 0 } } }
    end)))
end

function gauges.combo()
    local function count(field)
        return ui.number { bind = field, font = 104, outline = 11, foot = '#ffb02e', size = { 420, 140 }, active = false, Ligatures = { s = '<size=46> HIT</size>' } }
    end
    local grades = { { 'GOOD!', '#7dff8a' }, { 'GREAT!', '#5cd6ff' }, { 'EXCELLENT!', '#ffd23f' }, { 'AMAZING!', '#ff8a3d' }, { 'LEGENDARY!', '#ff6ad5' } }
    return ui.widget('BattleHudComboPanel') {
        bind = 'ComboPanel', OutWaitTime = 0.8,
        ui.group {
            bind = { 'Root', 'AnimatorInOut' }, anchor = 'top_right', at = { -230, -500 }, size = 0, alpha = 0,
            -- It drifts only a little towards the side as it fades, so that the longest grade is never cut by the edge.
            animator {
                { 'out' },
                { 'enter', trigger = 'Start', next = 'shown', [':alpha'] = { 0, 0, 0.08, 1 } },
                { 'hit', trigger = 'Result', next = 'shown', [':alpha'] = { 0, 1 }, [':scale'] = { 0, 1.15, 0.1, 1 } },
                { 'shown', [':alpha'] = { 0, 1 } },
                { 'leave', trigger = 'End', next = 'out', [':alpha'] = { 0, 1, 0.2, 0 }, [':x'] = { 0, -230, 0.2, -200 } },
            },
            ui.group {
                bind = 'AnimatorShake', size = 0, shaker(),
                ui.widget('BattleHudComboCount') {
                    bind = '_ComboCount', size = 0, _MaxScale = 1.3, _MinRotation = 0, _MaxRotation = 10, PositionRange = { 16, 16 },
                    count('_TextComboCount'), count('_TextFlyingComboCount'),
                },
            },
            map(grades, function(grade)
                return ui.owned('BattleHudComboEvalution', ui.number {
                    grade[1], bind = '_ComboEvaluationObj[]', font = 58, foot = grade[2], outline = 8, at = { 0, -104 }, size = { 420, 80 }, angle = 5, active = false,
                })
            end),
        },
    }
end

-- The turn's total reads on one line, its title and its figure side by side, at the right end of the row that an
-- event's counts keep to: inside the foot of the screen that the battle camera leaves to the interface when it closes
-- in on a hit, and above the skill buttons and the corner button, so that it covers no fighter the camera frames and
-- no button. The stamps that the battle offers after a smash keep to its left.
local TOTAL_ROW, TOTAL_HEIGHT = 234, 52

function gauges.total_damage()
    return ui.widget('BattleHudTotalDamage') {
        bind = 'TotalDamagePanel', OutWaitTime = 0.9, InWaitTime = 0.1,
        ui.group {
            bind = { 'Root', 'AnimatorInOut' }, anchor = 'bottom_right', at = { 0, TOTAL_ROW }, size = { 480, TOTAL_HEIGHT }, alpha = 0,
            animator {
                { 'out' },
                { 'enter', when = { IsActive = true }, [':alpha'] = { 0, 0, 0.1, 1 }, [':x'] = { 0, 200, 0.15, 0 } },
                { 'rest', when = { IsActive = false } },
            },
            ui.band { name = 'TotalDamageBand', anchor = 'left', size = { 900, TOTAL_HEIGHT } },
            ui.label { 'TOTAL DAMAGE', font = 24, color = theme.gold, anchor = 'left', at = { 44, 0 }, size = { 190, 40 }, align = 'left' },
            ui.group {
                bind = 'AnimatorShake', shaker(),
                map({ 0, 1, 2, 3, 4, 5 }, function(digit)
                    return ui.number {
                        bind = 'TotalDamageCountList[]', font = 48, anchor = 'right', at = { -24 - digit * 31, 0 }, size = { 36, TOTAL_HEIGHT }, active = false, ui.letter_pop(),
                    }
                end),
            },
        },
    }
end

local function counter(class, field, words, place)
    return ui.widget(class)(merge({
        bind = field, size = { 300, 104 }, active = false,
        ui.panel { touch = false },
        ui.text { words, font = theme.small, color = theme.gold, anchor = 'top_wide', at = { 0, -6 }, size = 38, inset = 14 },
        ui.number { '0', bind = { 'CountText', 'AddPointAnimator' }, font = 46, anchor = 'bottom_wide', at = { 0, 8 }, size = 56, inset = 14, ui.letter_pop() },
    }, place))
end

-- An event's counts and its order stand on the scenery under the arena, in a row over the skill buttons and the
-- corner buttons, so that they cover neither the fight nor those buttons. The row keeps inside the foot of the screen
-- that the battle camera leaves to the interface when it closes in on a hit (a sixth of the height less a little), so
-- that it covers no fighter that the camera frames there either; each count is one line, its words and its figure
-- side by side. The counts keep left of where the turn's total comes in; the order, the only other thing that an event
-- with an order shows, lies beside its count and fades out of the total's way for the moments that the total shows.
local EVENT_ROW, COUNT_SIZE = 234, { 284, 50 }
local event_places = {
    first = { anchor = 'bottom_left', at = { 14, EVENT_ROW }, size = COUNT_SIZE },
    second = { anchor = 'bottom_left', at = { 308, EVENT_ROW }, size = COUNT_SIZE },
    order = { anchor = 'bottom_left', at = { 308, EVENT_ROW - 3 } },
}

local function event_count(class, field, words, place)
    return ui.widget(class)(merge({
        bind = field, active = false,
        ui.panel { touch = false },
        ui.text { words, font = 24, color = theme.gold, align = 'left', anchor = 'left', at = { 12, 0 }, size = { 148, 38 } },
        -- The figure's box starts clear of where the words end, so that six figures, a light dragon's whole life, are
        -- drawn a little smaller rather than into the words.
        ui.number { '0', bind = { 'CountText', 'AddPointAnimator' }, font = 34, align = 'right', anchor = 'right', at = { -10, 0 }, size = { 112, 46 }, ui.letter_pop() },
    }, place))
end

local function bonus_order(field)
    return ui.widget('BattleHudBonusOrder') {
        bind = field, anchor = event_places.order.anchor, at = event_places.order.at, size = { 700, 56 }, active = false, alpha = 1,
        ui.image { sprite = 'pill', color = '#060a22b0' },
        ui.text { bind = { 'BonusOrderText', 'AchievedAnimator' }, font = 32, inset = { 76, 0, 20, 0 }, ui.letter_pop { Hop = 20 } },
        ui.image { bind = 'AchievedImage', sprite = 'check', anchor = 'left', size = 56, Enabled = false },
        map({ 1, 2, 3, 4, 5 }, function(count)
            return ui.image { bind = 'AchievedImageList[]', sprite = 'star', anchor = 'left', size = 58, active = false, ui.label { tostring(count), font = 26 } }
        end),
    }
end

local function trend_side(anchor, name_field, icon_field, color)
    return ui.group {
        anchor = anchor, size = { 340, 100 },
        ui.label { bind = name_field, font = 32, plain = true, anchor = 'top_wide', size = 44 },
        ui.row {
            anchor = 'bottom_wide', size = 52, spacing = 10,
            map({ 1, 2, 3, 4 }, function()
                return ui.image {
                    bind = icon_field, sprite = 'circle', color = color, size = 44,
                    animator { { 'alive', when = { Active = true } }, { 'fallen', when = { Active = false }, [':color'] = { 0, '#2a3050' }, [':scale'] = { 0, 1.4, 0.2, 0.8 } } },
                }
            end),
        },
    }
end

local function optional_gauge()
    return ui.widget('BattleHudOptionalGauge') {
        bind = 'OptionalGauge', anchor = 'top_right', at = { -30, -390 }, size = { 770, 30 }, active = false, _GaugeMaxWidth = 238,
        ui.row { spacing = 12, map({ 1, 2, 3 }, function() return ui.image { sprite = 'gauge', size = { 248, 30 }, bar('Gauges[]', 238, 20, '#ffe14a') } end) },
    }
end

function gauges.events()
    local first, second = event_places.first, event_places.second
    return {
        event_count('BattleHudRaidPoint', 'RaidPoint', 'ポイント', first),
        event_count('BattleHudBossTotalDamage', 'BossTotalDamage', '合計ダメージ', first),
        event_count('BattleHudQuestClearCount', 'QuestClearCount', '残りターン', second),
        event_count('BattleHudGolemFinalModeCount', 'GolemFinalModeCount', '最終形態まで', first),
        counter('BattleHudArenaRemainingTurn', 'ArenaRemainingTurn', '残りターン', { anchor = 'top', at = { 0, -314 } }),
        counter('BattleHudArenaDamageBonus', 'ArenaDamageBonus', 'ダメージボーナス', { anchor = 'bottom', at = { 0, 30 } }),
        bonus_order('BonusOrder'), bonus_order('RankingBonusOrder'), optional_gauge(),
        ui.widget('BattleHudPvPTrendGauge') {
            bind = 'PvPTrendGauge', anchor = 'top_wide', at = { 0, -314 }, size = 100, inset = 20, active = false,
            trend_side('left', 'PlNameText', 'PlayerTrendIcons[]', theme.mana), trend_side('right', 'NpcNameText', 'NpcTrendIcons[]', theme.bad),
        },
    }
end

return gauges
