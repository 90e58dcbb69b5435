#pragma once

#include "masterdata/enums/JobType.h"

#include <string>

/// The jobs' display names; a job without one gives an empty text.
struct JobTypeConstants
{
    /// Not called yet: a screen that names a job by its number would call this.
    static std::string GetJobName(int index);
    /// Not called yet: a screen that names a job would call this.
    static std::string GetJobName(JOB_TYPE job) { return GetJobName(static_cast<int>(job)); }
};
