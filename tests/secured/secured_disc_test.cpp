// Secured discs, read back by 7-Zip and by a retriever that knows only the documented format.
#include "engines/KSAFData.h"
#include "engines/kdrBurn.h"
#include "platform/handles.h"
#include "support/sdk_test.h"

#include <map>
#include <optional>
#include <span>

using namespace testing;

namespace
{
using Files = std::map<std::string, std::string>;

constexpr char kPassword[] = "open sesame";
constexpr char kImage[] = "disc.iso";
constexpr char kLoadedDisc[] = "drives/E/disc.iso";
constexpr int kWrongPassword = 2, kDamaged = 3;

// A test goes one way round: Add writes a source file and enters it in the project, BurnImage
// writes disc.iso, Unpack lays its files out in `disc`, Retrieve decrypts these into `out`, and
// FilesIn reads either folder for comparison. All of them work on the same fixed names in the
// current folder, so a later burn or unpacking replaces what an earlier one left.
class SecuredDisc : public SdkTest
{
protected:
    // The password is set for any type; a plain project takes it too, and has it ready for a later
    // conversion.
    static CComPtr<IBurnPrj> NewSecured(ORVAN_PROJECT_TYPE type = ORVANPROJECT_TYPE_CREATE_SECURE_DATA, int drive = 0)
    {
        const auto project = NewProject(type, drive);
        SetPassword(project, kPassword);
        return project;
    }

    static void SetPassword(const CComPtr<IBurnPrj>& project, const std::string& password)
    {
        Require(project.As<ISecuredInfo>()->set_Password(Text(ToWide(password))));
    }

    static CComPtr<IMediaDataFile> Add(IUnknown* folder, const std::string& name, const std::string& content)
    {
        const std::wstring path = FullPath(L"sources\\" + ToWide(name));
        WriteBytes(path, content);
        return Get(folder, &IMediaDataFolder::CreateFile, Text(path));
    }

    static HRESULT BurnImage(IUnknown* project)
    {
        Require(Burner(project)->set_ImagePath(Text(FullPath(ToWide(kImage)))));
        return Burner(project)->Burn(VARIANT_FALSE);
    }

    // Puts the retriever where the product looks for it, beside its DLL. Tests that leave this out
    // expect images without Autorun.inf and DRRetver.
    static void InstallRetriever()
    {
        WriteBytes(L"sdk\\Autorun.inf", "[autorun]");
        WriteBytes(L"sdk\\DRRetver\\bin\\retriever.exe", "program");
    }

    static Files FilesIn(const std::string& folder)
    {
        // `%P` prints each path relative to the folder, with slashes, so `sub/b.txt` is the key of
        // a file in a subfolder.
        Files files;
        std::istringstream names(Host("find " + folder + " -type f -printf '%P\\n'"));
        for (std::string name; std::getline(names, name);)
            files[name] = ReadBytes(ToWide(folder + '/' + name, CP_UTF8));
        return files;
    }

    /// Leaves the image's files in `disc`, and answers their paths.
    static std::string Unpack(const std::string& image)
    {
        // The folder is emptied first, lest files of an earlier image remain. Sorting under
        // LC_ALL=C goes by bytes, capitals before small letters, and xargs joins the paths with
        // spaces into one line.
        return Host("rm -rf disc; 7zz x -odisc " + image + " >/dev/null; find disc -type f -printf '%P\\n' | " +
                    "LC_ALL=C sort | xargs");
    }

    /// From `disc` into `out`.
    static HostResult Retrieve(const std::string& password = kPassword, const std::string& builtInKey = "")
    {
        // `out` is emptied too, so what it holds afterwards comes from this run, even if the run
        // fails. An empty `builtInKey` leaves the argument out altogether.
        return RunOnHost("rm -rf out; mkdir out; $SOURCE/tests/secured/retrieve.py disc out '" + password + "' " +
                         builtInKey);
    }

    static Files Recovered(const std::string& image, const std::string& password = kPassword)
    {
        Unpack(image);
        const HostResult result = Retrieve(password);
        EXPECT_EQ(result.status, 0) << result.output;
        return FilesIn("out");
    }

