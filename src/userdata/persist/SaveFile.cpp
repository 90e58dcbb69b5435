#include "userdata/persist/SaveFile.h"

namespace save_file
{
constexpr const char* ClassKey = "Class";
constexpr const char* RecordKey = "Record";

std::vector<SaveFileBase*>& All()
{
    static std::vector<SaveFileBase*> files;
    return files;
}
} // namespace save_file

SaveFileBase::SaveFileBase(std::string name, std::string recordClass, engine::FileAccess access)
    : fileName(std::move(name)), _RecordClass(std::move(recordClass)), _Access(access)
{
    save_file::All().push_back(this);
}

SaveFileBase::~SaveFileBase()
{
    std::erase(save_file::All(), this);
}

void SaveFileBase::ForgetAll()
{
    for (SaveFileBase* file : save_file::All())
        file->Forget();
}

bool SaveFileBase::Exists() const
{
    std::error_code error;
    return std::filesystem::exists(FilePath(), error);
}

void SaveFileBase::Delete()
{
    std::error_code error;
    std::filesystem::remove(FilePath(), error);
    if (error)
        Log::Error("{} cannot be deleted: {}", fileName, error.message());
}

std::optional<engine::Json> SaveFileBase::Read() const
{
    if (!Exists())
    {
        Log::Info("Create File: {0} in {1}", fileName, PersistentPath::Value().string());
        return std::nullopt;
    }

    const auto text = engine::ReadFile(FilePath());
    const std::optional<engine::Json> file = text ? engine::Json::Parse(*text) : std::nullopt;
    const engine::Json* storedClass = file ? file->Find(save_file::ClassKey) : nullptr;
    const engine::Json* record = file ? file->Find(save_file::RecordKey) : nullptr;
    if (!storedClass || !record || !record->IsObject())
        throw SaveFileError(engine::Format("{} is damaged or cannot be opened.", fileName));
    if (*storedClass != engine::Json(_RecordClass))
        throw SaveFileError(engine::Format("{} does not hold a {}.", fileName, _RecordClass));

    Log::Info("Load File: {0} in {1}", fileName, PersistentPath::Value().string());
    return *record;
}

bool SaveFileBase::Write(engine::Json record) const
{
    Log::Info("Flush File: {0} in {1}", fileName, PersistentPath::Value().string());
    engine::Json file = engine::Json::Object();
    file.Set(save_file::ClassKey, _RecordClass);
    file.Set(save_file::RecordKey, std::move(record));
    if (engine::WriteFileAtomic(FilePath(), file.Dump(), _Access))
        return true;
    Log::Error("{} cannot be written.", FilePath().string());
    return false;
}

void SaveFileBase::WarnUnreadable(const SaveFileError& error) const
{
    Log::Warning("PersistData {0} read error. Creating new data : {1}", fileName, error.what());
}
