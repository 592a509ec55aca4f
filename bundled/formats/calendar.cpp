#include "formats/calendar.h"

#include <algorithm>
#include <chrono>

using namespace std::chrono;

namespace formats
{

CalendarTime ToCalendar(Time time, int firstYear, int lastYear)
{
    const sys_seconds earliest = sys_days(year(firstYear) / January / 1);
    const sys_seconds latest = sys_days(year(lastYear + 1) / January / 1) - 1s;
    const sys_seconds moment = std::clamp(sys_seconds(seconds(time)), earliest, latest);

    const sys_days midnight = floor<days>(moment);
    const year_month_day date(midnight);
    const int second = static_cast<int>((moment - midnight).count());
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), second / 3600, second / 60 % 60,
            second % 60};
}

Time FromCalendar(const CalendarTime& local, int minutesEastOfUtc)
{
    const year_month_day date = year(local.year) / local.month / local.day;
    if (!date.ok())
        return 0;
    const sys_seconds moment = sys_days(date) + hours(local.hour) + minutes(local.minute - minutesEastOfUtc);
    return moment.time_since_epoch().count() + local.second;
}

} // namespace formats