    static std::vector<std::wstring> RootNames(IUnknown* project)
    {
        std::vector<std::wstring> names;
        for (const auto& item : Items(Get(Root(project), &IMediaDataFolder::get_Datas)))
            names.push_back(Get(item, &IMediaBase::get_Name));
        return names;
    }
};

/// Renames an export in the file of a DLL, for the loader to judge. The new name has the same length and keeps the
/// name table in order, which the loader searches by bisection.
void RenameExport(const std::wstring& dll, std::string_view name, std::string_view newName)
{
    std::string file = ReadBytes(dll);
    // Every structure below is a view into `file`, so writing through one changes the string that
    // is saved at the end.
    const auto& headers =
        *reinterpret_cast<IMAGE_NT_HEADERS*>(&file[reinterpret_cast<IMAGE_DOS_HEADER*>(file.data())->e_lfanew]);
    const std::span sections(IMAGE_FIRST_SECTION(&headers), headers.FileHeader.NumberOfSections);
    // Turns an address in the loaded image into a place in the file. In a section at 0x3000 whose
    // data lies at 0x1200 in the file, the address 0x3010 becomes 0x1210. An address below the
    // section wraps round to a huge unsigned number, so the one comparison covers both ends.
    const auto at = [&](DWORD address) {
        for (const IMAGE_SECTION_HEADER& section : sections)
            if (address - section.VirtualAddress < section.SizeOfRawData)
                return &file[address - section.VirtualAddress + section.PointerToRawData];
        throw std::runtime_error("an address outside the file's sections");
    };
    const auto& exports = *reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(
        at(headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress));
    const std::span names(reinterpret_cast<DWORD*>(at(exports.AddressOfNames)), exports.NumberOfNames);
    const auto found = std::ranges::find(names, name, [&](DWORD address) { return std::string_view(at(address)); });
    if (found == names.end() || newName.size() != name.size())
        throw std::runtime_error("no export of that name, or a new name of another length");
    // The terminator is not copied; the one of the old name stays in place, which is why both
    // lengths must agree.
    newName.copy(at(*found), newName.size());
    WriteBytes(dll, file);
}

constexpr char kRenamedCopyPassword[] = "kdrCopyNoExport"; // between kdrCloseLastSession and kdrCreateProject

/// Leaves the burning engine with what the contract requires and without the optional kdrCopyPassword.
void LeaveOutCopyPassword() { RenameExport(L"sdk\\kdrBurn.dll", kdrCopyPassword.Name(), kRenamedCopyPassword); }

class SecuredDiscWithoutCopyPassword : public SecuredDisc
{
protected:
    // The file has to be changed before the base's SetUp, after which the engine is loaded
    // already.
    void SetUp() override
    {
        LeaveOutCopyPassword();
        SecuredDisc::SetUp();
    }
};

/// In one of the modes, where a call that is not waited for tells its failure by OnException.
class SecuredDiscInMode : public SecuredDisc
{
protected:
    explicit SecuredDiscInMode(ExecuteModelType mode) : mode(mode) {}

    void SetUp() override
    {
        SecuredDisc::SetUp();
        ASSERT_OK(Model()->put_Mode(mode));
        // Only now is there a model to listen to, hence the optional member.
        m_sink.emplace(Model());
    }

    /// What a call answered, or in the unwaited mode what it reported once it was done.
    HRESULT Answer(HRESULT returned)
    {
        if (mode != EMT_Thread_ASync)
            return returned;
        // Here the value says only that the call was taken on, so it must be a success whatever
        // comes of the work.
        EXPECT_OK(returned);
        Get(Model(), &IExecuteModel::get_Mode); // waits for the calls before
        // All failures since the last Clear are found here, also those of calls that did not go
        // through Answer. The first one counts, with its HRESULT as the second number; clearing
        // keeps it from being blamed on the next call.
        const std::vector<Event> failures = m_sink->Events(kOnException);
        m_sink->Clear();
        return failures.empty() ? S_OK : failures.front().numbers.at(1);
    }

    const ExecuteModelType mode;

private:
    std::optional<EventSink> m_sink;
};

const auto kEachMode = Values(EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync);
// Indexed by the value of the mode, so the order must be that of the enumeration.
const std::string kModeNames[] = {"Default", "ThreadSync", "ThreadASync"};

class SecuredDiscInEachMode : public SecuredDiscInMode, public WithParamInterface<ExecuteModelType>
{
protected:
    SecuredDiscInEachMode() : SecuredDiscInMode(GetParam()) {}
};

/// With and without kdrCopyPassword, in each mode.
class SecuredDiscInEachSetting : public SecuredDiscInMode, public WithParamInterface<std::tuple<bool, ExecuteModelType>>
{
protected:
    SecuredDiscInEachSetting() : SecuredDiscInMode(std::get<ExecuteModelType>(GetParam())) {}

