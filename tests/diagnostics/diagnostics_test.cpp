#include "platform/thread.h"
#include "support/arrays.h"
#include "support/debug_output.h"
#include "support/diagnostic_file.h"
#include "support/forbidden_page.h"
#include "support/script_syntax.h"
#include "support/sdk_test.h"

#include <regex>

using testing::HasSubstr;
using testing::Not;

namespace
{
class DiagnosticsTest : public SdkTest
{
protected:
    /// Whatever a test had recorded must parse as PowerShell.
    void TearDown() override
    {
        if (!Exists(L"script.ps1"))
            return;
        const HostResult syntax = CheckScriptSyntax("script.ps1");
        EXPECT_EQ(syntax.status, 0) << syntax.output;
    }

    static void Configure(const std::string& settings) { WriteBytes(L"sdk\\TQ_OrvaneSDK.ini", settings); }

    static void SwitchBothOn()
    {
        Configure("[InterfaceRecording]\nEnable=1\nFileName=script.ps1\nOutput2Debugger=1\n"
                  "[ParamDump]\nenable=2\nFileName=trace.log\nOutput2Debugger=1\n");
    }

    /// What was added to the recording since the last look.
    std::string Script() { return m_script.Read(); }

    /// The same of the trace, without what changes from run to run.
    std::string Trace() { return WithoutVaryingParts(m_trace.Read()); }

private:
    DiagnosticFile m_script{"script.ps1"}, m_trace{"trace.log"};
};

std::string Failure(int place, const std::string& reason)
{
    return Format("\nsrc\\diagnostics\\GSNSDKHelper.h(%d): Exception - %s\n", place, reason.c_str());
}

/// The same in the recording, where it must not stop a replay.
std::string Comment(int place, const std::string& reason)
{
    return Format("\n# src\\diagnostics\\GSNSDKHelper.h(%d): Exception - %s\n", place, reason.c_str());
}

/// A tag that says another element type than the array's own.
VARIANT Mistagged(VARIANT array, VARTYPE tag)
{
    array.vt = VT_ARRAY | tag;
    return array;
}

TEST_F(DiagnosticsTest, AClientsRunBecomesAScript)
{
    SwitchBothOn();
    Host("sox -n -r 44100 -c 2 -b 16 tone.wav synth 0.1 sine 440");
    const auto collection = Collection();
    const auto sdk = Get(collection, &ISingletonCollection::get_OrvaneSDK);
    const auto model = Get(collection, &ISingletonCollection::get_ExecuteModel);
    model->put_Mode(EMT_Thread_Sync);
    auto project = Get(sdk, &IOrvaneSDK::CreateProject, ORVANPROJECT_TYPE_AUDIO, 0);
    Burner(project)->set_Verify(VARIANT_TRUE);
    Burner(project)->set_DiscClose(ORVAN_DISC_CLOSE(5));
    model->put_Mode(ExecuteModelType(-7));
    const auto tracks = Get(project, &IOrvanePrj::get_MediaTrackArray);
    CComPtr<IMediaTrack> track;
    Get(tracks, &IMediaTrackArray::CreateMediaTrack, Text(L"tone.wav"), track.Put());
    Get(Get(collection, &ISingletonCollection::get_BurnDeviceUtil), &IBurnDeviceUtil::GetDuration,
        track.As<IMediaBase>());
    CComVariant item, missing;
    Get(tracks, &IEnumerable::GetEnumerator)->Next(1, &item, nullptr);
    tracks.As<IList>()->get_Item(7, &missing);
    tracks.As<IList>()->putref_Item(0, item);
    sdk->DeleteProject(project.Address());
    sdk->DeleteProject(project.Address());

    EXPECT_EQ(Script(), "[Reflection.Assembly]::LoadFile(\"" + ToAnsi(FullPath(L"sdk\\TQ_OrvaneSDKLib.dll")) +
                            R"(")
$ISingletonCollection_1 = New-Object TQ_PlinthSDKLib.SingletonCollectionClass
$IOrvaneSDK2 = $ISingletonCollection_1.OrvaneSDK
$IExecuteModel3 = $ISingletonCollection_1.ExecuteModel
$IExecuteModel3.Mode = [TQ_PlinthSDKLib.ExecuteModelType]::EMT_Thread_Sync
$IBurnPrj4 = $IOrvaneSDK2.CreateProject([TQ_PlinthSDKLib.ORVAN_PROJECT_TYPE]::ORVANPROJECT_TYPE_AUDIO, 0)
$IBurnMgr5 = $IBurnPrj4.BurnMgr
$IBurnMgr5.set_Verify(-1)
$IBurnMgr6 = $IBurnPrj4.BurnMgr
$IBurnMgr6.set_DiscClose(5 <# Unknown Type #>)
$IExecuteModel3.Mode = -7 <# Unknown Type #>
$IOrvanePrj7 = [TQ_PlinthSDKLib.IOrvanePrj]$IBurnPrj4
$IMediaTrackArray8 = $IOrvanePrj7.MediaTrackArray
$IMediaTrack9 = $Null
$var10 = $Null
$IMediaTrackArray8.CreateMediaTrack("tone.wav", [ref]$IMediaTrack9, [ref]$var10)
$IMediaBase11 = [TQ_PlinthSDKLib.IMediaBase]$IMediaTrack9
$IBurnDeviceUtil12 = $ISingletonCollection_1.BurnDeviceUtil
$var13 = $IBurnDeviceUtil12.GetDuration($IMediaBase11)
$IEnumerable14 = [System.Runtime.InteropServices.Marshal]::CreateWrapperOfType($IMediaTrackArray8, )"
                            R"([Type]::GetType("TQ_PlinthSDKLib.MediaTrackArrayClass, TQ_PlinthSDKLib"))
$var15 = $IEnumerable14.GetEnumerator()
$IEnumVARIANT_16 = New-Object TQ_PlinthSDKLib.CEnumVARIANT
$IEnumVARIANT_16.MoveNext()
$var17 = $IEnumVARIANT_16.Current
$IList18 = [TQ_PlinthSDKLib.IList]$IMediaTrackArray8
$var19 = $IList18[7]
$var20=$IMediaTrack9
$IList18[0] = $var20
$IBurnPrj21=$IBurnPrj4
$IOrvaneSDK2.DeleteProject([ref]$IBurnPrj21)
$IBurnPrj22=$null
$IOrvaneSDK2.DeleteProject([ref]$IBurnPrj22)
)");
}

TEST_F(DiagnosticsTest, TheJudgeOfScriptsFindsLinesThatDoNotParse)
{
    // Forms that recordings once had, so that the judge of the others is known to be able to fail.
    WriteBytes(L"broken.ps1", "$IBurnMgr6.set_DiscClose(Unknown Type)\n"
                              "\n"
                              "src\\diagnostics\\GSNSDKHelper.h(902): Exception - Not support yet!\n"
                              "$IOrvanePrj4.set_DiscTitle(\"\"; evil\")\n"
                              "$var19 = $IList18[7\n");
    const HostResult syntax = CheckScriptSyntax("broken.ps1");
    EXPECT_EQ(syntax.status, 1);
    for (const int line : {1, 3, 4, 5})
        EXPECT_THAT(syntax.output, HasSubstr(Format("broken.ps1:%d: ERROR", line)));
    EXPECT_THAT(syntax.output, Not(HasSubstr("broken.ps1:2:")));
}

TEST_F(DiagnosticsTest, EveryKindOfParameterIsTraced)
{
    SwitchBothOn();
    const auto sdk = Sdk();
    auto project = NewProject(ORVANPROJECT_TYPE_DISC_COPY);
    const auto burner = Burner(project);
    const auto copy = project.As<ICopyDiscPrj>();
    const auto saveData = Get(Get(Devices(), &IBurnDeviceUtil::get_AudioConvertMgr), &IAudioConvertMgr::get_SaveData);
    Trace();

    ULONGLONG size = 5;
    burner->set_WriteMethod(ORVAN_WRITE_METHOD(9));
    Get(burner, &IBurnMgr::get_WriteMethod);
    burner->set_Verify(VARIANT_TRUE);
    burner->get_Copies(nullptr);
    copy->set_SourceFolder(nullptr);
    Get(copy, &ICopyDiscPrj::get_SourceFolder);
    sdk->DeleteProject(CComPtr(project).Address());
    project->get_EstimateRequireSize(&size);
    Get(saveData, &ISaveData::get_EstimateFileSize);

    EXPECT_EQ(Trace(), R"(Enter IBurnMgr::set_WriteMethod
	writeMethod     : ORVAN_WRITE_METHOD.Undefined (9d 9u 0x00000009)
Leave IBurnMgr::set_WriteMethod
	ReturnedValue   : 0x00000000
Enter IBurnMgr::get_WriteMethod
Leave IBurnMgr::get_WriteMethod
	pWriteMethod    : ADDRESS (ORVAN_WRITE_METHOD*)
		*pWriteMethod   : ORVAN_WRITE_METHOD.KDB_WRITE_DISC_ONCE (1d 1u 0x00000001)
	ReturnedValue   : 0x00000000
Enter IBurnMgr::set_Verify
	enable          : -1d 4294967295u (0xffffffff)
Leave IBurnMgr::set_Verify
	ReturnedValue   : 0x00000000
Enter IBurnMgr::get_Copies
Leave IBurnMgr::get_Copies
	pCopies         : 0x00000000 (int*)
	ReturnedValue   : 0x80004003
Enter ICopyDiscPrj::set_SourceFolder
	sSrcFolder      : "<NULL>" (0x00000000)
Leave ICopyDiscPrj::set_SourceFolder
	ReturnedValue   : 0x80004005
Enter ICopyDiscPrj::get_SourceFolder
Leave ICopyDiscPrj::get_SourceFolder
	pFolder         : ADDRESS
		*pFolder        : "" (ADDRESS)
	ReturnedValue   : 0x00000000
Enter IOrvaneSDK::DeleteProject
	pBurnPrj        : ADDRESS
		*pBurnPrj       : ADDRESS (struct IBurnPrj * )
Leave IOrvaneSDK::DeleteProject
	pBurnPrj        : ADDRESS
		*pBurnPrj       : 0x00000000 (struct IBurnPrj * )
	ReturnedValue   : 0x00000000
Enter IBurnPrj::get_EstimateRequireSize
Leave IBurnPrj::get_EstimateRequireSize
	pRequireSize    : ADDRESS (ULONGLONG*)
		*pRequireSize   : 5d 5u (0x               5)
	ReturnedValue   : 0x80004005
Enter ISaveData::get_EstimateFileSize
Leave ISaveData::get_EstimateFileSize
	pdFileSize      : ADDRESS (double*)
		*pdFileSize     : 44 (double)
	ReturnedValue   : 0x00000000
)");
}

TEST_F(DiagnosticsTest, NoTextCanLeaveItsLiteralAndOnlyTraceLinesAreCut)
{
    SwitchBothOn();
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA).As<IOrvanePrj>();
    const std::pair<std::wstring, std::string> cases[] = {
        {L"C:\\plain 'text' %d \u00E4.txt", "C:\\plain 'text' %d \u00E4.txt"},
        {L"$(Remove-Item x).txt", "`$(Remove-Item x).txt"},
        {L"\"; evil `\u201C\u201D\u201E", "`\"; evil ```\u201C`\u201D`\u201E"},
        {L"a\r\nb\t\x1B\u2028", "a`r`nb`t$([char]0x1B)$([char]0x2028)"},
        {std::wstring(5000, L'x'), std::string(5000, 'x')}};
    for (const auto& [text, literal] : cases)
    {
        Script();
        Trace();
        project->set_DiscTitle(Text(text));
        EXPECT_EQ(Script(), "$IOrvanePrj4.set_DiscTitle(\"" + literal + "\")\n");
    }
    EXPECT_THAT(Trace(), HasSubstr("\n\tsTitle          : \"" + std::string(1002, 'x') + "\nLeave "));

