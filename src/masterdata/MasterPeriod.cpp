/*
 * Parses the dates that period rows keep as text, anew on each accessor call.
 */
#include "masterdata/MasterPeriod.h"

#include "core/Core.h"

engine::DateTime ParseMasterDate(const std::string& text)
{
    // Tested before parsing, so that an absent date logs no warning.
    if (text.empty() || text == "None")
        return engine::DateTime::MaxValue();
    if (const auto date = engine::DateTime::Parse(text))
        return *date;
    Log::Warning("MasterData date \"{}\" cannot be read.", text);
    return engine::DateTime::MaxValue();
}

REFLECT(MasterPeriod, void, FIELDS(_start_at, _closed_at));
REFLECT(MasterStagedPeriod, MasterPeriod, FIELDS(_dev_start_at, _dev_closed_at));
