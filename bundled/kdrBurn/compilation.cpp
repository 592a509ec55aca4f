/*
 * Turns a project into the plan of a burn. CompileFiles copies the options and walks the folder
 * tree, building the volume's nodes, collecting their sources and noting whether bytes must come
 * from the base disc; AddBootImage then adds the boot image. The nodes point to their sources
 * without owning them, so the compilation must live as long as its volume is used.
 */
#include "kdrBurn/compilation.h"

#include "kdrBurn/project.h"
#include "kdrBurn/secured.h"
#include "kdrBurn/stored_form.h"
#include "platform/text.h"

namespace
{
void AddChildren(Compilation& compilation, formats::Node& parent, const CFolder& folder)
{
    // With room for all items, no node moves while its siblings are added.
    parent.children.reserve(folder.Items().size());
    for (const auto& item : folder.Items())
    {
        formats::Node& node = parent.children.emplace_back(item->entry);
        compilation.needsBase |= !node.extents.empty();
        if (item->folder)
            AddChildren(compilation, node, *item->folder);
        if (!item->source)
            continue;
        // The size on the disc is that of the stored form, which replaces the one copied from the
        // entry.
        node.size = StoredSize(*item->source);
        node.origin = compilation.sources.emplace_back(item->source).get();
    }
}

Compilation CompileFiles(const KdrProject& project)
{
    Compilation compilation;
    // Copies only the BurnOptions part; the content is built below.
    static_cast<BurnOptions&>(compilation) = project;
    formats::Volume& volume = compilation.volume;
    volume.fileSystems = project.fileSystems;
    volume.title = project.title;
    volume.root.folder = true;
    volume.root.modified = volume.created = Now();
    AddChildren(compilation, volume.root, project.root);
    // Unlike `||`, `|=` makes the call even when the flag is already set.
    compilation.needsBase |= KeepEarlierRetriever(volume.root, project);
    return compilation;
}

void AddBootImage(Compilation& compilation, const KdrProject& project)
{
    if (!project.settings.bootable)
        return;
    const std::wstring path = ToWide(FieldText(project.settings.bootImage));
    // Without a path the base disc's own boot image is kept, so its bytes must come from that
    // disc.
    if (path.empty())
    {
        if (!project.baseBootImage)
            ThrowWin32(ERROR_FILE_NOT_FOUND);
        compilation.volume.bootImage = project.baseBootImage;
        compilation.needsBase = true;
        return;
    }
    formats::Node image = Describe(path);
    compilation.bootSource = std::make_shared<Source>(AbsolutePath(path), image.size);
    image.origin = compilation.bootSource.get();
    compilation.volume.bootImage = std::move(image);
}
} // namespace

Compilation Compile(const KdrProject& project)
{
    Compilation compilation = CompileFiles(project);
    AddBootImage(compilation, project);
    return compilation;
}

Compilation CompileToMeasure(const KdrProject& project)
{
    Compilation compilation = CompileFiles(project);
    // AddBootImage sets the volume's image in its last step, so after a failure the volume simply
    // has none.
    Quietly([&] { AddBootImage(compilation, project); }); // the burn will say what is wrong with it
    return compilation;
}