    // Half a surrogate pair would leave the files no UTF-16, which iconv reads strictly; the other half of a pair
    // stays, and a cut does not part a pair.
    project->set_DiscTitle(Text(L"a\xD800z\xDC00 \U0001F600"));
    EXPECT_EQ(Script(), "$IOrvanePrj4.set_DiscTitle(\"a$([char]0xD800)z$([char]0xDC00) \U0001F600\")\n");
    EXPECT_THAT(Trace(), HasSubstr("\tsTitle          : \"a$([char]0xD800)z$([char]0xDC00) \U0001F600\" (ADDRESS)\n"));
    project->set_DiscTitle(Text(std::wstring(1001, L'x') + L"\U0001F600"));
    EXPECT_THAT(Trace(), HasSubstr("\n\tsTitle          : \"" + std::string(1001, 'x') + "\nLeave "));
}

TEST_F(DiagnosticsTest, AnUnsignedNumberIsRecordedSignedAndTracedBothWays)
{
    SwitchBothOn();
    const auto project = NewProject(ORVANPROJECT_TYPE_CREATE_DATA).As<IOrvanePrj>();
    Script();
    Trace();
    project->set_FileSystem(0x80000003);
    EXPECT_EQ(Script(), "$IOrvanePrj4.set_FileSystem(-2147483645)\n");
    EXPECT_THAT(Trace(), HasSubstr("\tdwFileSYS       : -2147483645d 2147483651u (0x80000003)\n"));
}

