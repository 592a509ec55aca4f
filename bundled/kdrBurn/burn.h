#pragma once

#include "engines/callbacks.h"
#include "kdrBurn/compilation.h"

/// Burns as many copies as the settings ask for. The project learns when its base disc has gained a session.
HRESULT BurnToDrive(KdrProject& project, Compilation& compilation, IKDRCallBackEx* callback, bool ownThread);
