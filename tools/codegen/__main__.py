"""codegen OUTPUT [IDL-COMPILER...]: makes the file of that name from the IDL."""

import sys
from pathlib import Path
from string import Template

import idl
import type_library
import wrappers

SOURCES = Path(__file__).resolve().parents[2] / "src"
LIBRARY = SOURCES / "module/idl/TQ_OrvaneSDK.idl"
CODE = {
    "wrapper_classes.h": wrappers.classes,
    "wrapper_bodies.cpp": wrappers.bodies,
    "dispatchers.cpp": wrappers.dispatchers,
    "enum_tables.h": wrappers.enum_tables,
    "dispatch_interfaces.h": wrappers.dispatch_interfaces,
}


def registry_script(text, coclass):
    (libid,) = idl.uuids(text, "library").values()
    template = Template((SOURCES / "module/class.rgs.in").read_text())
    return template.substitute(coclass=coclass, clsid=idl.uuids(text, "coclass")[coclass], libid=libid)


def main(output, widl):
    text = idl.read(sorted(SOURCES.glob("**/*.idl")))
    if output.suffix == ".tlb":
        type_library.make(LIBRARY, text, output, widl)
    elif output.suffix == ".rgs":
        output.write_text(registry_script(text, output.stem))
    else:
        output.write_text("\n".join(CODE[output.name](text)) + "\n")


main(Path(sys.argv[1]), sys.argv[2:])
