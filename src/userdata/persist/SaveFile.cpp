/*
 * Implements what save files share whatever their record: finding, reading, writing, deleting and
 * setting aside the file. Each object enters itself in a common list when it is built, through
 * which ForgetAll reaches them all. The file is a JSON object with a class name and the record,
 * and Read checks both before it returns the record. Problems gather in a second list until
 * TakeProblems empties it.
 */
#include "userdata/persist/SaveFile.h"

namespace save_file
{
constexpr const char* ClassKey = "Class";
constexpr const char* RecordKey = "Record";

std::vector<SaveFileBase*>& All()
{
    // Built on first use, because save files are static objects in several source files and the
    // order in which those are constructed is not fixed. A plain global list might not exist yet
    // when the first of them registers.
    static std::vector<SaveFileBase*> files;
    return files;
}

std::vector<SaveFileProblem>& Problems()
{
    static std::vector<SaveFileProblem> problems;
    return problems;
}
} // namespace save_file

SaveFileBase::SaveFileBase(std::string name, std::string recordClass, engine::FileAccess access)
    : fileName(std::move(name)), _RecordClass(std::move(recordClass)), _Access(access)
{
    save_file::All().push_back(this);
}

SaveFileBase::~SaveFileBase()
{
    // Without this, ForgetAll would follow a pointer to a destroyed object.
    std::erase(save_file::All(), this);
}

void SaveFileBase::ForgetAll()
{
    for (SaveFileBase* file : save_file::All())
        file->Forget();
}

std::vector<SaveFileProblem> SaveFileBase::TakeProblems()
{
    return std::exchange(save_file::Problems(), {});
}

void SaveFileBase::Report(SaveFileProblem problem)
{
    auto& problems = save_file::Problems();
    // A file that fails again and again is listed once until the list is taken. A failed read and
    // a failed write of the same file count as two problems.
    const bool isKnown = std::ranges::any_of(problems, [&](const SaveFileProblem& known) {
        return known.FileName == problem.FileName && known.IsUnwritable == problem.IsUnwritable;
    });
    if (!isKnown)
        problems.push_back(std::move(problem));
}

std::string SaveFileBase::MoveAside() const
{
    const std::string keptAs = fileName + DamagedSuffix;
    std::error_code error;
    // Clears away an earlier copy, even if it is a folder, so only the latest damaged file is
    // kept. The rename sets the error anew, so only its own result is checked below.
    std::filesystem::remove_all(PersistentPath::Value() / keptAs, error);
    std::filesystem::rename(FilePath(), PersistentPath::Value() / keptAs, error);
    if (error)
    {
        Log::Warning("{} cannot be kept aside: {}", fileName, error.message());
        return "";
    }
    Log::Warning("{} cannot be read and is kept as {}", fileName, keptAs);
    return keptAs;
}

bool SaveFileBase::Exists() const
{
    std::error_code error;
    // A check that fails counts as a missing file and does not throw.
    return std::filesystem::exists(FilePath(), error);
}

void SaveFileBase::Delete()
{
    std::error_code error;
    // A folder in the file's place may hold what a stray program put there: it is set aside, as a read of it does.
    if (std::filesystem::is_directory(FilePath(), error))
    {
        MoveAside();
        return;
    }
    // Removing a file that is not there sets no error, so nothing is logged for it.
    std::filesystem::remove(FilePath(), error);
    if (error)
        Log::Error("{} cannot be deleted: {}", fileName, error.message());
}

std::optional<engine::Json> SaveFileBase::Read() const
{
    // No file is a normal start and gives no value; a file that is there but unusable throws.
    if (!Exists())
    {
        Log::Info("Create File: {0} in {1}", fileName, PersistentPath::Value().string());
        return std::nullopt;
    }

    const auto text = engine::ReadFile(FilePath());
    // Each step passes a failure on as null, so an unopened file, text that is not JSON and a
    // missing key all end in the one check below.
    const std::optional<engine::Json> file = text ? engine::Json::Parse(*text) : std::nullopt;
    const engine::Json* storedClass = file ? file->Find(save_file::ClassKey) : nullptr;
    const engine::Json* record = file ? file->Find(save_file::RecordKey) : nullptr;
    if (!storedClass || !record || !record->IsObject())
        throw SaveFileError(engine::Format("{} is damaged or cannot be opened.", fileName));
    // The stored name has to match exactly, so changing a record's class name makes its existing
    // files unreadable.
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
    // The player is told, and the record in memory stays for the next try.
    Log::Warning("{} cannot be written.", FilePath().string());
    Report({fileName, true, ""});
    return false;
}

void SaveFileBase::WarnUnreadable(const SaveFileError& error) const
{
    // Only logs; the new record is left to the caller.
    Log::Warning("PersistData {0} read error. Creating new data : {1}", fileName, error.what());
}
