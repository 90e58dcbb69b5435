-- The picture book: an entry for every form of every character, every piece of equipment that can be owned and every
-- enemy model, each with the camera that its 3D page starts from, and the voices that its page can play.
local EQUIPMENT, CHARACTER, MONSTER = 2, 3, 5
local WOMAN = 1
-- The basic weapons below this id are never owned, and so have no entry.
local FIRST_OWNED_EQUIPMENT = 100

local CAMERAS = {
    -- Below the model's middle, so that it stands above the page's frame.
    [CHARACTER] = { camera_height = -700, camera_angle = 30 },
    [EQUIPMENT] = { camera_height = -1050, camera_angle = 60 },
    [MONSTER] = { camera_height = -650, camera_angle = 20 },
}
local VOICES = {
    [CHARACTER] = function(row) return map({ 'win', 'ready', 'finish' }, function(line) return row.voice_kind .. '_' .. line end) end,
    [MONSTER] = function() return { 'vo_beast_attack', 'vo_beast_win', 'vo_beast_die' } end,
}
-- The voice actors that the character pages credit, by identity.
local ACTORS = { '星野 あかり', '風間 しゅん', '月島 みお', '岩田 ごう', '花村 りこ', '東 れん', '白石 ゆき', '黒木 たける' }

local BOOK_TYPE = { 'whole', values = { EQUIPMENT, CHARACTER, MONSTER } }
declare_master('book/book', {
    book_type = BOOK_TYPE, book_id = { 'whole', min = 1 }, is_visible = 'flag', cv_name = { 'text', empty = true },
    camera_height = 'whole', camera_angle = 'whole',
})
declare_master('book/book_voice', { book_type = BOOK_TYPE, book_id = { 'whole', min = 1 }, voice = 'text' })

local function entries(book_type, books)
    local rows, voices = {}, {}
    for _, book in ipairs(books) do
        rows[#rows + 1] = merge({ id = book_type * 10000 + book.book_id, book_type = book_type, book_id = book.book_id,
            is_visible = true, cv_name = book.cv_name or '' }, CAMERAS[book_type])
        for index, voice in ipairs(VOICES[book_type] and VOICES[book_type](book) or {}) do
            voices[#voices + 1] = { id = (book_type * 10000 + book.book_id) * 10 + index, book_type = book_type, book_id = book.book_id, voice = voice }
        end
    end
    master_rows('book/book', rows)
    master_rows('book/book_voice', voices)
end

-- Every enemy model is an entry of its own, so that the colour and rank met is the one the book lights; a boss's
-- separable pieces (a letter after the model's number) belong to their boss's entry. The entries are numbered from 1
-- without gaps, family by family. The families declare their number as the rows' book id, which this replaces.
local function number_monsters(infos)
    local keys, families = {}, {}
    local function key_of(info) return info.model_id:match('^(em%d+_%d+)') or info.model_id end
    for _, info in ipairs(infos) do
        local key = key_of(info)
        if info.book_id > 0 and not families[key] then
            families[key] = info.book_id
            keys[#keys + 1] = key
        end
    end
    table.sort(keys, function(a, b)
        if families[a] ~= families[b] then return families[a] < families[b] end
        return a < b
    end)
    local numbers, books = {}, {}
    for index, key in ipairs(keys) do
        numbers[key] = index
        books[index] = { book_id = index }
    end
    for _, info in ipairs(infos) do
        if info.book_id > 0 then info.book_id = numbers[key_of(info)] end
    end
    return books
end

at_end(function()
    local genders = {}
    for _, identity in ipairs(master_table('character/character_identity')) do genders[identity.id] = identity.gender end
    entries(CHARACTER, map(master_table('character/character'), function(form)
        return {
            book_id = form.book_id, cv_name = ACTORS[(form.identity_id - 1) % #ACTORS + 1],
            voice_kind = genders[form.identity_id] == WOMAN and 'vo_female' or 'vo_male',
        }
    end))

    local equipment = {}
    for _, piece in ipairs(master_table('equipment/equipment')) do
        if piece.id >= FIRST_OWNED_EQUIPMENT then equipment[#equipment + 1] = { book_id = piece.book_id } end
    end
    entries(EQUIPMENT, equipment)

    entries(MONSTER, number_monsters(master_table('quest/enemy_info')))
end)
