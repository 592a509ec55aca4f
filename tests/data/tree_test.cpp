// The data tree, and that it stays in step with the engine's.
#include "data_test.h"

namespace
{
/// Makes every engine folder refuse to remove the children of one name while it lives.
class StubbornItem
{
public:
    StubbornItem(FolderNode* anyFolder, const wchar_t* name) : m_slot((*reinterpret_cast<Remove**>(anyFolder))[5])
    {
        DWORD before;
        VirtualProtect(&m_slot, sizeof m_slot, PAGE_EXECUTE_READWRITE, &before);
        s_name = name;
        s_original = std::exchange(m_slot, RemoveItem);
    }

    ~StubbornItem() { m_slot = s_original; }

private:
    using Remove = HRESULT(__stdcall*)(FolderNode*, int);

    static HRESULT __stdcall RemoveItem(FolderNode* folder, int child)
    {
        NodeItemInfo info;
        Require(folder->GetItemInfo(child, &info));
        return info.name == s_name ? E_ACCESSDENIED : s_original(folder, child);
    }

    Remove& m_slot;
    static inline std::wstring s_name;
    static inline Remove s_original;
};
} // namespace

class Tree : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        for (const wchar_t* path :
             {L"a.txt", L"outer\\b.txt", L"outer\\inner\\c.txt", L"outer\\other\\d.txt", L"z.txt"})
            WriteBytes(JoinPath(L"tree", path), ToAnsi(path));
        const Replace<kdrGetRootNode> watch(
            [this](KdrProject* engine) { return engineRoot = Replace<kdrGetRootNode>::Original(engine); });
        project = ProjectOf(L"tree");
        root = Root(project);
        outer = Child(root, L"outer").As<IMediaDataFolder>();
    }

    CComPtr<IBurnPrj> project;
    CComPtr<IMediaDataFolder> root, outer;
    FolderNode* engineRoot;
};

TEST_F(Tree, ItemsKnowTheirSourceAndTheirParent)
{
    const auto file = Get(outer, &IMediaDataFolder2::CreateFile, Text(L"tree\\a.txt"), Text(L"another name"));
    EXPECT_THAT(Names(outer), ElementsAre(L"b.txt", L"inner", L"other", L"another name"));
    EXPECT_EQ(Get(file, &IMediaData::get_FileName), FullPath(L"tree\\a.txt"));
    EXPECT_EQ(Get(file, &IMediaData::get_FolderPath), FullPath(L"tree\\"));
    EXPECT_EQ(Get(outer, &IMediaDataFolder::get_ParentFolder), root);
    EXPECT_EQ(Get(root, &IMediaDataFolder::get_ParentFolder), nullptr);
}

TEST_F(Tree, BadNamesAndSourcesAreRefusedAndChangeNothing)
{
    const std::wstring names[] = {L"", L"x\\y", L"x/y", L"..", L"a.txt", L"outer", std::wstring(300, L'n')};
    CComPtr<IMediaDataFile> file;
    for (const std::wstring& name : names)
    {
        SCOPED_TRACE(ToAnsi(name));
        EXPECT_EQ(root.As<IMediaDataFolder2>()->CreateFile(Text(L"tree\\z.txt"), Text(name), file.Put()), E_FAIL);
        EXPECT_HRESULT_FAILED(root->CreateFolder(Text(name), CComPtr<IMediaDataFolder>().Put()));
        EXPECT_HRESULT_FAILED(Child(root, L"z.txt").As<IMediaBase>()->set_Name(Text(name)));
    }
    for (const wchar_t* source : {L"missing", L"tree", L"", L"tree\\a.txt"})
        EXPECT_EQ(root->CreateFile(Text(source), file.Put()), E_FAIL) << source;
    EXPECT_EQ(root.As<IMediaBase>()->set_Name(Text(L"root")), E_FAIL);

    EXPECT_THAT(Names(root), ElementsAre(L"a.txt", L"outer", L"z.txt"));
    ASSERT_OK(BurnImage(project, L"out.iso"));
    EXPECT_EQ(Difference("tree", "out.iso"), "");
}

TEST_F(Tree, RenamingAndDeletingReachTheDiscAndFreeTheName)
{
    EXPECT_OK(Child(root, L"a.txt").As<IMediaBase>()->set_Name(Text(L"first.txt")));
    EXPECT_OK(Child(root, L"outer").As<IMediaBase>()->set_Name(Text(L"a.txt")));
    EXPECT_OK(Delete(outer, L"inner"));
    EXPECT_OK(Delete(root, L"z.txt"));
    AddFolder(root, L"z.txt");
    EXPECT_THAT(Names(root), ElementsAre(L"first.txt", L"a.txt", L"z.txt"));

    ASSERT_OK(BurnImage(project, L"out.iso"));
    Host("cd tree; mv a.txt first.txt; mv outer a.txt; rm -r a.txt/inner z.txt; mkdir z.txt");
    EXPECT_EQ(Difference("tree", "out.iso"), "");

    EXPECT_OK(root->RemoveAll());
    EXPECT_THAT(Names(root), IsEmpty());
    ASSERT_OK(Burn(project));
    EXPECT_EQ(Host("isoinfo -f -i out.iso"), "");
}

TEST_F(Tree, AFolderDeletesOnlyItsOwnChildren)
{
    const auto twin = ProjectOf(L"tree");
    for (CComPtr<IMediaData> stranger : {Child(outer, L"b.txt"), Child(Root(twin), L"a.txt"), CComPtr<IMediaData>()})
    {
        const IMediaData* const before = stranger;
        EXPECT_EQ(root->DeleteData(stranger.Address()), E_FAIL);
        EXPECT_EQ(stranger, before);
    }
    EXPECT_THAT(Names(root), ElementsAre(L"a.txt", L"outer", L"z.txt"));
}

TEST_F(Tree, DeletingTheCurrentFolderOrOneAboveItClearsIt)
{
    const auto tree = Get(project, &IOrvanePrj::get_MediaDataTree);
    EXPECT_EQ(Get(tree, &IMediaDataTree::get_CurrentFolder), nullptr);

    ASSERT_OK(tree->set_CurrentFolder(Child(outer, L"inner").As<IMediaDataFolder>()));
    ASSERT_OK(Delete(root, L"a.txt"));
    EXPECT_EQ(Get(Get(tree, &IMediaDataTree::get_CurrentFolder), &IMediaData::get_Name), L"inner");
    ASSERT_OK(Delete(outer, L"inner"));
    EXPECT_EQ(Get(tree, &IMediaDataTree::get_CurrentFolder), nullptr);

    ASSERT_OK(tree->set_CurrentFolder(Child(outer, L"other").As<IMediaDataFolder>()));
    ASSERT_OK(Delete(root, L"outer"));
    EXPECT_EQ(Get(tree, &IMediaDataTree::get_CurrentFolder), nullptr);
}

TEST_F(Tree, WhatTheEngineKeepsStaysInTheTree)
{
    {
        const StubbornItem stubborn(engineRoot, L"outer");
        CComPtr<IMediaData> item = Child(root, L"outer");
        EXPECT_EQ(root->DeleteData(item.Address()), E_ACCESSDENIED);
        EXPECT_NE(item, nullptr);
        EXPECT_THAT(Names(root), ElementsAre(L"a.txt", L"outer", L"z.txt"));

        EXPECT_EQ(root->RemoveAll(), E_ACCESSDENIED);
        EXPECT_THAT(Names(root), ElementsAre(L"outer"));
    }
    EXPECT_OK(Delete(root, L"outer"));
}
