#include "model/project/project_context.h"

#include "platform/exceptions.h"

#include <algorithm>

namespace
{
bool IsOneOf(ORVAN_PROJECT_TYPE type, std::initializer_list<ORVAN_PROJECT_TYPE> types)
{
    return std::ranges::find(types, type) != types.end();
}
} // namespace

void ReleaseDataProject(KdrProject* project) noexcept
{
    Quietly([&] { kdrReleaseProject(&project); });
}

void ReleaseAudioProject(KdaProject* project) noexcept
{
    Quietly([&] { kdaReleaseProject(&project); });
}

bool IsSecuredType(ORVAN_PROJECT_TYPE type)
{
    return IsOneOf(type, {ORVANPROJECT_TYPE_CREATE_SECURE_DATA, ORVANPROJECT_TYPE_EDIT_SECURE_DATA});
}

bool ProjectContext::IsDataProject() const
{
    return IsEditProject() ||
           IsOneOf(type, {ORVANPROJECT_TYPE_CREATE_DATA, ORVANPROJECT_TYPE_CREATE_MP3, ORVANPROJECT_TYPE_APPEND_DATA,
                          ORVANPROJECT_TYPE_APPEND_MP3, ORVANPROJECT_TYPE_CREATE_BOOTABLE,
                          ORVANPROJECT_TYPE_CREATE_SECURE_DATA, ORVANPROJECT_TYPE_CD_EXTRA});
}

bool ProjectContext::IsAudioProject() const
{
    return IsOneOf(type, {ORVANPROJECT_TYPE_AUDIO, ORVANPROJECT_TYPE_CD_EXTRA});
}

bool ProjectContext::IsEditProject() const
{
    return IsOneOf(type, {ORVANPROJECT_TYPE_EDIT_DATA, ORVANPROJECT_TYPE_EDIT_MP3, ORVANPROJECT_TYPE_EDIT_SECURE_DATA});
}

bool ProjectContext::IsSecured() const { return IsSecuredType(type); }

std::unique_lock<std::recursive_mutex> SetAddEncryptMode(bool encrypt)
{
    static std::recursive_mutex mode; // recursive, because an engine may ask a sink while it adds
    std::unique_lock lock(mode);
    encrypt ? kdrStartAddEncryptFile() : kdrEndAddEncryptFile();
    return lock;
}
