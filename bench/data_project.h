#pragma once

#include "platform/com_types.h"

#include <TQ_OrvaneSDK.h>

/// A data project that lasts as long as the object.
struct DataProject
{
    explicit DataProject(IOrvaneSDK* owner) : sdk(owner)
    {
        ThrowIfFailed(sdk->CreateProject(ORVANPROJECT_TYPE_CREATE_DATA, 0, project.Put()));
        CComPtr<IMediaDataTree> tree;
        ThrowIfFailed(project.As<IOrvanePrj>()->get_MediaDataTree(tree.Put()));
        ThrowIfFailed(tree->get_RootFolder(root.Put()));
    }

    ~DataProject()
    {
        root.Reset();
        sdk->DeleteProject(project.Address());
    }

    IOrvaneSDK* sdk;
    CComPtr<IBurnPrj> project;
    CComPtr<IMediaDataFolder> root;
};