TEST_F(DiagnosticsTest, VariantsAreWrittenOrRefusedAndTheCallIsMade)
{
    SwitchBothOn();
    const auto list = Get(Sdk(), &IOrvaneSDK::get_Projects).As<IList>();
    const CComBSTR hostile = Text(L"$x");
    const CComBSTR text = Text(L"x");
    VARIANT real{}, flag{}, none{}, noArray{};
    real.vt = VT_R8;
    flag.vt = VT_BOOL;
    none.vt = VT_NULL;
    noArray.vt = VT_ARRAY | VT_VARIANT;
    const std::string unsupported = "Not support yet!";
    // The trace goes as deep as it can and then leaves out the rest.
    const std::string nested = "\tvalue           : (VARIANT:VT_ARRAY)\n"
                               "\t\tvalue[0]        : (VARIANT:VT_ARRAY)\n"
                               "\t\t\tvalue[0][0]     : (VARIANT:VT_ARRAY)\n"
                               "\t\t\t\tvalue[0][0][0]  : (VARIANT:VT_ARRAY)\n"
                               "\t\t\t\t\tvalue[0][0][0][0]: (VARIANT:VT_ARRAY)\n";

    const struct
    {
        VARIANT value;
        std::string script, trace;
    } cases[] = {
        {ArrayOf(VT_VARIANT, {BorrowedVariant(5), VARIANT{}, ArrayOf<BSTR>(VT_BSTR, {hostile, nullptr})}),
         "$var5=(5,$null,(\"`$x\",\"(null)\"))\n$IList4.Remove($var5)\n",
         "\tvalue           : (VARIANT:VT_ARRAY)\n"
         "\t\tvalue[0]        : 5d 5u (0x00000005)\n"
         "\t\tvalue[1]        : [EMPTY]\n"
         "\t\tvalue[2]        : (VARIANT:VT_ARRAY)\n"
         "\t\t\tvalue[2][0]     : \"$x\" (ADDRESS)\n"
         "\t\t\tvalue[2][1]     : \"<NULL>\" (0x00000000)\n"},
        {real, Comment(902, unsupported), '\t' + Failure(422, unsupported)},
        {flag, Comment(902, unsupported), "\tvalue           : 0d 0u (0x00000000)\n"},
        {ArrayOf(VT_R8, {1.0}), Comment(879, unsupported),
         "\tvalue           : (VARIANT:VT_ARRAY)\n\t" + Failure(403, unsupported)},
        {BorrowedVariant(list.As<IConvertible>().Get()), Comment(840, unsupported),
         "\tvalue           : ADDRESS (IDispatch*)\n"},
        {Mistagged(ArrayOf<BYTE>(VT_UI1, {1, 2, 3}), VT_VARIANT), Comment(879, unsupported),
         "\tvalue           : (VARIANT:VT_ARRAY)\n\t" + Failure(403, unsupported)},
        {Mistagged(ArrayOf(VT_VARIANT, {VARIANT{}}), VT_BSTR), Comment(879, unsupported),
         "\tvalue           : (VARIANT:VT_ARRAY)\n\t" + Failure(403, unsupported)},
        {Nested(5), Comment(879, unsupported), nested},
        {Nested(4), "$var13=(,(,(,(,7))))\n$IList4.Remove($var13)\n",
         nested.substr(0, nested.rfind("\t\t\t\t\t")) + "\t\t\t\t\tvalue[0][0][0][0]: 7d 7u (0x00000007)\n"},
        {ArrayOf<BSTR>(VT_BSTR, {}), "$var14=@()\n$IList4.Remove($var14)\n",
         "\tvalue           : (VARIANT:VT_ARRAY)\n"},
        // The texts of a text array on the fifth level: in the recording, but not in the trace.
        {Nested(4, ArrayOf<BSTR>(VT_BSTR, {text})), "$var15=(,(,(,(,(,\"x\")))))\n$IList4.Remove($var15)\n", nested},
        {none, "$var16=$null\n$IList4.Remove($var16)\n", '\t' + Failure(422, unsupported)},
        {noArray, "$var17=@()\n$IList4.Remove($var17)\n", "\tvalue           : (VARIANT:VT_ARRAY)\n"}};
    for (const auto& test : cases)
    {
        Script();
        Trace();
        EXPECT_EQ(list->Remove(test.value), E_NOTIMPL);
        EXPECT_EQ(Script(), test.script);
        EXPECT_EQ(Trace(),
                  "Enter IList::Remove\n" + test.trace + "Leave IList::Remove\n\tReturnedValue   : 0x80004001\n");
    }
}

