#pragma once

#include "cipher/cipher.h"
#include "common/boundary.h"
#include "kdrBurn/compilation.h"
#include "kdrBurn/tree.h"

#include <TQ_OrvaneSDK.h>

#include <list>

/// All of a project that a duplicate takes over, apart from the tree.
struct ProjectProperties : BurnOptions
{
    int type = ORVANPROJECT_TYPE_CREATE_DATA;
    int discType = DSCTYPE_CD; // only kept for the client: the disc in the drive decides what fits
    int discSize = KDB_DVD_SIZE_DVD5;
    DWORD fileSystems = formats::kJoliet;
    std::wstring title;
    std::optional<formats::Node> baseBootImage;
    std::optional<Secret> password = Secret(); // none after loading a project that had one
    std::vector<formats::Node> baseRetriever;  // as the preparation of the last secured burn found it
};

struct KdrProject : ProjectProperties
{
    /// An empty project. Fails with E_INVALIDARG for a type that holds no data.
    explicit KdrProject(int projectType);

    bool IsSecured() const
    {
        return type == ORVANPROJECT_TYPE_CREATE_SECURE_DATA || type == ORVANPROJECT_TYPE_EDIT_SECURE_DATA;
    }

    CFolder root;
    /// The discs of each kdrBeginSpanDisc that has not ended yet. A sink may count the discs while they are burned.
    std::list<std::vector<Compilation>> spans;
};
