"""Reads the declarations of our own IDL files. It is no general parser: the IDL compiler checks the syntax."""

import re
from dataclasses import dataclass

ATTRIBUTES = r'\[((?:"[^"]*"|[^]"])*)\]'
ACCESSORS = {"propget": "get_", "propput": "put_", "propputref": "putref_"}
DIRECTIONS = {"in": "In", "out": "Out", "out, retval": "Ret", "in, out": "InOut"}


@dataclass
class Parameter:
    direction: str
    type: str
    name: str


@dataclass
class Method:
    accessor: str  # a key of ACCESSORS; empty for a plain method
    declared_name: str
    parameters: list

    @property
    def name(self):
        return ACCESSORS.get(self.accessor, "") + self.declared_name


def read(paths):
    return re.sub(r"//.*", "", "\n".join(path.read_text() for path in paths))


def interfaces(text):
    """The methods of each interface, in slot order."""
    return {name: methods(body) for name, body in re.findall(r"\binterface (\w+) : \w+\s*\{(.*?)\};", text, re.S)}


def bases(text):
    """The interface from which each interface derives."""
    return dict(re.findall(r"\binterface (\w+) : (\w+)\s*\{", text))


def methods(body):
    found = []
    for attributes, name, parameters in re.findall(rf"(?:{ATTRIBUTES}\s*)?HRESULT (\w+)\((.*?)\);", body, re.S):
        first = attributes.split(",")[0]
        declared = re.findall(rf"{ATTRIBUTES} (\w+\**) (\w+)", parameters)
        found.append(Method(first if first in ACCESSORS else "", name,
                            [Parameter(DIRECTIONS[direction], *rest) for direction, *rest in declared]))
    return found


def enumerations(text):
    """The names of each enumeration's constants."""
    return {name: re.findall(r"(\w+) =", body) for name, body in re.findall(r"\benum (\w+)\s*\{(.*?)\}", text, re.S)}


def uuids(text, keyword):
    """The identifier of each `coclass`, `interface` or `library`."""
    declared = re.findall(rf"{ATTRIBUTES}\s*{keyword} (\w+)[^;{{]*\{{", text)
    return {name: re.search(r"uuid\((.*?)\)", attributes)[1] for attributes, name in declared}
