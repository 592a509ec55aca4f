// The data-burning engine: data projects, their burning, disc operations and the message channel.
#pragma once

#include "engines/burn_settings.h"
#include "engines/callbacks.h"
#include "engines/engine_library.h"

#include <vector>

struct KdrProject;

constexpr int kNodeFile = 0;
constexpr int kNodeFolder = 1;

/// One child of a folder. The engine owns the texts; they stay valid while the child is unchanged.
struct NodeItemInfo
{
    int kind; // anything but kNodeFile is a folder
    DWORD engine1;
    const wchar_t* name;
    DWORD engine2[2];
    const wchar_t* fileText;   // the source path
    const wchar_t* folderText; // what get_FolderPath reports
    bool encrypted;
    BYTE engine3[19];
};
static_assert(sizeof(NodeItemInfo) == 48 && offsetof(NodeItemInfo, name) == 8);
static_assert(offsetof(NodeItemInfo, fileText) == 20 && offsetof(NodeItemInfo, encrypted) == 28);

struct NodeItemRecord : NodeItemInfo
{
    BYTE engine4[24];
};
static_assert(sizeof(NodeItemRecord) == 72);

/// A folder of a project, owned by the project. Children stay in the order in which they were added.
/// The reserved operations only hold the others in their slots.
struct FolderNode
{
    virtual void __stdcall Reserved0() {}
    virtual void __stdcall Reserved1() {}
    virtual void __stdcall Reserved2() {}
    virtual HRESULT __stdcall GetCount(int* count) = 0;
    virtual HRESULT __stdcall GetItemInfo(int child, NodeItemInfo* info) = 0;
    virtual HRESULT __stdcall RemoveItem(int child) = 0;
    virtual HRESULT __stdcall GetChildNode(int child, FolderNode** node) = 0;
    virtual void __stdcall Reserved7() {}
    virtual HRESULT __stdcall AddFolder(int, const wchar_t* name, int, NodeItemRecord* record, FolderNode** node) = 0;
    virtual void __stdcall Reserved9() {}
    /// Reads the record's `encrypted` flag, then fills the record. The name is taken as it stands.
    virtual HRESULT __stdcall AddFile(int, const wchar_t* source, const wchar_t* name, int, NodeItemRecord* record) = 0;
    virtual void __stdcall Reserved11() {}
    virtual void __stdcall Reserved12() {}
    virtual void __stdcall Reserved13() {}
    virtual void __stdcall Reserved14() {}
    virtual HRESULT __stdcall GetItemRecord(int child, NodeItemRecord* record) = 0;
    virtual void __stdcall Reserved16() {}
    virtual HRESULT __stdcall RenameItem(int child, const wchar_t* name, int) = 0;
};

struct IkdrFileListW
{
    virtual int __stdcall GetCount() noexcept = 0;
    virtual const wchar_t* __stdcall GetAt(int position) noexcept = 0;
    virtual void __stdcall Clear() noexcept = 0;
};

struct SyncFileRecord
{
    wchar_t path[MAX_PATH];
    DWORD engine;
};
static_assert(sizeof(SyncFileRecord) == 524);

/// The engine grows the array and the SDK frees it, so both must be built with the same standard library.
struct SyncFileList
{
    std::vector<SyncFileRecord> files;
    BYTE padding[24 - sizeof(files)];
};

struct SyncDiscInfo
{
    DWORD engine1;
    int addCount;
    int replaceCount;
    int removeCount;
    DWORD engine2[2];
    SyncFileList add, remove, replace;
};
static_assert(sizeof(SyncDiscInfo) == 96 && offsetof(SyncDiscInfo, add) == 24 && offsetof(SyncDiscInfo, replace) == 72);

/// kdrBeginSpanDisc's answer when the content cannot be spread over discs.
constexpr HRESULT kCannotSpan = 0x80042711;

/// Ends the disc name of an encrypted file.
constexpr wchar_t kEncryptedSuffix[] = L".!dr";

/// What the root of a secured disc holds beside the client's items.
constexpr wchar_t kEncryptionDataName[] = L"encData.dat";
constexpr wchar_t kPasswordFileName[] = L"encPW.dat";
constexpr wchar_t kAutorunName[] = L"Autorun.inf";
constexpr wchar_t kRetrieverFolderName[] = L"DRRetver";

/// Called without data to start a run of blocks, then with each block to encrypt in place. False fails the burn.
using EncryptFunc = bool(BYTE* data, int length);

ENGINE_LIBRARY(kdrBurn);
#ifdef BUILDING_kdrBurn
#define KDR_API ENGINE_EXPORT
#else
#define KDR_API(...) ENGINE_IMPORT(kdrBurn, __VA_ARGS__)
#endif

KDR_API(HRESULT, kdrInit, (int reserved));
KDR_API(HRESULT, kdrInitDevice, ());

/// The channel is process-wide; null withdraws it.
KDR_API(void, gfnMsgAgentSetChannel, (IKDRCallBackEx * channel));
/// Asks an ORVAN_MESSAGES question on the channel and answers an ORVAN_KDNANSWER.
KDR_API(int, gfnMessageAgent, (int message, int type));

