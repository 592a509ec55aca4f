// The comparison of an edit project with its disc. Its lists and their items belong to no project: clients may keep
// them without counting, so they stay until the process ends.
#include "model/project/orvane_prj.h"

namespace
{
Owned<CMediaDataArray> ListOf(const SyncFileList& compared)
{
    auto list = MakeOwned<CMediaDataArray>(CMediaDataArray::Kind::Comparison);
    for (const SyncFileRecord& file : compared.files)
    {
        auto item = MakeOwned<CMediaDataFile>(nullptr, nullptr);
        item->SetFilePath(FieldText(file.path));
        list->Append(std::move(item));
    }
    return list;
}
} // namespace

// The two flags are never written.
STDMETHODIMP COrvanePrj::GetSyncEditDiscInfo(int* addCount, int* replaceCount, int* removeCount, VARIANT_BOOL*,
                                             VARIANT_BOOL*, IMediaDataArray** add, IMediaDataArray** replace,
                                             IMediaDataArray** remove)
{
    if (!m_context.IsEditProject())
        return E_FAIL;
    if (!addCount || !replaceCount || !removeCount || !add || !replace || !remove)
        return E_POINTER;
    RETURN_IF_FAILED(m_context.CheckIdle());

    SyncDiscInfo info{};
    RETURN_IF_FAILED(kdrSyncDisc(Data(), &info, 1));
    auto addList = ListOf(info.add), replaceList = ListOf(info.replace), removeList = ListOf(info.remove);
    *addCount = info.addCount;
    *replaceCount = info.replaceCount;
    *removeCount = info.removeCount;
    ReturnInterface(add, addList.release());
    ReturnInterface(replace, replaceList.release());
    return ReturnInterface(remove, removeList.release());
}

STDMETHODIMP COrvanePrj::ReleaseSyncEditDiscInfo(IMediaDataArray** add, IMediaDataArray** replace,
                                                 IMediaDataArray** remove)
{
    for (IMediaDataArray** argument : {add, replace, remove})
    {
        if (!argument)
            return E_POINTER;
        // Emptying the list of a folder would hide items that the engine still burns.
        CMediaDataArray* list = ImplCast<CMediaDataArray>(*argument);
        if (!list || list->kind != CMediaDataArray::Kind::Comparison)
            return E_FAIL;
        for (const auto& item : list->Snapshot())
            list->Take(item.get()).release();
    }
    return S_OK;
}
