// Times as the file systems record them.
#pragma once

#include "formats/volume.h"

namespace formats
{

struct CalendarTime
{
    int year, month, day, hour, minute, second;
};

/// In UTC, and no earlier or later than the years that a format can hold.
CalendarTime ToCalendar(Time time, int firstYear, int lastYear);

/// 0 for a date that does not exist, which is how an unknown time is recorded.
Time FromCalendar(const CalendarTime& local, int minutesEastOfUtc);

} // namespace formats
