#include "engines/kDiscDup.h"

// The engine keeps nothing between calls, so there is nothing to start.
HRESULT kddInit() { return S_OK; }
