#include "tools/check/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ContentLayout.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/Files.h"
#include "engine/scene/Frame.h"

namespace check
{
namespace content_check
{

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
    static std::vector<Function> rules;
    return rules;
}

ContentCheck::ContentCheck(const std::filesystem::path& folder)
{
    const std::vector<std::string> paths = engine::MountPackedContent(folder, {.Server = true});
    const engine::Json sources =
        engine::Json::Parse(engine::ReadFile(folder / engine::content_layout::SourceMapFile).value_or(""))
            .value_or(nullptr);
    for (size_t index = 0; index < sources.Keys().size(); ++index)
        _Sources.emplace(sources.Keys()[index], sources.Items()[index].AsString());
    engine::Assets::SetProblemHandler(
        [this](const std::string& path, const std::string& problem) { Report(path, problem); });
    for (const std::string& path : paths)
    {
        try
        {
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
    engine::Assets::SetProblemHandler(nullptr);
    _Assets.clear();
    engine::Frame::Reset();
}

void ContentCheck::RunRules()
{
    for (const ContentRule::Function rule : ContentRule::All())
        engine::Guarded(typeid(ContentRule), "rule", [&] { rule(*this); });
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
    const auto line = _Sources.find(engine::content_layout::RowSourceKey(table, row));
    if (line == _Sources.end())
        return Report(assetPath, problem);
    Tell(line->second, assetPath, problem);
}

void ContentCheck::Tell(const std::string& place, const std::string& assetPath, const std::string& problem)
{
    if (!_Problems.emplace(assetPath, problem).second)
        return;
    _Places[{assetPath, problem}] = place;
    fmt::print("{}: error: {}: {}\n", place, assetPath, problem);
}

std::string ContentCheck::PlaceOf(const std::string& assetPath, const std::string& problem) const
{
    const auto found = _Places.find({assetPath, problem});
    return found != _Places.end() ? found->second : std::string();
}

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
            if (field.Type == &engine::TypeOf<std::string>() ||
                field.Type == &engine::TypeOf<std::vector<std::string>>())
                content_check::CollectTexts(engine::WriteJson(*field.Type, field.In(record)), texts);
        }
    });
    return texts;
}

} // namespace check
