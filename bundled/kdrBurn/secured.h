// The secured side of a project. docs/secured-discs.md has the formats.
#pragma once

#include "formats/volume.h"

struct KdrProject;

/// Whether a file that is inserted now is to be written encrypted.
bool InsertsEncrypted(const KdrProject& project);

/// Takes the four entries that open a secured disc out of its root and answers them: every burn brings its own, so a
/// secured project does not show them. A disc without encryption data is left as it is.
std::vector<formats::Node> TakeOpeningEntries(formats::Node& root);

/// Gives a root that is ready to burn the base disc's retriever, where the program folder had none to replace it.
/// False when it added nothing.
bool KeepEarlierRetriever(formats::Node& root, const KdrProject& project);
