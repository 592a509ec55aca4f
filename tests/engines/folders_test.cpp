// Making folders, whoever asks for them: a path through a device ends in a failure, never in a loop.
#include "common/boundary.h"
#include "common/file.h"
#include "support/sdk_test.h"

using Folders = SdkTest;

TEST_F(Folders, APathWhoseParentIsNoShorterFailsCleanly)
{
    // Windows makes a device's path of a name such as CON, and the parent of `\\.\` is `\\.\` again.
    for (const std::wstring& path :
         {FullPath(LR"(made\CON\E)"), FullPath(LR"(made\aux.txt\E\)"), std::wstring(LR"(\\.\AUX\)"),
          std::wstring(LR"(\\.\pipe\E\F)"), std::wstring(LR"(\\.)")})
    {
        SCOPED_TRACE(ToAnsi(path));
        EXPECT_EQ(ResultOf([&] { CreateFolders(path); }), HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME));
    }
    EXPECT_EQ(ResultOf([&] { CreateFolders(FullPath(LR"(made\E\F\)")); }), S_OK);
    EXPECT_EQ(Host("find made | sort"), "made\nmade/E\nmade/E/F\n");
}
