#pragma once

#include "core/Core.h"
#include "engine/platform/Files.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

/// The folder of the player's local records.
struct PersistentPath
{
    static std::filesystem::path Value() { return engine::ProfileFolder(); }
};

/// Thrown on access to a record that must not be replaced by defaults when its file cannot be read.
class SaveFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A save file that the game could not read or write, for the player to be told of.
struct SaveFileProblem
{
    std::string FileName;
    bool IsUnwritable = false;
    /// Where an unreadable file was moved; empty if it could not be moved.
    std::string KeptAs;
};

/// One local file that holds one record as JSON, together with the name of the record's class.
class SaveFileBase
{
public:
    /// The ending of the name under which an unreadable file is kept.
    static constexpr const char* DamagedSuffix = ".damaged";

    /// The problems met since the last call, one for each file and kind, oldest first.
    static std::vector<SaveFileProblem> TakeProblems();

    SaveFileBase(const SaveFileBase&) = delete;
    SaveFileBase& operator=(const SaveFileBase&) = delete;

    /// Drops every record held in memory, as if the program had just started. For a change of profile folder.
    static void ForgetAll();

    std::filesystem::path FilePath() const { return PersistentPath::Value() / fileName; }
    bool Exists() const;
    /// Removes the file, or sets aside a folder in its place; the record in memory stays.
    void Delete();
    const std::string& FileName() const { return fileName; }

protected:
    SaveFileBase(std::string name, std::string recordClass, engine::FileAccess access);
    virtual ~SaveFileBase();

    /// The stored record, or nothing if there is no file. Throws if it is damaged or of another class.
    std::optional<engine::Json> Read() const;
    bool Write(engine::Json record) const;
    void WarnUnreadable(const SaveFileError& error) const;
    /// Moves the unreadable file out of the way under DamagedSuffix, so that nothing writes over it; gives its new
    /// name, or nothing if it could not be moved.
    std::string MoveAside() const;
    static void Report(SaveFileProblem problem);

private:
    virtual void Forget() = 0;

    std::string fileName;
    std::string _RecordClass;
    engine::FileAccess _Access;
};

/// A local record that is loaded on first access, starts from its defaults when there is no file, and is written back
/// by Flush. While the file cannot be read, Data throws a SaveFileError and the file is left alone.
template <class Record>
class SaveFile : public SaveFileBase
{
public:
    SaveFile(std::string name, std::string recordClass, engine::FileAccess access = engine::FileAccess::Default)
        : SaveFileBase(std::move(name), std::move(recordClass), access)
    {
    }

    Record& Data()
    {
        if (!value)
            value = Load();
        return *value;
    }

    /// The record, or null while its file cannot be read.
    Record* TryData()
    {
        try
        {
            return &Data();
        }
        catch (const SaveFileError&)
        {
            return nullptr;
        }
    }

    void SetData(Record record) { value = std::move(record); }
    /// Keeps the unreadable file aside and holds the defaults in its place; gives where the file went.
    std::string SetAside()
    {
        const std::string keptAs = MoveAside();
        value = Record();
        return keptAs;
    }
    /// The same, and the player is told.
    void SetAsideAndReport() { Report({FileName(), false, SetAside()}); }
    /// Replaces the file in one step. Answers false, with an error in the log, if it cannot be written.
    bool Flush() { return Write(engine::ToJson(Data())); }

protected:
    virtual Record Load()
    {
        Record record;
        if (const auto stored = Read())
            engine::FromJson(*stored, record);
        return record;
    }

private:
    void Forget() override { value.reset(); }

    std::optional<Record> value;
};

/// A local record that the game can do without: an unreadable file gives a warning and the defaults, and is kept aside
/// for the player, who is told.
template <class Record>
class UnstablePersist : public SaveFile<Record>
{
public:
    using SaveFile<Record>::SaveFile;

private:
    Record Load() override
    {
        try
        {
            return SaveFile<Record>::Load();
        }
        catch (const SaveFileError& error)
        {
            this->WarnUnreadable(error);
            SaveFileBase::Report({this->FileName(), false, this->MoveAside()});
            return Record();
        }
    }
};

/// A local record that exists only for a while.
template <class Record>
using TemporaryData = SaveFile<Record>;