/// A value as the reader of scripts writes it, from the VARIANT itself.
std::string Written(const VARIANT& value)
{
    const auto quoted = [](const wchar_t* text) {
        std::string literal = "\"";
        for (const wchar_t c : std::wstring_view(text ? text : L"(null)"))
            literal +=
                c >= L' ' && c <= L'~' && c != L'"' && c != L'\\' ? std::string(1, char(c)) : Format("\\u%04x", c);
        return literal + '"';
    };
    const auto list = [](const SAFEARRAY* array, auto element) {
        std::string items;
        for (ULONG index = 0; index < array->rgsabound[0].cElements; ++index)
            items += (index ? "," : "") + element(index);
        return '[' + items + ']';
    };
    switch (value.vt)
    {
    case VT_EMPTY:
        return "null";
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_BSTR:
        return quoted(value.bstrVal);
    case VT_ARRAY | VT_VARIANT:
        return list(value.parray, [&](ULONG at) { return Written(static_cast<VARIANT*>(value.parray->pvData)[at]); });
    case VT_ARRAY | VT_BSTR:
        return list(value.parray, [&](ULONG at) { return quoted(static_cast<BSTR*>(value.parray->pvData)[at]); });
    }
    return "?";
}

TEST_F(DiagnosticsTest, AnArrayReplaysAsTheArrayThatWasPassed)
{
    SwitchBothOn();
    const auto list = Get(Sdk(), &IOrvaneSDK::get_Projects).As<IList>();
    const auto number = [](long value) { return BorrowedVariant(value); };
    const auto text = [](const wchar_t* value) { return Text(value).Detach(); };
    const VARIANT none = ArrayOf<VARIANT>(VT_VARIANT, {});
    const VARIANT arrays[] = {
        none,
        ArrayOf<BSTR>(VT_BSTR, {}),
        ArrayOf(VT_VARIANT, {number(7)}),
        ArrayOf(VT_VARIANT, {number(1), number(2)}),
        Nested(2),
        Nested(1, none),
        ArrayOf(VT_VARIANT, {ArrayOf(VT_VARIANT, {number(1)}), ArrayOf(VT_VARIANT, {number(2), number(3)}), none}),
        ArrayOf<BSTR>(VT_BSTR, {text(L"solo")}),
        ArrayOf<BSTR>(VT_BSTR, {text(L"a"), text(L"b")}),
        ArrayOf(VT_VARIANT, {number(-5), BorrowedVariant(text(L"t")), VARIANT{}, ArrayOf<BSTR>(VT_BSTR, {text(L"x")})}),
        Nested(4, BorrowedVariant(text(L"deep"))),
        ArrayOf<BSTR>(VT_BSTR, {text(L"a\xD800z"), text(L"\xDC00"), text(L"\U0001F600 `\"$x")})};
    std::string passed;
    for (const VARIANT& array : arrays)
    {
        EXPECT_EQ(list->Remove(array), E_NOTIMPL);
        passed += Written(array) + '\n';
    }
    std::string replayed;
    std::istringstream values(ScriptValues("script.ps1"));
    for (std::string line; std::getline(values, line);)
        if (line.starts_with("$var"))
            replayed += line.substr(line.find(' ') + 1) + '\n';
    EXPECT_EQ(replayed, passed);
}

