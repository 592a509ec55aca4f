// What independent readers find in the images.
#include "data_test.h"

namespace
{
void WriteAwkwardTree()
{
    unsigned seed = 0;
    for (const size_t size : {size_t{0}, size_t{1}, kBlock - 1, kBlock, kBlock + 1, kMiB, 2 * kMiB + 7})
        WriteBytes(Format(L"tree\\sizes\\%u.bin", size), Noise(size, ++seed));
    for (const wchar_t* name : {L"no extension", L"two.dots.tar.gz", L"Grüße 日本語.txt", L"a+b [c] & 'd'.txt",
                                L"1\\2\\3\\4\\5\\6\\7\\8\\9\\10\\deep.txt", L"folder.with.dots\\x"})
        WriteBytes(JoinPath(L"tree", name), Noise(100, ++seed));
    // More than one block of directory entries, all alike in the part that ISO 9660 keeps.
    for (int number = 0; number < 70; ++number)
        WriteBytes(Format(L"tree\\many\\a long beginning that all these names have in common %d.txt", number),
                   Noise(10, ++seed));
    Host("mkdir tree/empty; echo lower >tree/case.txt; echo upper >tree/CASE.txt");
}

/// The sorted checksums of the files below a folder, for a file system that cannot keep their names.
std::string Checksums(const std::string& folder)
{
    return Host("find " + folder + " -type f -exec md5sum {} + | cut -c-32 | sort");
}

std::string SevenZipDifference(const std::string& type, const std::string& folder)
{
    return Host("rm -rf got; 7zz x -t" + type + " -ogot out.iso >/dev/null && diff -rq " + folder + " got");
}
} // namespace

using FileSystems = DataTest;

TEST_F(FileSystems, JolietIsTheDefaultAndHasIso9660BeneathIt)
{
    WriteAwkwardTree();
    const auto project = ProjectOf(L"tree");
    ASSERT_OK(project.As<IOrvanePrj>()->set_DiscTitle(Text(L"Holiday")));
    ASSERT_OK(BurnImage(project, L"out.iso"));

    EXPECT_EQ(Difference("tree", "out.iso"), "");
    EXPECT_EQ(SevenZipDifference("iso", "tree"), "");
    // isoinfo knows no Unicode.
    Host(R"(cd tree; find -type f ! -name 'Gr*' | while read -r file; do
                isoinfo -J -i ../out.iso -x "${file#.}" | cmp - "$file" || exit
            done)");
    Host("xorriso -osirrox on -read_fs ecma119 -indev out.iso -extract / plain; chmod -R u+w plain");
    EXPECT_EQ(Checksums("plain"), Checksums("tree"));
    EXPECT_THAT(Host("isoinfo -d -i out.iso"), HasSubstr("Volume id: Holiday"));
    EXPECT_EQ(Get(project, &IBurnPrj::get_EstimateRequireSize), ReadBytes(L"out.iso").size());
}

TEST_F(FileSystems, Iso9660AloneKeepsEveryFileUnderANameOfItsOwn)
{
    WriteAwkwardTree();
    const auto project = ProjectOf(L"tree");
    ASSERT_OK(project.As<IOrvanePrj>()->set_FileSystem(FISYS_ISO_ONLY));
    ASSERT_OK(BurnImage(project, L"out.iso"));

    EXPECT_THAT(Host("isoinfo -d -i out.iso"), HasSubstr("NO Joliet present"));
    Host(R"(7zz x -o7zip out.iso
            xorriso -osirrox on -indev out.iso -extract / xorriso; chmod -R u+w xorriso
            mkdir isoinfo; isoinfo -f -i out.iso | grep ';1$' | cat -n | while read -r number file; do
                isoinfo -i out.iso -x "$file" >isoinfo/$number
            done)");
    for (const char* reader : {"7zip", "xorriso", "isoinfo"})
        EXPECT_EQ(Checksums(reader), Checksums("tree")) << reader;
}

