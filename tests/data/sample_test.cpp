// The sample program burn_folder.exe.
#include "data_test.h"

class Sample : public DataTest
{
protected:
    /// A manifest stands in for the registration, because the registry is shared with the tests that run beside this.
    void SetUp() override
    {
        wchar_t clsid[40];
        StringFromGUID2(CLSID_SingletonCollection, clsid, std::size(clsid));
        WriteBytes(L"sdk\\burn_folder.exe.manifest", Format(R"(
            <assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
              <assemblyIdentity type="win32" name="burn_folder" version="1.0.0.0"/>
              <file name="TQ_OrvaneSDK.dll"><comClass clsid="%S" threadingModel="Apartment"/></file>
            </assembly>)",
                                                            clsid));
        WriteBytes(L"Fotos ü\\日本語\\a.bin", Noise(3 * kMiB));
    }
};

TEST_F(Sample, BurnsAFolderToAPathThatTheCodePageCannotSpell)
{
    WriteBytes(L"出力\\像.iso", "earlier");
    EXPECT_EQ(RunProgram(L"sdk\\burn_folder.exe \"Fotos ü\" 出力\\像.iso"), 0u);
    EXPECT_THAT(ReadBytes(L"program.log"), AllOf(HasSubstr("100%"), HasSubstr("像.iso")));
    EXPECT_EQ(Difference("'Fotos ü'", "出力/*"), "");
}

TEST_F(Sample, SaysWhatWentWrong)
{
    EXPECT_EQ(RunProgram(L"sdk\\burn_folder.exe missing out.iso"), 1u);
    EXPECT_THAT(ReadBytes(L"program.log"), AllOf(HasSubstr("cannot read the folder"), HasSubstr("missing: ")));
    EXPECT_EQ(RunProgram(L"sdk\\burn_folder.exe \"Fotos ü\" missing\\out.iso"), 1u);
    EXPECT_THAT(ReadBytes(L"program.log"), HasSubstr("cannot write"));
    EXPECT_FALSE(Exists(L"out.iso"));
}