TEST_F(DiagnosticsTest, NextIsRecordedAsTheStepsThatAScriptTakesForIt)
{
    SwitchBothOn();
    const CComPtr<IBurnPrj> made[] = {NewProject(ORVANPROJECT_TYPE_CREATE_DATA), NewProject(ORVANPROJECT_TYPE_AUDIO)};
    const auto enumerator = Get(Get(Sdk(), &IOrvaneSDK::get_Projects), &IEnumerable::GetEnumerator);
    VARIANT items[3];
    ULONG fetched;
    ASSERT_OK(enumerator->Next(1, items, &fetched));
    Script();
    EXPECT_EQ(enumerator->Next(3, items, &fetched), S_FALSE);
    const CForbiddenPage noRoom; // neither file looks into an array of none
    EXPECT_OK(enumerator->Next(0, noRoom.As<VARIANT>(), &fetched));
    // Each step gives one item, as many as are left, up to the number asked for.
    EXPECT_EQ(Script(), "for ($var14 = 0; $var14 -lt 3 -and $IEnumVARIANT_12.MoveNext(); $var14++) "
                        "{ $var15 = $IEnumVARIANT_12.Current }\n"
                        "for ($var16 = 0; $var16 -lt 0 -and $IEnumVARIANT_12.MoveNext(); $var16++) "
                        "{ $var17 = $IEnumVARIANT_12.Current }\n");
}

