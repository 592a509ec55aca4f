/*
 * Reports a successful start, whatever number it is given.
 */
#include "engines/kdrAudio.h"

HRESULT kdaInit(int) { return S_OK; }
