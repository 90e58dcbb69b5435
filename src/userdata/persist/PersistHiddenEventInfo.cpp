/*
 * Defines the save file for the hidden event notices, whose record has one stored field.
 */
#include "userdata/persist/PersistHiddenEventInfo.h"

UnstablePersist<PersistHiddenEventInfo::IgnoredEventInfo> PersistHiddenEventInfo::info(
    "ignored_event_info.dat", "PersistHiddenEventInfo.IgnoredEventInfo");

REFLECT(PersistHiddenEventInfo::IgnoredEventInfo, void, FIELDS(HiddenEventInfo));