TEST_F(FileSystems, UdfOfEveryRevisionAloneAndAsABridge)
{
    WriteAwkwardTree();
    WriteBytes(L"tree\\" + std::wstring(120, L'n'), "too long for Joliet");
    const auto project = ProjectOf(L"tree");
    ASSERT_OK(project.As<IOrvanePrj>()->set_DiscTitle(Text(L"Holiday")));

    for (const auto& [fileSystem, revision] : {std::pair{FISYS_UDF_102, "1.02"},
                                               {FISYS_UDF_150, "1.50"},
                                               {FISYS_UDF_200, "2.00"},
                                               {FISYS_UDF_201, "2.01"},
                                               {FISYS_UDF_BRIDGE, "1.02"}})
    {
        SCOPED_TRACE(fileSystem);
        ASSERT_OK(project.As<IOrvanePrj>()->set_FileSystem(fileSystem));
        ASSERT_OK(BurnImage(project, L"out.iso"));
        EXPECT_EQ(SevenZipDifference("udf", "tree"), "");
        EXPECT_THAT(Host("udfinfo out.iso"),
                    AllOf(HasSubstr(std::string("udfrev=") + revision), HasSubstr("label=Holiday\n"),
                          HasSubstr("integrity=closed"), Not(HasSubstr("Warning")), Not(HasSubstr("Error"))));
        EXPECT_EQ(RunOnHost("isoinfo -f -i out.iso").status == 0, fileSystem == FISYS_UDF_BRIDGE);
    }
    Host("7zz x -tiso -oplain out.iso");
    EXPECT_EQ(Checksums("plain"), Checksums("tree"));
}

TEST_F(FileSystems, NamesThatJolietMustShortenStayApart)
{
    for (const wchar_t* end : {L"a.txt", L"b.txt"})
        WriteBytes(L"tree\\" + std::wstring(150, L'n') + end, ToAnsi(end));
    ASSERT_OK(BurnImage(ProjectOf(L"tree"), L"out.iso"));
    EXPECT_EQ(Host("7zz x -ogot out.iso >/dev/null; grep -h '' got/nnn*.txt | sort"), "a.txt\nb.txt\n");
}

TEST_F(FileSystems, DatesAndTheHiddenAttributeAreKept)
{
    WriteBytes(L"tree\\old.txt", "old");
    WriteBytes(L"tree\\.hidden", "Wine shows such a file as hidden");
    Host("touch -d '2001-02-03 04:05:06 UTC' tree/old.txt");
    const auto project = ProjectOf(L"tree");
    ASSERT_OK(project.As<IOrvanePrj>()->set_FileSystem(FISYS_JOLIET | FISYS_UDF_102));
    ASSERT_OK(BurnImage(project, L"out.iso"));

    for (const std::string type : {"iso", "udf"})
        EXPECT_THAT(Host("TZ=UTC 7zz l -t" + type + " out.iso old.txt"), HasSubstr("2001-02-03 04:05:06")) << type;
    const std::string listing = Host("isoinfo -J -l -i out.iso");
    EXPECT_THAT(listing, HasSubstr(" 01]  .hidden"));
    EXPECT_THAT(listing, HasSubstr(" 00]  old.txt"));
}

TEST_F(FileSystems, AFileOfMoreThan4GiBIsWrittenWhole)
{
    Host("mkdir tree; truncate -s 4G tree/huge; echo the end >>tree/huge");
    ASSERT_OK(BurnImage(ProjectOf(L"tree"), L"out.iso"));
    Host("7zz x -so out.iso huge | cmp - tree/huge");
}

TEST_F(FileSystems, ABootableProjectNeedsABootImageAndCarriesIt)
{
    WriteBytes(L"tree\\a.txt", "a");
    WriteBytes(L"boot.img", Noise(3 * kBlock));
    const auto project = ProjectOf(L"tree", 0, ORVANPROJECT_TYPE_CREATE_BOOTABLE);
    EXPECT_EQ(BurnImage(project, L"out.iso"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));

    const auto boot = project.As<IBootableInfo>();
    ASSERT_OK(boot->set_BootImageFile(Text(L"boot.img")));
    EXPECT_EQ(boot->set_BootImageFile(Text(L"missing.img")), E_FAIL);
    EXPECT_EQ(Get(boot, &IBootableInfo::get_BootImageFile), L"boot.img");
    ASSERT_OK(Burn(project));
    EXPECT_EQ(Difference("tree", "out.iso"), "");
    Host(R"(block=$(xorriso -indev out.iso -report_el_torito plain 2>&1 | awk '/boot img :/ { print $NF }')
            dd if=out.iso bs=2048 skip=$block count=3 status=none | cmp - boot.img)");

    ASSERT_OK(boot->set_Bootable(1)); // not VARIANT_TRUE
    EXPECT_EQ(Get(boot, &IBootableInfo::get_Bootable), VARIANT_FALSE);
    ASSERT_OK(Burn(project));
    EXPECT_THAT(Host("isoinfo -d -i out.iso"), Not(HasSubstr("El Torito")));
}
