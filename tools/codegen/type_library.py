"""Makes the type library, with its references to the .NET one.

The collection classes list IEnumerable and IList, which belong to mscorlib.tlb. The IDL compiler would copy them
into our library, and registering that would take over their registry keys. So it compiles the library without them,
and the references are then added to its output, along with the mends of a fault of the compiler's.
"""

import re
import struct
import subprocess
from functools import reduce
from operator import xor
from uuid import UUID

import idl

MSCORLIB = (UUID("BED7F4EA-1A96-11D2-8F08-00A0C9A6186D"), 2, b"mscorlib.tlb")
IID_IDISPATCH = UUID("00020400-0000-0000-C000-000000000046")
DOTNET_MEMBER = r"interface (IEnumerable|IList);"

# The layout of a library: a header, an offset for each type, the segment directory, the segments, the members.
LIBRARY_GUID, TYPE_COUNT, IMPORT_COUNT, HEADER_SIZE = 0x08, 0x20, 0x50, 0x54
TYPES, IMPORTED_TYPES, IMPORTED_FILES, REFERENCES, GUID_HASH, GUIDS = range(6)
SEGMENT_COUNT = 15
TYPE_SIZE, TYPE_MEMBERS, TYPE_GUID, TYPE_INTERFACE_COUNT, TYPE_FIRST_INTERFACE = 0x64, 0x04, 0x2C, 0x4C, 0x54
IMPORT_SIZE, IMPORT_GUID, IMPORT_BY_GUID, TKIND_DISPATCH = 12, 8, 0x10000, 4
REFERENCE_NEXT = 12
GUID_SIZE = 24
NONE = -1


class Library:
    def __init__(self, data):
        self.data = bytearray(data)
        self.directory = HEADER_SIZE + 4 * self.get(TYPE_COUNT)

    def get(self, position):
        return struct.unpack_from("<i", self.data, position)[0]

    def set(self, position, value):
        struct.pack_into("<i", self.data, position, value)

    def start(self, segment):
        return self.get(self.directory + 16 * segment)

    def length(self, segment):
        return self.get(self.directory + 16 * segment + 4)

    def records(self, segment, size):
        return range(self.start(segment), self.start(segment) + self.length(segment), size)

    def append(self, segment, record):
        """Grows a segment, moves what lies behind it, and answers the record's offset in the segment."""
        offset = self.length(segment)
        end = self.start(segment) + offset
        positions = [self.directory + 16 * other for other in range(SEGMENT_COUNT)]
        for position in positions + [type + TYPE_MEMBERS for type in self.records(TYPES, TYPE_SIZE)]:
            if self.get(position) >= end:
                self.set(position, self.get(position) + len(record))
        self.set(self.directory + 16 * segment + 4, offset + len(record))
        self.data[end:end] = record
        return offset

    def find_guid(self, guid):
        entry = next(at for at in self.records(GUIDS, GUID_SIZE) if self.data[at:at + 16] == guid.bytes_le)
        return entry - self.start(GUIDS)

    def add_guid(self, guid, owner):
        bucket = 4 * (reduce(xor, struct.unpack("<8H", guid.bytes_le)) & 0x1F)
        offset = self.append(GUIDS, guid.bytes_le + struct.pack("<ii", owner, self.get(self.start(GUID_HASH) + bucket)))
        self.set(self.start(GUID_HASH) + bucket, offset)
        return offset

    def import_file(self, guid, version, name):
        entry = self.add_guid(guid, self.length(IMPORTED_FILES) + 2)
        record = struct.pack("<iiiH", entry, 0, version, len(name) << 2 | 1) + name
        return self.append(IMPORTED_FILES, record + b"W" * (-len(record) % 4))

    def import_interface(self, file, guid):
        reference, count = self.length(IMPORTED_TYPES) + 1, self.get(IMPORT_COUNT)
        flags = count | IMPORT_BY_GUID | TKIND_DISPATCH << 24
        self.append(IMPORTED_TYPES, struct.pack("<iii", flags, file, self.add_guid(guid, reference)))
        self.set(IMPORT_COUNT, count + 1)
        return reference

    def add_to_class(self, clsid, reference):
        offset = self.append(REFERENCES, struct.pack("<iiii", reference, 0, NONE, NONE))
        guid = self.find_guid(clsid)
        coclass = next(type for type in self.records(TYPES, TYPE_SIZE) if self.get(type + TYPE_GUID) == guid)
        link = coclass + TYPE_FIRST_INTERFACE
        while self.get(link) != NONE:
            link = self.start(REFERENCES) + self.get(link) + REFERENCE_NEXT
        self.set(link, offset)
        self.set(coclass + TYPE_INTERFACE_COUNT, self.get(coclass + TYPE_INTERFACE_COUNT) + 1)

    def mend_dispatch_import(self, libid):
        """Undoes what the IDL compiler does when a dispinterface comes before a dual interface.

        It then imports IDispatch a second time and refuses that import's GUID as a duplicate, so the import has
        none. It still gives the entry that it lacks, at the GUID offset -1, the import's type number, whose low byte
        lands on the last byte of the first GUID: the library's own, by which clients register and load it.
        """
        for imported in self.records(IMPORTED_TYPES, IMPORT_SIZE):
            if self.get(imported + IMPORT_GUID) == NONE:
                self.set(imported + IMPORT_GUID, self.find_guid(IID_IDISPATCH))
        entry = self.start(GUIDS) + self.get(LIBRARY_GUID)
        self.data[entry:entry + 16] = libid.bytes_le


def make(source, text, output, widl):
    reduced = output.with_suffix(".idl")
    reduced.write_text(re.sub(DOTNET_MEMBER, "", source.read_text()))
    compiled = subprocess.run([*widl, "-t", "-o", output, reduced], capture_output=True, text=True)
    if compiled.returncode != 0:
        raise SystemExit(compiled.stderr)

    library = Library(output.read_bytes())
    (libid,) = idl.uuids(text, "library").values()
    library.mend_dispatch_import(UUID(libid))
    mscorlib = library.import_file(*MSCORLIB)
    iids, clsids, references = idl.uuids(text, "interface"), idl.uuids(text, "coclass"), {}
    for coclass, members in re.findall(r"coclass (\w+)\s*\{(.*?)\}", text, re.S):
        for name in re.findall(DOTNET_MEMBER, members):
            if name not in references:
                references[name] = library.import_interface(mscorlib, UUID(iids[name]))
            library.add_to_class(UUID(clsids[coclass]), references[name])
    output.write_bytes(library.data)
