// The mixed-mode library: project files that hold an audio and a data project together.
#pragma once

#include "engines/engine_library.h"
#include "engines/kdrAudio.h"
#include "engines/kdrBurn.h"

ENGINE_LIBRARY(kdrAudioData);
#ifdef BUILDING_kdrAudioData
#define KDAD_API ENGINE_EXPORT
#else
#define KDAD_API(...) ENGINE_IMPORT(kdrAudioData, __VA_ARGS__)
#endif

KDAD_API(HRESULT, kdadLoadProject, (KdaProject * *audio, KdrProject** data, const char* path, int reserved));
KDAD_API(HRESULT, kdadSaveProject, (KdaProject * audio, KdrProject* data, const char* path));
