/*
 * Keeps the named sets in memory and moves them as one list to and from a save file object at file
 * scope. Edits change only _Datas until Save hands the whole list over and flushes it. Load
 * replaces the whole list, so edits not yet saved are dropped. Instances share the one file
 * object.
 */
#include "debug/audio_editor/AudioEditorStorage.h"

#include "userdata/persist/SaveFile.h"

#include <algorithm>
#include <locale>

REFLECT(AudioEditorStorage::Data, void, FIELDS(Name, BankGuids, SequenceGuids));
REFLECT(AudioEditorStorage::Record, void, FIELDS(Datas));

namespace audio_editor_storage
{
// The file name is built from _PrefsKey, so a changed key points at another file.
UnstablePersist<AudioEditorStorage::Record> file(std::string(AudioEditorStorage::_PrefsKey) + ".dat",
                                                 "AudioEditorStorage.Record");

/// Orders names as the current locale orders text, case and all.
bool IsBefore(const std::string& left, const std::string& right)
{
    // The default std::locale is a copy of the global one, so the order follows whatever is set
    // when the sort runs. In the "C" locale "B" comes before "a".
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    return collate.compare(left.data(), left.data() + left.size(), right.data(), right.data() + right.size()) < 0;
}
} // namespace audio_editor_storage

void AudioEditorStorage::SetData(const std::string& name, const std::vector<std::string>& bankGuids,
                                 const std::vector<std::string>& sequenceGuids)
{
    // A refilled set keeps its name and so its place, which is why this path returns without
    // sorting.
    const auto found = std::ranges::find(_Datas, name, &Data::Name);
    if (found != _Datas.end())
    {
        found->BankGuids = bankGuids;
        found->SequenceGuids = sequenceGuids;
        return;
    }
    _Datas.push_back({name, bankGuids, sequenceGuids});
    std::ranges::stable_sort(_Datas, audio_editor_storage::IsBefore, &Data::Name);
}

void AudioEditorStorage::RemoveData(const std::string& name)
{
    // Runs from the back so that an erase shifts only entries already checked. With three sets the
    // indexes are 2, 1, 0, and an empty list never enters the loop.
    for (size_t index = _Datas.size(); index-- > 0;)
    {
        if (_Datas[index].Name == name)
            _Datas.erase(_Datas.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::vector<std::string> AudioEditorStorage::GetDataNames() const
{
    std::vector<std::string> names;
    for (const Data& data : _Datas)
        names.push_back(data.Name);
    return names;
}

// The pointer aims into _Datas and holds only until that vector changes; the callers here copy
// from it at once.
const AudioEditorStorage::Data* AudioEditorStorage::_Find(const std::string& name) const
{
    const auto found = std::ranges::find(_Datas, name, &Data::Name);
    return found != _Datas.end() ? &*found : nullptr;
}

std::vector<std::string> AudioEditorStorage::GetBankGuids(const std::string& name) const
{
    const Data* data = _Find(name);
    return data ? data->BankGuids : std::vector<std::string>();
}

std::vector<std::string> AudioEditorStorage::GetSequenceGuids(const std::string& name) const
{
    const Data* data = _Find(name);
    return data ? data->SequenceGuids : std::vector<std::string>();
}

bool AudioEditorStorage::IsDataExist() const
{
    return audio_editor_storage::file.Exists();
}

bool AudioEditorStorage::Save() const
{
    audio_editor_storage::file.SetData({_Datas});
    return audio_editor_storage::file.Flush();
}

void AudioEditorStorage::Load()
{
    _Datas = audio_editor_storage::file.Data().Datas;
}
