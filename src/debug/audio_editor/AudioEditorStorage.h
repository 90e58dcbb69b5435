#pragma once

#include "core/Core.h"

/// The audio editor's named sets of its two lists, sorted by name, kept in the profile folder under _PrefsKey.
class AudioEditorStorage
{
public:
    static constexpr const char* _PrefsKey = "TamselAudioEditorStorageData";

    /// One stored set: the GUIDs of the bank list and of the sequence list, in list order.
    struct Data
    {
        std::string Name;
        std::vector<std::string> BankGuids;
        std::vector<std::string> SequenceGuids;
    };

    /// What the file holds.
    struct Record
    {
        std::vector<Data> Datas;
    };

    std::vector<Data> _Datas;

    /// Refills the first set of that name, or adds one and sorts the sets by name.
    void SetData(const std::string& name, const std::vector<std::string>& bankGuids,
                 const std::vector<std::string>& sequenceGuids);
    /// Removes every set of that name.
    void RemoveData(const std::string& name);
    std::vector<std::string> GetDataNames() const;
    /// Empty when no set has that name.
    std::vector<std::string> GetBankGuids(const std::string& name) const;
    std::vector<std::string> GetSequenceGuids(const std::string& name) const;

    bool IsDataExist() const;
    /// Writes the sets; false, with an error in the log, when the file cannot be written.
    bool Save() const;
    /// Reads the sets back; an unreadable file is set aside, and the player told, leaving no sets.
    void Load();

private:
    const Data* _Find(const std::string& name) const;
};
