#include "kdrBurn/stored_form.h"

#include "platform/exceptions.h"

uint64_t StoredSize(const Source& source) { return source.size; }

void Store(const Source& source, CTransferBuffer& output)
{
    if (source.encrypted)
        throw CNotSupportedException();
    CopySource(source, output);
}
