-- A closing step that declares an asset and then fails: the pack names this line once, and no second folder runs the
-- step again to blame it for the asset that it declared the first time.
at_end(function()
    json_asset('sample/half_done.json', {})
    error('the step fails after its first asset', 0)
end)
