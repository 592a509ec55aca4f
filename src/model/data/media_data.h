// The items of a data tree. Each mirrors one entry of the engine's project.
#pragma once

#include "engines/kdrBurn.h"
#include "model/media_base.h"

class CMediaDataFolder;

class CMediaData : public CMediaBase, public TWrapped<IMediaData>
{
public:
    STDMETHODIMP get_Name(BSTR* name) final { return ReturnText(name, m_record.name); }
    STDMETHODIMP set_Name(BSTR name) final;
    STDMETHODIMP get_FileName(BSTR* path) final { return ReturnText(path, m_record.fileText); }
    STDMETHODIMP get_FolderPath(BSTR* path) final { return ReturnText(path, m_record.folderText); }

    virtual CMediaDataFolder* AsFolder() { return nullptr; }
    CMediaDataFolder* Parent() const { return m_pParent; }
    NodeItemRecord& Record() { return m_record; }

protected:
    CMediaData(const ProjectContext* project, CMediaDataFolder* parent) : CMediaBase(project), m_pParent(parent) {}

private:
    CMediaDataFolder* const m_pParent; // null for the root
    NodeItemRecord m_record = {};
};

class CMediaDataFile final : public CMediaData, public TWrapped<IMediaDataFile>
{
public:
    static constexpr wchar_t kClassName[] = L"MediaDataFileClass";

    CMediaDataFile(const ProjectContext* project, CMediaDataFolder* parent) : CMediaData(project, parent) {}

    /// Makes an item in no project a result of a comparison with a disc: a path without a name.
    void SetFilePath(std::wstring_view path);

private:
    std::wstring m_ownPath;
};
