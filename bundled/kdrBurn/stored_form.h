// What becomes of a source on the disc. This is the only place where an encrypted file differs from a plain one.
#pragma once

#include "common/source.h"
#include "common/transfer_buffer.h"

uint64_t StoredSize(const Source& source);

/// Puts out exactly StoredSize bytes. They are the same each time within one burn, because verifying asks for them
/// again.
void Store(const Source& source, CTransferBuffer& output);