    void SetUp() override
    {
        if (!std::get<bool>(GetParam()))
            LeaveOutCopyPassword();
        SecuredDiscInMode::SetUp();
    }
};
} // namespace

TEST_F(SecuredDisc, GivesItsFilesBackForThePasswordAndForNothingElse)
{
    InstallRetriever();
    std::string letter;
    // Over 1.5 million bytes of a repeated text of 17 characters, which takes many pieces and
    // would be easy to find if left in the clear.
    while (letter.size() < 1'500'000)
        letter += "the plain secret ";
    // Beside it, the edge cases: no content at all, and noise that fills two pieces of 65536 bytes
    // to the last byte. Noise must give the same bytes on every call, since the test asks for them
    // again.
    const Files files = {{"empty", ""}, {"letter.txt", letter}, {"sub/two pieces.bin", Noise(2 * 65536)}};
    const auto project = NewSecured();
    Add(Root(project), "empty", "");
    Add(Root(project), "letter.txt", letter);
    Add(Get(Root(project), &IMediaDataFolder::CreateFolder, Text(L"sub")), "two pieces.bin", Noise(2 * 65536));
    ASSERT_OK(Burner(project)->set_Verify(VARIANT_TRUE));
    ASSERT_OK(BurnImage(project));

    const std::string image = ReadBytes(ToWide(kImage));
    EXPECT_EQ(image.find("plain secret"), image.npos);
    // Byte 70,000 lies past the first 65536, so this looks for the second piece.
    EXPECT_EQ(image.find(Noise(2 * 65536).substr(70'000, 16)), image.npos);
    EXPECT_EQ(Unpack(kImage), "Autorun.inf DRRetver/bin/retriever.exe empty.!dr encData.dat encPW.dat letter.txt.!dr "
                              "sub/two pieces.bin.!dr\n");
    EXPECT_EQ(ReadBytes(L"disc\\DRRetver\\bin\\retriever.exe"), "program");
    // In the directory's flags bit 0 means hidden and bit 1 a folder, so 01 is a hidden file and
    // 03 a hidden folder.
    EXPECT_EQ(Host("isoinfo -J -l -i disc.iso | grep -cE ' 0[13]\\] +(Autorun.inf|DRRetver|enc(Data|PW).dat)'"), "4\n")
        << "the four entries are hidden";
    // The boxes start after 8 bytes and take 65588 each, so the second is at 65596; a box begins
    // with its 12 bytes of nonce.
    const std::string stored = ReadBytes(L"disc\\letter.txt.!dr");
    EXPECT_NE(stored.substr(8, 12), stored.substr(8 + 65588, 12)) << "two pieces share their nonce";

    const HostResult result = Retrieve();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "6f00700065006e00200073\n") << "encPW.dat holds the first 11 bytes of 11 characters";
    EXPECT_TRUE(FilesIn("out") == files);
    EXPECT_EQ(Retrieve("open sesamE").status, kWrongPassword);
    EXPECT_THAT(FilesIn("out"), IsEmpty());

    // The project is as before, and its next burn has another key.
    EXPECT_THAT(RootNames(project), ElementsAre(L"empty.!dr", L"letter.txt.!dr", L"sub"));
    EXPECT_EQ(GetFileAttributesW(L"sdk\\DRRetver\\bin\\retriever.exe") & FILE_ATTRIBUTE_HIDDEN, 0u);
    ASSERT_OK(BurnImage(project));
    EXPECT_TRUE(Recovered(kImage) == files);
    EXPECT_NE(ReadBytes(L"disc\\letter.txt.!dr").substr(100, 16), stored.substr(100, 16));
}

TEST_F(SecuredDisc, DamageIsNoticed)
{
    const auto project = NewSecured();
    // 100,000 bytes need two boxes, and all four files have the same content, which matters for
    // the splice below.
    for (const char* name : {"changed", "cut", "spliced", "sound"})
        Add(Root(project), name, Noise(100'000));
    ASSERT_OK(BurnImage(project));
    EXPECT_EQ(Unpack(kImage), "changed.!dr cut.!dr encData.dat encPW.dat sound.!dr spliced.!dr\n");

    constexpr size_t kSecondBox = 8 + 65588;
    std::string changed = ReadBytes(L"disc\\changed.!dr");
    changed.back() ^= 1;
    WriteBytes(L"disc\\changed.!dr", changed);
    // Cut exactly between two boxes, so the box that is left is whole, and only the missing end
    // can give the file away.
    WriteBytes(L"disc\\cut.!dr", ReadBytes(L"disc\\cut.!dr").substr(0, kSecondBox));
    // The second box comes from another file, but from the same place, the same content and the
    // same disc. It is sound in itself; it just belongs elsewhere.
    WriteBytes(L"disc\\spliced.!dr", ReadBytes(L"disc\\spliced.!dr").substr(0, kSecondBox) +
                                         ReadBytes(L"disc\\sound.!dr").substr(kSecondBox));

    EXPECT_EQ(Retrieve().status, kDamaged);
    EXPECT_THAT(FilesIn("out"), ElementsAre(Key("sound")));
}

TEST_F(SecuredDisc, TheBuiltInKeyIsASettingAndThePasswordMayBeEmpty)
{
    const std::string key = "000102030405060708090a0b0c0d0eFF";
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_SECURE_DATA);
    Add(Root(project), "a.txt", "content");
    ASSERT_OK(project.As<IOrvanePrj>()->set_FileSystem(FISYS_ISO_ONLY)); // whose names lose the suffix

    // The value is no valid key, and the burn fails rather than take some other. The file is read
    // again for the next burn, in the same process.
    WriteBytes(L"sdk\\engines.ini", "[Secured]\nBuiltInKey=short\n");
    EXPECT_EQ(BurnImage(project), E_FAIL);
    WriteBytes(L"sdk\\engines.ini", "[Secured]\nBuiltInKey=" + key + "\n");
    ASSERT_OK(BurnImage(project));

    Unpack(kImage);
    EXPECT_EQ(Retrieve("", key).status, 0);
    EXPECT_THAT(FilesIn("out"), ElementsAre(Pair(_, "content")));
}

TEST_F(SecuredDisc, AFailureToEncryptFailsTheBurnAndLeavesNothingBehind)
{
    InstallRetriever();
    const auto project = NewSecured();
    Add(Root(project), "a.txt", "content");
    // The obstacle is a temporary of the caller, which lives until the call is over: it stands
    // during the burn and is gone before the next statement. A failed burn must leave neither an
    // image nor a temporary file whose name ends in a tilde.
    const auto expectFailure = [&](const char* what, const auto& /* obstacle */, HRESULT result = E_FAIL) {
        SCOPED_TRACE(what);
        EXPECT_EQ(BurnImage(project), result);
        EXPECT_FALSE(Exists(ToWide(kImage)));
        EXPECT_EQ(Host("find temp -name '*~'"), "");
    };
    // Lets the first call through and fails the second. The burn encrypts encData.dat first and
    // encPW.dat after it, so this one hits the latter.
    const auto failSecond = [calls = 0](const wchar_t* source, const wchar_t* target) mutable -> BOOL {
        return ++calls != 2 && Replace<kEncryptWithDefaultKey>::Original(source, target);
    };
    const HRESULT notEncrypted = HRESULT_FROM_WIN32(ERROR_ENCRYPTION_FAILED);

    expectFailure("another program's burn in the working folder",
                  CHandle(CreateFileW(L"temp\\encData.lock", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)));
    expectFailure("no key", Replace<kGetSessionKey>(FALSE));
    expectFailure("no encryption data", Replace<kdrSaveEncryptData>(E_FAIL));
    expectFailure("encData.dat", Replace<kEncryptWithDefaultKey>(FALSE));
    expectFailure("encPW.dat", Replace<kEncryptWithDefaultKey>(failSecond));
    expectFailure("not added", Replace<kdrAddFileList>(E_FAIL));
    // Here the engine claims success but adds nothing; the burn must notice that the files are not
    // there.
    expectFailure("passed over", Replace<kdrAddFileList>(S_OK));
    // These two break the encryption of the content itself, which has an error code of its own.
    expectFailure("key not set", Replace<kSetSessionKey>(FALSE), notEncrypted);
    expectFailure("block", Replace<kEncryptData>(FALSE), notEncrypted);

    ASSERT_OK(BurnImage(project));
    EXPECT_EQ(Recovered(kImage), (Files{{"a.txt", "content"}}));
}

TEST_F(SecuredDisc, TheTemporaryPasswordFileIsOverwritten)
{
    const auto project = NewSecured();
    // A second name keeps the file's bytes when the first is deleted.
    const Replace<kEncryptWithDefaultKey> spy([](const wchar_t* source, const wchar_t* target) {
        if (std::wstring_view(source).ends_with(L"encPW.dat~"))
            Host("ln temp/encPW.dat~ kept");
        return Replace<kEncryptWithDefaultKey>::Original(source, target);
    });
    ASSERT_OK(BurnImage(project));
    // 11 zero bytes, as many as the password's characters: the file was overwritten in its full
    // length before it was deleted.
    EXPECT_EQ(ReadBytes(L"kept"), std::string(strlen(kPassword), '\0'));
}

TEST_F(SecuredDisc, OnlyItsOwnTypeDecidesWhetherAProjectEncrypts)
{
    const auto secured = NewSecured();
    // Made after the secured one and before anything is added to that, so the project made last
    // must not decide.
    const auto plain = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    Add(Root(secured), "a.txt", "first");
    ASSERT_OK(BurnImage(secured));
    Add(Root(plain), "b.txt", "second");
    ASSERT_OK(BurnImage(plain));
    Unpack(kImage);
    EXPECT_EQ(FilesIn("disc"), (Files{{"b.txt", "second"}}));

    Add(Root(secured), "c.txt", "third");
    ASSERT_OK(BurnImage(secured));
    EXPECT_EQ(Unpack(kImage), "a.txt.!dr c.txt.!dr encData.dat encPW.dat\n");
    EXPECT_THAT(ReadBytes(ToWide(kImage)), Not(HasSubstr("third")));

    // Should the mode ever be wrong, the burn fails rather than write a file in the clear.
    const Replace<kdrStartAddEncryptFile> stuck([] {});
    // Made for its effect on the engine alone: with the start function replaced by nothing, the
    // secured project cannot switch encryption on again.
    NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    Add(Root(secured), "d.txt", "fourth");
    EXPECT_EQ(BurnImage(secured), E_FAIL);
}

TEST_F(SecuredDisc, AClientsEntryUnderAReservedNameFailsTheBurnAndStays)
{
    const auto project = NewSecured();
    const auto file = Add(Root(project), "a.txt", "content").As<IMediaBase>();
    // The retriever is not installed here, yet its names are reserved. The last one, in small
    // letters, shows that case does not matter.
    for (const wchar_t* name : {kEncryptionDataName, kPasswordFileName, kAutorunName, L"drretver"})
    {
        ASSERT_OK(file->set_Name(Text(name)));
        EXPECT_EQ(BurnImage(project), E_FAIL);
    }
    ASSERT_OK(file->set_Name(Text(L"renamed")));
    ASSERT_OK(BurnImage(project));
    EXPECT_EQ(Recovered(kImage), (Files{{"renamed", "content"}}));
    // The client's name replaced the whole of `a.txt.!dr`, so the disc has `renamed` without the
    // suffix. Its content is encrypted all the same.
    EXPECT_NE(ReadBytes(L"disc\\renamed"), "content");
}

TEST_F(SecuredDisc, ConvertingAProjectKeepsItsNamesAndProperties)
{
    const auto project = NewSecured(ORVANPROJECT_TYPE_CREATE_DATA);
    const auto media = project.As<IOrvanePrj>();
    const auto folder = Get(Root(project), &IMediaDataFolder::CreateFolder, Text(L"sub"));
    ASSERT_OK(Add(Root(project), "a.txt", "first").As<IMediaBase>()->set_Name(Text(L"renamed.txt")));
    ASSERT_OK(media->set_DiscTitle(Text(L"Title")));
    ASSERT_OK(media->set_FileSystem(FISYS_UDF_150));
    ASSERT_OK(media->set_DiscType(DSCTYPE_DVD));
    const auto expectProperties = [&](ORVAN_PROJECT_TYPE type) {
        EXPECT_EQ(Get(project, &IBurnPrj::get_ProjectType), type);
        EXPECT_EQ(Get(media, &IOrvanePrj::get_DiscTitle), L"Title");
        EXPECT_EQ(Get(media, &IOrvanePrj::get_FileSystem), DWORD{FISYS_UDF_150});
        EXPECT_EQ(Get(media, &IOrvanePrj::get_DiscType), DSCTYPE_DVD);
    };
    const Files files = {{"renamed.txt", "first"}, {"sub/b.txt", "second"}};

    // A conversion to the kind that the project already has is refused.
    EXPECT_EQ(media->DisSecured(), E_FAIL);
    ASSERT_OK(media->Secured());
    EXPECT_EQ(media->Secured(), E_FAIL);
    expectProperties(ORVANPROJECT_TYPE_CREATE_SECURE_DATA);
    // `folder` was fetched before the conversion and must still lead into the project.
    Add(folder, "b.txt", "second");
    ASSERT_OK(BurnImage(project));
    EXPECT_EQ(Unpack(kImage), "encData.dat encPW.dat renamed.txt.!dr sub/b.txt.!dr\n");
    EXPECT_EQ(Recovered(kImage), files);

    // A conversion that fails half-way changes nothing.
    Host("mv sources/b.txt away");
    // Converting needs the source files again, so one that is away makes it fail. The names still
    // end in the suffix, so the project is still the secured one.
    EXPECT_EQ(media->DisSecured(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_THAT(RootNames(project), ElementsAre(L"sub", L"renamed.txt.!dr"));
    Host("mv away sources/b.txt");

    ASSERT_OK(media->DisSecured());
    expectProperties(ORVANPROJECT_TYPE_CREATE_DATA);
    ASSERT_OK(BurnImage(project));
    Unpack(kImage);
    EXPECT_EQ(FilesIn("disc"), files);
}

TEST_F(SecuredDisc, ALoadedProjectBurnsUnderThePasswordThatWasSet)
{
    const auto saved = NewSecured();
    Add(Root(saved), "a.txt", "content");
    ASSERT_OK(saved.As<IOrvanePrj>()->Save(Text(FullPath(L"project"))));
    EXPECT_THAT(ReadBytes(L"project"), Not(HasSubstr(kPassword)));

    const auto loaded = NewProject(ORVANPROJECT_TYPE_NULL);
    ASSERT_OK(loaded.As<IOrvanePrj>()->Load(Text(FullPath(L"project"))));
    EXPECT_EQ(BurnImage(loaded), E_FAIL); // not silently under the empty one
    SetPassword(loaded, "another");
    // A password of 260 characters is refused, and the one set before stays in force, as the burn
    // below shows.
    EXPECT_EQ(loaded.As<ISecuredInfo>()->set_Password(Text(std::wstring(260, L'x'))), E_FAIL);
    Add(Root(loaded), "b.txt", "more");
    ASSERT_OK(BurnImage(loaded));
    EXPECT_EQ(Unpack(kImage), "a.txt.!dr b.txt.!dr encData.dat encPW.dat\n");
    EXPECT_EQ(Recovered(kImage, "another"), (Files{{"a.txt", "content"}, {"b.txt", "more"}}));
}

// Without kdrCopyPassword a conversion cannot carry a loaded project's lack of a password over, yet answers the same.
TEST_P(SecuredDiscInEachSetting, ConvertingALoadedProjectStillWantsItsPassword)
{
    const auto saved = NewSecured();
    Add(Root(saved), "a.txt", "content");
    ASSERT_OK(saved.As<IOrvanePrj>()->Save(Text(FullPath(L"project"))));
    const auto load = [&](const wchar_t* file) {
        const auto loaded = NewProject(ORVANPROJECT_TYPE_NULL);
        EXPECT_EQ(Answer(loaded.As<IOrvanePrj>()->Load(Text(FullPath(file)))), S_OK);
        return loaded;
    };
    // There and back, so the project ends with the type it had, but has been converted twice.
    const auto convert = [&](const CComPtr<IBurnPrj>& project) {
        EXPECT_EQ(Answer(project.As<IOrvanePrj>()->DisSecured()), S_OK);
        EXPECT_EQ(Answer(project.As<IOrvanePrj>()->Secured()), S_OK);
    };
    const auto expectRefused = [&](const CComPtr<IBurnPrj>& project) {
        EXPECT_EQ(Answer(BurnImage(project)), E_FAIL); // not under the empty password, which opens the disc for anyone
        EXPECT_FALSE(Exists(ToWide(kImage)));
    };

    const auto loaded = load(L"project");
    convert(loaded);
    expectRefused(loaded);
    {
        SCOPED_TRACE("saved and loaded again");
        // The lack of a password must outlast the file as well.
        EXPECT_EQ(Answer(loaded.As<IOrvanePrj>()->Save(Text(FullPath(L"converted")))), S_OK);
        const auto reloaded = load(L"converted");
        expectRefused(reloaded);
        convert(reloaded);
        expectRefused(reloaded);

        // The empty password counts once it is set.
        EXPECT_EQ(Answer(reloaded.As<ISecuredInfo>()->set_Password(Text(L""))), S_OK);
        ASSERT_EQ(Answer(BurnImage(reloaded)), S_OK);
        EXPECT_EQ(Recovered(kImage, ""), (Files{{"a.txt", "content"}}));
    }

    EXPECT_EQ(Answer(loaded.As<ISecuredInfo>()->set_Password(Text(L"another"))), S_OK);
    convert(loaded);
    ASSERT_EQ(Answer(BurnImage(loaded)), S_OK);
    EXPECT_EQ(Recovered(kImage, "another"), (Files{{"a.txt", "content"}}));
    EXPECT_EQ(Retrieve("").status, kWrongPassword);

    // A new project has the empty password, also after a conversion.
    const auto fresh = NewProject(ORVANPROJECT_TYPE_CREATE_DATA);
    Add(Root(fresh), "b.txt", "new");
    EXPECT_EQ(Answer(fresh.As<IOrvanePrj>()->Secured()), S_OK);
    ASSERT_EQ(Answer(BurnImage(fresh)), S_OK);
    EXPECT_EQ(Recovered(kImage, ""), (Files{{"b.txt", "new"}}));
}

std::string SettingName(const TestParamInfo<SecuredDiscInEachSetting::ParamType>& setting)
{
    // Gives names such as WithCopyDefault or WithoutCopyThreadSync. GoogleTest wants them unique
    // and without blanks or punctuation.
    const auto [copies, mode] = setting.param;
    return (copies ? "WithCopy" : "WithoutCopy") + kModeNames[mode];
}

INSTANTIATE_TEST_SUITE_P(, SecuredDiscInEachSetting,
                         Combine(Values(true, false), Values(EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync)),
                         SettingName);

TEST_F(SecuredDiscWithoutCopyPassword, ConvertingGivesTheNewProjectThePasswordThatWasSet)
{
    const HMODULE engine = GetModuleHandleW(FullPath(L"sdk\\kdrBurn.dll").c_str());
    // The old name must be gone, while the new one and another that sorts after it are still
    // found.
    ASSERT_EQ(GetProcAddress(engine, kdrCopyPassword.Name()), nullptr);
    ASSERT_NE(GetProcAddress(engine, kRenamedCopyPassword), nullptr) << "the name table is still in order";
    ASSERT_NE(GetProcAddress(engine, kdrCreateProject.Name()), nullptr);

    const auto project = NewSecured(ORVANPROJECT_TYPE_CREATE_DATA);
    const auto media = project.As<IOrvanePrj>();
    Add(Root(project), "a.txt", "content");
    ASSERT_OK(media->Secured());
    ASSERT_OK(BurnImage(project));
    EXPECT_EQ(Recovered(kImage), (Files{{"a.txt", "content"}}));
    EXPECT_EQ(Retrieve("").status, kWrongPassword);

    ASSERT_OK(media->DisSecured());
    ASSERT_OK(BurnImage(project));
    Unpack(kImage);
    EXPECT_EQ(FilesIn("disc"), (Files{{"a.txt", "content"}}));
}

TEST_F(SecuredDisc, EditingKeepsTheEarlierFilesAndTheRetriever)
{
    AddDrive('E', "CD-R");
    InstallRetriever();
    const auto first = NewSecured(ORVANPROJECT_TYPE_CREATE_SECURE_DATA, 'E');
    Add(Root(first), "old.txt", "earlier");
    ASSERT_OK(Burner(first)->Burn(VARIANT_FALSE));
    // With the sources and the retriever's folder gone, the edit can take them only from the disc,
    // while Autorun.inf has a newer version to take. The copy is for comparing.
    Host("rm -r sources sdk/DRRetver; echo newer > sdk/Autorun.inf; cp drives/E/disc.iso before.iso");

    const auto edit = NewProject(ORVANPROJECT_TYPE_EDIT_SECURE_DATA, 'E');
    // The four entries of the product's own are on the disc but are not shown to the client.
    EXPECT_THAT(RootNames(edit), ElementsAre(L"old.txt.!dr"));
    Add(Root(edit), "new.txt", "later");
    SetPassword(edit, "another");
    // The earlier files are under the first password, so another is refused, and the disc must
    // stay as it was.
    EXPECT_EQ(Burner(edit)->Burn(VARIANT_FALSE), E_FAIL);
    Host("cmp before.iso drives/E/disc.iso");

    SetPassword(edit, kPassword);
    ASSERT_OK(Burner(edit)->Burn(VARIANT_TRUE));
    ASSERT_OK(Burner(edit)->Burn(VARIANT_FALSE));
    // Each burn has a key of its own, yet one password opens the files of both.
    EXPECT_EQ(Recovered(kLoadedDisc), (Files{{"new.txt", "later"}, {"old.txt", "earlier"}}));
    EXPECT_EQ(Host("cat disc/Autorun.inf disc/DRRetver/bin/*"), "newer\nprogram");
}

TEST_F(SecuredDisc, EachDiscOfASpanOpensByItself)
{
    // Two files of 1 MiB each do not fit on one disc of this drive, so the burn goes on to a
    // second one. The first ends up among the ejected discs.
    AddDrive('E', "CD-R", 1000);
    const auto project = NewSecured(ORVANPROJECT_TYPE_CREATE_SECURE_DATA, 'E');
    Add(Root(project), "a.bin", Noise(1 << 20, 1));
    Add(Root(project), "b.bin", Noise(1 << 20, 2));
    ASSERT_OK(Burner(project)->Burn(VARIANT_FALSE));

    EXPECT_TRUE(Recovered("drives/E/ejected/0001/disc.iso") == (Files{{"a.bin", Noise(1 << 20, 1)}}));
    EXPECT_TRUE(Recovered(kLoadedDisc) == (Files{{"b.bin", Noise(1 << 20, 2)}}));
}

// Only someone who knows the password can write a key list, and one of anything but whole keys is damage.
TEST_P(SecuredDiscInEachMode, AnEditTakesOnlyWholeKeys)
{
    AddDrive('E', "CD-R");
    // 16 and 32 are the good lengths; the others are an empty list and lists with a broken key.
    for (const int length : {16, 32, 0, 15, 19, 33})
    {
        SCOPED_TRACE(length);
        // On a plain disc, for want of a way to make the product write such a list.
        Host("rm -rf drives/E/* before; $SOURCE/tests/secured/seal_keys.py encData.dat '" + std::string(kPassword) +
             "' " + std::to_string(length));
        const auto plain = NewProject(ORVANPROJECT_TYPE_CREATE_DATA, 'E');
        Get(Root(plain), &IMediaDataFolder::CreateFile, Text(FullPath(L"encData.dat")));
        ASSERT_EQ(Answer(Burn(plain)), S_OK);
        Host("cp -r drives/E before");

        const auto edit = NewProject(ORVANPROJECT_TYPE_EDIT_SECURE_DATA, 'E');
        EXPECT_EQ(Answer(edit.As<ISecuredInfo>()->set_Password(Text(ToWide(kPassword)))), S_OK);
        Add(Root(edit), "new.txt", "later");
        // Zero leaves no remainder either, so the empty list has to be ruled out separately.
        if (length > 0 && length % kSessionKeySize == 0)
        {
            EXPECT_EQ(Answer(Burn(edit)), S_OK);
            EXPECT_EQ(Recovered(kLoadedDisc), (Files{{"new.txt", "later"}}));
            continue;
        }
        EXPECT_EQ(Answer(Burn(edit)), E_FAIL);
        // A refused burn must leave the disc as the copy has it; the output of diff names what
        // differs.
        const HostResult changes = RunOnHost("diff -r before drives/E");
        EXPECT_EQ(changes.status, 0) << changes.output;
    }
}

INSTANTIATE_TEST_SUITE_P(, SecuredDiscInEachMode, kEachMode,
                         [](const TestParamInfo<ExecuteModelType>& mode) { return kModeNames[mode.param]; });
