// Making and releasing projects.
#include "kdrBurn/project.h"

#include "drive/drive.h"
#include "kdrBurn/secured.h"

#include <algorithm>

namespace
{
constexpr int kNewDiscTypes[] = {ORVANPROJECT_TYPE_CREATE_DATA, ORVANPROJECT_TYPE_CREATE_MP3,
                                 ORVANPROJECT_TYPE_CREATE_BOOTABLE, ORVANPROJECT_TYPE_CREATE_SECURE_DATA};
// A project of these types has a `base` from its construction on, even before a disc is known.
constexpr int kUsedDiscTypes[] = {ORVANPROJECT_TYPE_EDIT_DATA, ORVANPROJECT_TYPE_EDIT_MP3,
                                  ORVANPROJECT_TYPE_APPEND_DATA, ORVANPROJECT_TYPE_APPEND_MP3,
                                  ORVANPROJECT_TYPE_EDIT_SECURE_DATA};

void Import(CFolder& folder, std::vector<formats::Node> nodes)
{
    for (formats::Node& node : nodes)
    {
        // The children are taken out before the node is moved, because each must pass through Add
        // itself to become an item of the new folder.
        std::vector<formats::Node> children = std::exchange(node.children, {});
        if (const Item& item = folder.Add(std::move(node)); item.folder)
            Import(*item.folder, std::move(children));
    }
}

void StartFromDisc(KdrProject& project)
{
    const Disc disc = CDrive::Get(project.drive).LoadedDisc();
    // A disc without a volume leaves the project empty, with its base still at drive 0.
    std::optional<formats::Volume> volume = VolumeOn(disc);
    if (!volume)
        return;
    // The fingerprint must cover the volume as it is on the disc. Taken after the steps below,
    // which remove entries and move the children away, it would not match when BaseDisc::Is reads
    // the disc again.
    project.base.emplace(project.drive, disc, *volume);
    project.title = volume->title;
    // If the disc's file systems cannot be written, the project keeps those it had.
    if (formats::CanWrite(volume->fileSystems))
        project.fileSystems = volume->fileSystems;
    project.baseBootImage = volume->bootImage;
    project.settings.bootable = volume->bootImage.has_value();
    if (project.IsSecured())
        TakeOpeningEntries(volume->root);
    Import(project.root, std::move(volume->root.children));
}
} // namespace

KdrProject::KdrProject(int projectType)
{
    // An empty base marks a project for a used disc; a type in neither list is refused.
    if (std::ranges::count(kUsedDiscTypes, projectType))
        base.emplace();
    else if (!std::ranges::count(kNewDiscTypes, projectType))
        throw CException(E_INVALIDARG);

    type = projectType;
    settings.size = sizeof settings;
    settings.copies = 1;
    settings.underRun = TRUE;
    settings.sessionClose = CLOSE_SESSION;
    settings.bootable = type == ORVANPROJECT_TYPE_CREATE_BOOTABLE;
}

HRESULT kdrCreateProject(KdrProject** project, int type, int drive, int, int)
{
    return ResultOf([&] {
        auto created = std::make_unique<KdrProject>(type);
        // The drive is set first, since StartFromDisc reads it from the project. Drive 0 makes a
        // project without looking at a disc, and on failure the caller's pointer stays untouched.
        ThrowIfFailed(kdrSetDrive(created.get(), drive));
        if (created->base && drive != 0)
            StartFromDisc(*created);
        *project = created.release();
    });
}

HRESULT kdrDupProject(KdrProject* project, KdrProject** duplicate)
{
    return ResultOf([&] {
        auto copy = std::make_unique<KdrProject>(project->type);
        // Copies only the properties; the tree is copied on its own in the next step.
        static_cast<ProjectProperties&>(*copy) = *project;
        copy->root.AddCopies(project->root);
        *duplicate = copy.release();
    });
}

// The caller's pointer is null afterwards, so releasing it again does nothing.
void kdrReleaseProject(KdrProject** project) { delete std::exchange(*project, nullptr); }
