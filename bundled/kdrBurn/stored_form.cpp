#include "kdrBurn/stored_form.h"

#include "platform/exceptions.h"

uint64_t StoredSize(const Source& source) { return source.size; }

void Store(const Source& source, CTransferBuffer& output)
{
    if (source.encrypted)
        throw CNotSupportedException();

    CSourceReader reader(source);
    for (bool more = true; more;)
    {
        const std::span<BYTE> room = output.Room();
        const size_t count = reader.Read(room);
        more = count == room.size();
        output.Filled(count);
    }
}
