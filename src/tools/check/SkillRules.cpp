// Skill figures that would break a battle if they were left at zero or missing.

#include "engine/assets/Assets.h"
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"
#include "tools/check/ContentCheck.h"

namespace skill_rules
{
constexpr int EchoSong = 4034;

/// The echo song hands over to the repeated skill and back through its level-1 record.
void CheckEchoSongHasItsFirstLevel(check::ContentCheck& content)
{
    MasterDataTables master;
    std::string error;
    const auto text = [&](const std::string& path) -> std::optional<std::string> {
        const auto found = content.Assets().find(path);
        const auto file = found != content.Assets().end() ? found->second.As<engine::TextAsset>() : nullptr;
        return file ? std::optional(file->Text) : std::nullopt;
    };
    // A table that does not load is reported by the master data's own rule.
    if (!master.LoadTables(text, error))
        return;
    bool isAuthored = false;
    bool hasFirstLevel = false;
    for (const auto& row : master.ActiveSkillData().LDatas)
    {
        if (row->model_id != EchoSong)
            continue;
        isAuthored = true;
        hasFirstLevel |= row->level == 1;
    }
    if (isAuthored && !hasFirstLevel)
        content.Report(master.ActiveSkillData().Path(), "the echo song has no row at level 1");
}

const check::ContentRule echoSongHasItsFirstLevel(CheckEchoSongHasItsFirstLevel);
} // namespace skill_rules
