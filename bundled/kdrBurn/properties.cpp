// A project's properties and burn settings.
#include "kdrBurn/project.h"
#include "platform/com_types.h"
#include "platform/text.h"

namespace
{
// The only option value that kdrSetCopyOption tells apart; any other one clears followsAudio.
constexpr int kDataSessionOfExtraDisc = 1;

/// The most that the SDK reads back.
constexpr size_t kLongestTitle = MAX_PATH - 1;

// Cuts the text to fit and ends it right behind the last character copied: with a size of 4,
// "abcdef" arrives as "abc" and the terminator goes to index 3. A null buffer or a size below 1 is
// skipped, so a caller can ask for just one of two forms.
template <class Char>
void CopyOut(const std::basic_string<Char>& text, Char* buffer, int size)
{
    if (buffer && size > 0)
        buffer[text.copy(buffer, size - 1)] = Char{};
}
} // namespace

int kdrGetProjectType(KdrProject* project) { return project->type; }

// Nothing ever asks whether a project has been modified.
void kdrProjectSetModified(KdrProject*, BOOL) {}

BOOL kdrGetProjectSettings(KdrProject* project, BurnSettings* settings)
{
    *settings = project->settings;
    return TRUE;
}

BOOL kdrSetProjectSettings(KdrProject* project, const BurnSettings* settings)
{
    project->settings = *settings;
    // The caller's own size field is overwritten, so the stored settings carry the size of the
    // structure as it is compiled here.
    project->settings.size = sizeof *settings;
    return TRUE;
}

BOOL kdrSetCopyOption(KdrProject* project, int option)
{
    project->followsAudio = option == kDataSessionOfExtraDisc;
    return TRUE;
}

BOOL kdrSetWriteSpeed(KdrProject* project, int speed, int)
{
    project->settings.writeSpeed = speed;
    return TRUE;
}

BOOL kdrGetDiscType(KdrProject* project, int* type, int* size)
{
    *type = project->discType;
    *size = project->discSize;
    return TRUE;
}

BOOL kdrSetDiscType(KdrProject* project, int type, int size)
{
    // A refused type leaves both fields as they were. The size is stored unchecked. Loading a
    // project relies on this refusal to reject a bad file.
    if (type != DSCTYPE_CD && type != DSCTYPE_DVD && type != DSCTYPE_BD && type != DSCTYPE_HD)
        return FALSE;
    project->discType = type;
    project->discSize = size;
    return TRUE;
}

BOOL kdrGetFileSystem(KdrProject* project, DWORD* fileSystem)
{
    *fileSystem = project->fileSystems;
    return TRUE;
}

BOOL kdrSetFileSystem(KdrProject* project, DWORD fileSystem)
{
    if (!formats::CanWrite(fileSystem))
        return FALSE;
    project->fileSystems = fileSystem;
    return TRUE;
}

BOOL kdrGetVolumeTitle(KdrProject* project, char* ansi, int ansiSize, wchar_t* wide, int wideSize)
{
    return ValueOr(false, [&] {
        CopyOut(ToAnsi(project->title), ansi, ansiSize);
        CopyOut(project->title, wide, wideSize);
        return true;
    });
}

BOOL kdrSetVolumeTitleW(KdrProject* project, const wchar_t* title)
{
    return ValueOr(false, [&] {
        // A title that is too long is refused whole and the old one stays: 259 characters pass,
        // 260 do not.
        if (TextOf(title).size() > kLongestTitle)
            return false;
        project->title = TextOf(title);
        return true;
    });
}

BOOL kdrSetBootImage(KdrProject* project, const char* path)
{
    return ValueOr(false, [&] {
        const std::string_view text = path ? path : "";
        // A null or empty path skips the look at the file, which is how a boot image is taken away
        // again. Any other path must lead to a file that is not empty.
        return (text.empty() || Describe(ToWide(text)).size > 0) && StoreWhole(project->settings.bootImage, text);
    });
}

HRESULT kdrGetDrive(KdrProject* project, int* drive)
{
    *drive = project->drive;
    return S_OK;
}

HRESULT kdrSetDrive(KdrProject* project, int drive)
{
    // Zero passes: kdrSyncDisc then turns to the base disc's drive.
    if (drive < 0)
        return E_INVALIDARG;
    project->drive = drive; // whether there is such a drive is found out by the burn
    return S_OK;
}
