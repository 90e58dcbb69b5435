#pragma once

#include "engine/platform/DateTime.h"

#include <string>

/// Reads a table's date. No date ("" or "None") and an unreadable one give the latest date there is: it never comes.
engine::DateTime ParseMasterDate(const std::string& text);

/// The period during which a row applies.
struct MasterPeriod
{
    std::string _start_at;
    std::string _closed_at;

    engine::DateTime StartAt() const { return ParseMasterDate(_start_at); }
    engine::DateTime ClosedAt() const { return ParseMasterDate(_closed_at); }
};

/// A period with a second pair of dates for development servers.
struct MasterStagedPeriod : MasterPeriod
{
    std::string _dev_start_at;
    std::string _dev_closed_at;

    /// Not called yet: a period that opens earlier on a development server would read this.
    engine::DateTime DevStartAt() const { return ParseMasterDate(_dev_start_at); }
    engine::DateTime DevClosedAt() const { return ParseMasterDate(_dev_closed_at); }
};
