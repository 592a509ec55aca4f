#pragma once

#include "engines/kdrBurn.h"
#include "platform/handles.h"

#include <optional>
#include <string>

/// What a secured disc needs beside the client's files, for the length of one burn: a session key, the encryption
/// hook, and the key files and the retriever in its root. The data tree never shows these entries.
class CSecuredDisc
{
public:
    explicit CSecuredDisc(KdrProject* project) : m_pProject(project) {}
    CSecuredDisc(const CSecuredDisc&) = delete;

    /// Takes back whatever the preparation did, also when it failed half-way.
    ~CSecuredDisc();

    /// Fails while another secured burn runs in this process, whose key and hook it would need, or in the same
    /// working folder.
    HRESULT PrepareSecuredDisc(std::wstring_view password);

private:
    void CleanupSecuredDisc();
    bool RootHolds(std::wstring_view name) const;

    KdrProject* const m_pProject;
    FolderNode* m_pRoot = nullptr;
    bool m_bOwnsKey = false;
    CHandle m_folderClaim;
    std::optional<int> m_clientEntries; // what follows them in the root was added here
    std::wstring m_hiddenRetriever;
};
