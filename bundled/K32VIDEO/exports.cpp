#include "engines/K32VIDEO.h"

BOOL kVideoInit2(VideoStartup* startup) { return startup && startup->size == sizeof *startup; }

// The library keeps nothing of its own: a preview belongs to the record that it was begun on.
void kVideoExit() {}
