// Fixed lines for the debugger, written whatever the diagnostic settings say.
#pragma once

#include <string>

void LogThread(const char* place, const std::string& message);
void LogValue(const char* place, int value);
