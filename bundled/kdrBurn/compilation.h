// What a job burns: a project as it stood when the job began. Nothing that happens to the project reaches it.
#pragma once

#include "common/source.h"
#include "kdrBurn/base_disc.h"

#include <memory>

struct KdrProject;

/// What a project says about its burn, apart from the content.
struct BurnOptions
{
    int drive = 0;
    BurnSettings settings{};
    bool followsAudio = false;    // the data session of a CD-Extra disc
    std::optional<BaseDisc> base; // of an append or edit project, which never erases a disc
};

struct Compilation : BurnOptions
{
    formats::Volume volume;
    /// Those of the volume's files, in the order of the tree. A file's `origin` points to its own.
    std::vector<std::shared_ptr<const Source>> sources;
    std::shared_ptr<const Source> bootSource;
    /// Whether some file's bytes are to be had only from the base disc.
    bool needsBase = false;
    /// A later disc of a span must be blank: a used one may be the disc before it, which could not be ejected.
    bool continuesSpan = false;
};

/// Fails for a bootable project that has no boot image.
Compilation Compile(const KdrProject& project);

/// For questions of size, which a client may ask before it has chosen the boot image.
Compilation CompileToMeasure(const KdrProject& project);

/// Null for a folder, and for a file of the base disc.
inline const Source* SourceOf(const formats::Node& node) { return static_cast<const Source*>(node.origin); }
