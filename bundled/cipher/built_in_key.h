#pragma once

#include "cipher/cipher.h"

/// The key of "encData.dat" and "encPW.dat", which a retriever knows too. Fails with ERROR_BAD_CONFIGURATION when
/// engines.ini gives a bad one.
Secret BuiltInKey();