TEST_F(DiagnosticsTest, AnObjectWithoutAVariableIsReportedInPlaceOfTheStatement)
{
    SwitchBothOn();
    const auto root = Root(NewProject(ORVANPROJECT_TYPE_CREATE_DATA));
    Get(root, &IMediaDataFolder::CreateFolder, Text(L"folder"));
    const auto enumerated = Items(Get(root, &IMediaDataFolder::get_Datas)).at(0);
    const auto devices = Devices();
    Script();

    const auto cast = enumerated.As<IMediaBase>();
    ASSERT_TRUE(cast);
    EXPECT_EQ(devices->GetDuration(cast, nullptr), E_FAIL);
    EXPECT_EQ(Script(), Comment(665, "Unexpected excption!") + Comment(689, "Unexpected excption!"));
}

TEST_F(DiagnosticsTest, ThePasswordAppearsNowhereInAnyMode)
{
    SwitchBothOn();
    DebugOutput debugger;
    const auto secured = NewProject(ORVANPROJECT_TYPE_CREATE_SECURE_DATA).As<ISecuredInfo>();
    for (const ExecuteModelType mode : {EMT_Default, EMT_Thread_Sync, EMT_Thread_ASync})
    {
        ASSERT_OK(Model()->put_Mode(mode));
        EXPECT_OK(secured->set_Password(Text(L"swordfish")));
        Get(Model(), &IExecuteModel::get_Mode);
        for (const std::string& output : {Script(), Trace(), debugger.Take()})
            EXPECT_THAT(output, testing::AllOf(HasSubstr("\"********\""), Not(HasSubstr("swordfish"))));
    }
}

