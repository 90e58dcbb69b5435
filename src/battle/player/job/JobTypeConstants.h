#pragma once

#include "masterdata/enums/JobType.h"

#include <string>

/// The jobs' display names; a job without one gives an empty text.
struct JobTypeConstants
{
    static std::string GetJobName(int index);
    static std::string GetJobName(JOB_TYPE job) { return GetJobName(static_cast<int>(job)); }
};