KDR_API(HRESULT, kdrCreateProject, (KdrProject * *project, int type, int drive, int reserved1, int reserved2));
KDR_API(HRESULT, kdrDupProject, (KdrProject * project, KdrProject** duplicate));
KDR_API(HRESULT, kdrLoadProject, (KdrProject * *project, const char* path, int reserved));
KDR_API(HRESULT, kdrSaveProject, (KdrProject * project, const char* path));
KDR_API(void, kdrReleaseProject, (KdrProject * *project));
KDR_API(int, kdrGetProjectType, (KdrProject * project));
KDR_API(void, kdrProjectSetModified, (KdrProject * project, BOOL modified));
KDR_API(BOOL, kdrGetProjectSettings, (KdrProject * project, BurnSettings* settings));
KDR_API(BOOL, kdrSetProjectSettings, (KdrProject * project, const BurnSettings* settings));
/// With 1, the project is the data session of a CD-Extra disc and follows the audio session in its drive.
KDR_API(BOOL, kdrSetCopyOption, (KdrProject * project, int option));
KDR_API(BOOL, kdrSetWriteSpeed, (KdrProject * project, int speed, int reserved));

KDR_API(FolderNode*, kdrGetRootNode, (KdrProject * project));
KDR_API(int, kdrGetChildCount, (KdrProject * project, FolderNode* folder));
KDR_API(HRESULT, kdrRemoveChild, (KdrProject * project, FolderNode* folder, int child));
/// Appends one file; a null name stands for the source's own.
KDR_API(HRESULT, kdrInsertDataFile,
        (KdrProject * project, const wchar_t* source, const wchar_t* name, FolderNode* folder));
/// Appends a folder of the computer with all that it holds.
KDR_API(HRESULT, kdrAddFolder, (KdrProject * project, const wchar_t* source, FolderNode* folder));
/// Appends files to the root, passing over those that do not exist.
KDR_API(HRESULT, kdrAddFileList,
        (KdrProject * project, IkdrFileListW* files, int reserved1, const char* workingFolder, int reserved2,
         int flag));
/// In bytes.
KDR_API(ULONGLONG, kdrEstimateSize, (KdrProject * project));
KDR_API(HRESULT, kdrSyncDisc, (KdrProject * project, SyncDiscInfo* info, int flag));

KDR_API(BOOL, kdrGetDiscType, (KdrProject * project, int* type, int* size));
KDR_API(BOOL, kdrSetDiscType, (KdrProject * project, int type, int size));
KDR_API(BOOL, kdrGetFileSystem, (KdrProject * project, DWORD* fileSystem));
KDR_API(BOOL, kdrSetFileSystem, (KdrProject * project, DWORD fileSystem));
KDR_API(BOOL, kdrGetVolumeTitle, (KdrProject * project, char* ansi, int ansiSize, wchar_t* wide, int wideSize));
KDR_API(BOOL, kdrSetVolumeTitleW, (KdrProject * project, const wchar_t* title));
KDR_API(BOOL, kdrSetBootImage, (KdrProject * project, const char* path));
KDR_API(HRESULT, kdrGetDrive, (KdrProject * project, int* drive));
KDR_API(HRESULT, kdrSetDrive, (KdrProject * project, int drive));
/// Process-wide. The text is the engine's and stays valid at least until the folder is set again.
KDR_API(const char*, kdrGetWorkingFolder, ());
KDR_API(BOOL, kdrSetWorkingFolder, (const char* folder));

KDR_API(HRESULT, kdrNeedEraseFormat, (int drive, DWORD fileSystem, BOOL* erase, BOOL* format));
KDR_API(HRESULT, kdrNeedSpanDisc, (KdrProject * project, BOOL* need));
KDR_API(HRESULT, kdrBeginSpanDisc, (KdrProject * project, int* discs, int reserved1, int reserved2, int method));
KDR_API(HRESULT, kdrBurnSpanDisc,
        (KdrProject * project, int disc, IKDRCallBackEx* callback, int reserved1, int reserved2, int flag,
         int reserved3));
KDR_API(HRESULT, kdrEndSpanDisc, (KdrProject * project));
KDR_API(HRESULT, kdrBurnProject,
        (KdrProject * project, IKDRCallBackEx* callback, int reserved1, int reserved2, BOOL createThread,
         int reserved3));
KDR_API(HRESULT, kdrWriteImageFile,
        (KdrProject * project, const char* path, IKDRCallBackEx* callback, int reserved1, int reserved2, int flag));

KDR_API(HRESULT, kdrEraseDisc, (int drive, int mode, BOOL createThread, IKDRCallBackEx* callback));
KDR_API(HRESULT, kdrFormatDisc, (int drive, int fileSystem, int mode, BOOL createThread, IKDRCallBackEx* callback));
KDR_API(HRESULT, kdrCloseLastSession,
        (int drive, BOOL eject, BOOL closeDisc, DWORD notify, BOOL createThread, IKDRCallBackEx* callback));

KDR_API(BOOL, kdrSetPassword, (KdrProject * project, const char* password));
/// Gives `to` the password of `from`, or its lack of one: a project loaded from a file that held a password has none
/// until kdrSetPassword, and refuses to become a secured disc. Optional, the one export that an engine may leave out:
/// without it, Secured and DisSecured give the new project the password last given through kdrSetPassword, or, for a
/// loaded project that got none, one that nobody knows.
KDR_API(BOOL, kdrCopyPassword, (KdrProject * from, KdrProject* to));
/// Process-wide: between these two, a file that kdrInsertDataFile adds to a secured project gets kEncryptedSuffix and
/// is marked to be written encrypted.
KDR_API(void, kdrStartAddEncryptFile, ());
KDR_API(void, kdrEndAddEncryptFile, ());
/// Fails for a project that cannot become a secured disc.
KDR_API(HRESULT, kdrPrepareRootNode, (KdrProject * project, FolderNode* root));
/// Fails when the project edits a secured disc that its password does not open.
KDR_API(HRESULT, kdrSaveEncryptData, (KdrProject * project, const wchar_t* path, const BYTE* sessionKey));
KDR_API(void, kdrSetEncryptFunc, (EncryptFunc * hook));