TEST_F(DiagnosticsTest, ThreadsLeaveOnlyWholeLines)
{
    SwitchBothOn();
    const auto burner = Burner(NewProject(ORVANPROJECT_TYPE_DISC_COPY));
    Script();
    std::vector<CHandle> threads;
    for (int thread = 0; thread < 8; ++thread)
        threads.push_back(BeginThread([&] {
            for (int call = 0; call < 50; ++call)
                burner->set_Copies(3);
        }));
    for (const CHandle& thread : threads)
        AtlWaitWithMessageLoop(thread.Get());

    const auto tally = [](const std::string& file, int lines) {
        return Host(Format("iconv -f UTF-16 -t UTF-8 %s | tail -n %d | sed 's/[0-9]//g; s/\\r//; s/ *[(,].*//' | "
                           "LC_ALL=C sort | uniq -c | tr -s ' '",
                           file.c_str(), lines));
    };
    EXPECT_EQ(tally("script.ps1", 400), " 400 $IBurnMgr.set_Copies\n");
    EXPECT_EQ(tally("trace.log", 6 * 400), " 400 \tReturnedValue : x\n 400 \tnCopies : d u\n 800 ===> GDI Objects:\n"
                                           " 400 Enter IBurnMgr::set_Copies\n 400 Leave IBurnMgr::set_Copies\n");
}

TEST_F(DiagnosticsTest, FileNamesTakePlaceholdersAndAFileThatCannotBeOpenedLeavesTheDebugger)
{
    Configure("[InterfaceRecording]\nEnable=1\nFileName=%ProcName%_%ProcId%_%Time%_%time%.ps1\n"
              "[ParamDump]\nEnable=1\nFileName=missing\\trace.log\nOutput2Debugger=1\n");
    DebugOutput debugger;
    Sdk();
    EXPECT_THAT(debugger.Take(),
                testing::AllOf(HasSubstr("Enter ISingletonCollection::"), Not(HasSubstr("New-Object"))));
    const std::string pattern =
        Format(R"(diagnostics_tests_%u_\d{4}(-\d\d){5}_%%time%%\.ps1\n)", GetCurrentProcessId());
    EXPECT_TRUE(std::regex_match(Host("ls *.ps1"), std::regex(pattern)));
}

TEST_F(DiagnosticsTest, BrokenSettingsSwitchNothingOn)
{
    Configure("[ParamDump]\nEnable=yes\nFileName=trace.log\nOutput2Debugger=1\n[" + Noise(5000));
    DebugOutput debugger;
    Sdk();
    EXPECT_THAT(debugger.Take(), Not(HasSubstr("ISingletonCollection")));
    EXPECT_FALSE(Exists(L"trace.log"));
}
} // namespace
