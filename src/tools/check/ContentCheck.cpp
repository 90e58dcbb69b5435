/*
 * Loads packed content into a map by asset path, runs the registered rules over it and gathers the
 * problems they report. A constructor fills `_Sources` and `_Assets`; `RunRules` then calls the
 * rules, which walk the records through `ForEachRecord` and report what they find. Reports end in
 * `Tell`, which prints a problem and stores it once. Family problems wait in `_FamilyProblems`
 * until the last rule has run, because their count of assets is not complete before.
 */
#include "tools/check/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ContentLayout.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/Files.h"
#include "engine/scene/Frame.h"
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"

#include <regex>

namespace check
{
namespace content_check
{

// The class is looked up by the object's dynamic type, so the pointer must be to the most derived
// object too, which `dynamic_cast<void*>` gives. An object whose class is not registered is
// skipped.
void VisitObject(engine::Object& object, const engine::RecordVisitor& visit)
{
    if (const engine::ClassInfo* info = engine::FindClass(typeid(object)))
        engine::VisitRecords(*info, dynamic_cast<void*>(&object), visit);
}

void CollectTexts(const engine::Json& json, std::set<std::string>& texts)
{
    if (json.IsString())
        texts.insert(json.AsString());
    for (const engine::Json& item : json.Items())
        CollectTexts(item, texts);
}

} // namespace content_check

std::vector<ContentRule::Function>& ContentRule::All()
{
    // Rules register from constructors at namespace scope, in no fixed order between source files;
    // a local static exists by the first `push_back`, whichever comes first.
    static std::vector<Function> rules;
    return rules;
}

ContentCheck::ContentCheck(const std::filesystem::path& folder)
{
    const std::vector<std::string> paths = engine::MountPackedContent(folder, {.Server = true});
    // Without a readable source map this falls back to null, and problems are then told at
    // "content".
    const engine::Json sources =
        engine::Json::Parse(engine::ReadFile(folder / engine::content_layout::SourceMapFile).value_or(""))
            .value_or(nullptr);
    for (size_t index = 0; index < sources.Keys().size(); ++index)
        _Sources.emplace(sources.Keys()[index], sources.Items()[index].AsString());
    // Set before the loads, so that their problems are caught, and after `_Sources` is filled,
    // because `Tell` prints the place at once.
    engine::Assets::SetProblemHandler(
        [this](const std::string& path, const std::string& problem) { Report(path, problem); });
    for (const std::string& path : paths)
    {
        try
        {
            // An asset that loads as null gets no entry, since `ForEachRecord` dereferences each
            // one.
            if (Shared<engine::Asset> asset = engine::Assets::Load(path))
                _Assets.emplace(path, std::move(asset));
        }
        catch (const std::exception& fault)
        {
            Report(path, fault.what());
        }
    }
}

ContentCheck::ContentCheck(std::map<std::string, Shared<engine::Asset>> assets,
                           std::map<std::string, std::string> sources)
    : _Sources(std::move(sources)), _Assets(std::move(assets))
{
}

ContentCheck::~ContentCheck()
{
    // The handler captures `this` and must not outlive it.
    engine::Assets::SetProblemHandler(nullptr);
    _Assets.clear();
    engine::Frame::Reset();
}

void ContentCheck::RunRules()
{
    for (const ContentRule::Function rule : ContentRule::All())
        engine::Guarded(typeid(ContentRule), "rule", [&] { rule(*this); });
    TellFamilies();
}

std::optional<std::string> ContentCheck::TextOf(const std::string& path) const
{
    const auto found = _Assets.find(path);
    const auto file = found != _Assets.end() ? found->second.As<engine::TextAsset>() : nullptr;
    return file ? std::optional(file->Text) : std::nullopt;
}

void ContentCheck::Report(const std::string& assetPath, const std::string& problem)
{
    const auto file = _Sources.find(assetPath);
    Tell(file != _Sources.end() ? file->second : "content", assetPath, problem);
}

void ContentCheck::ReportRow(const std::string& assetPath, size_t row, const std::string& problem)
{
    ReportRow(assetPath, assetPath, row, problem);
}

void ContentCheck::ReportRow(const std::string& assetPath, const std::string& table, size_t row,
                             const std::string& problem)
{
    // The line is found by the table's row, but the problem stays filed under `assetPath`.
    const auto line = _Sources.find(engine::content_layout::RowSourceKey(table, row));
    if (line == _Sources.end())
        return Report(assetPath, problem);
    Tell(line->second, assetPath, problem);
}

void ContentCheck::ReportFamily(const std::string& assetPath, const std::string& problem)
{
    // Each kind of a family, and each part of a many-part one, has set-up assets of its own under the family's prefix.
    static const std::regex familyAsset("^battle/em/(em[0-9]{3})_");
    std::smatch found;
    if (!std::regex_search(assetPath, found, familyAsset))
        return Report(assetPath, problem);
    // An asset under "battle/em/em049_" is filed by "em049" and the problem's text; the set counts
    // an asset once even if it is reported twice.
    _FamilyProblems[{found[1].str(), problem}].insert(assetPath);
}

void ContentCheck::TellFamilies()
{
    // Emptying the member first keeps a later run from telling these problems again.
    const auto problems = std::exchange(_FamilyProblems, {});
    if (problems.empty())
        return;
    // The family's rows of the enemy table are added by the author's line that declares the family.
    MasterDataTables master;
    std::string error;
    const bool loaded = master.LoadTables([&](const std::string& path) { return TextOf(path); }, error);
    const auto familyRow = [&](const std::string& family) -> std::optional<size_t> {
        const auto& infos = master.EnemyDataInfo().LDatas;
        // If the tables did not load, no row is found and the problem is told at the asset's own
        // source.
        for (size_t row = 0; loaded && row < infos.size(); ++row)
        {
            if (infos[row]->model_id.starts_with(family + "_"))
                return row;
        }
        return std::nullopt;
    };
    for (const auto& [key, assets] : problems)
    {
        const std::string& first = *assets.begin();
        const size_t others = assets.size() - 1;
        // Three assets with one problem give "(and in 2 other set-ups of the family)", two give "1
        // other set-up", and a single one leaves the text as it was.
        const std::string problem = others == 0 ? key.second
                                                : engine::Format("{} (and in {} other set-up{} of the family)",
                                                                 key.second, others, others == 1 ? "" : "s");
        if (const std::optional<size_t> row = familyRow(key.first))
            ReportRow(first, master.EnemyDataInfo().Path(), *row, problem);
        else
            Report(first, problem);
    }
}

void ContentCheck::Tell(const std::string& place, const std::string& assetPath, const std::string& problem)
{
    // The place is not part of the key, so a repeated problem keeps the place it was first told
    // at.
    if (!_Problems.emplace(assetPath, problem).second)
        return;
    _Places[{assetPath, problem}] = place;
    fmt::print("{}: error: {}: {}\n", place, assetPath, problem);
}

// Empty for a problem not told yet; a family's problem must be asked for with its added count.
std::string ContentCheck::PlaceOf(const std::string& assetPath, const std::string& problem) const
{
    const auto found = _Places.find({assetPath, problem});
    return found != _Places.end() ? found->second : std::string();
}

// Visitors may report during the walk, as reporting leaves `_Assets` unchanged.
void ContentCheck::ForEachRecord(const RecordVisitor& visit) const
{
    for (const auto& [path, asset] : _Assets)
    {
        const auto visitHere = [&](const engine::ClassInfo& info, void* record) { visit(path, info, record); };
        content_check::VisitObject(*asset, visitHere);
        const Shared<engine::Template> tree = asset.As<engine::Template>();
        if (!tree)
            continue;
        for (const Ref<engine::Component>& component : tree->Root()->GetComponentsInChildren<engine::Component>(true))
            content_check::VisitObject(*component, visitHere);
    }
}

std::set<std::string> ContentCheck::AllTexts() const
{
    std::set<std::string> texts;
    ForEachRecord([&](const std::string&, const engine::ClassInfo& info, void* record) {
        texts.insert(info.Name);
        for (const engine::FieldInfo& field : info.Fields)
        {
            // Only strings and lists of strings are read; as JSON, both go through the same
            // collector.
            if (field.Type == &engine::TypeOf<std::string>() ||
                field.Type == &engine::TypeOf<std::vector<std::string>>())
                content_check::CollectTexts(engine::WriteJson(*field.Type, field.In(record)), texts);
        }
    });
    return texts;
}

} // namespace check
