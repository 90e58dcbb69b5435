-- The party as a player brings it to the dungeons, whose floors are for a trained party.
local training = {}

local TOP_LEVEL = 99

-- Evolves each member of the party, raises it to the top level and opens its whole sphere board. The character list
-- only describes the characters that it is asked for, so the party list names them. The game learns of it at its next
-- start.
function training.train_party()
    local trained = 0
    for id in post('/api/party/list', '{}'):gmatch('"character_player_character_id":"([^"]+)"') do
        trained = trained + 1
        local character = ('"character_player_character_id":"%s"'):format(id)
        post('/api/debug/evolve', ('{%s}'):format(character))
        post('/api/debug/level_up', ('{%s,"level":%d}'):format(character, TOP_LEVEL))
        post('/api/debug/open_all_sphere', ('{%s}'):format(character))
    end
    assert(trained > 0, 'there was no party to train')
end

return training
