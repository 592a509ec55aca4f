#include "engines/debug_log.h"

#include "platform/text.h"

namespace
{
void Log(const std::string& line) { OutputDebugStringA(line.substr(0, MAX_PATH - 1).c_str()); }
} // namespace

void LogThread(const char* place, const std::string& message)
{
    Log(Format("ORVANESDK ON:%s THREAD ID:%d MSG:%s (time: %s)\n", place, GetCurrentThreadId(), message.c_str(),
               TimeOfDay().c_str()));
}

void LogValue(const char* place, int value)
{
    Log(Format("ORVANESDK ON:%s  MSG Value:%d (time: %s)\n", place, value, TimeOfDay().c_str()));
}
