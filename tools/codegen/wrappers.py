"""The wrapper classes, their dispatchers and bodies, and the enumeration tables.

Only facts are written here: names, directions, type texts and identifiers. What a call does is in the templates of
src/execution/dispatcher.h and src/wrappers/body.h.
"""

import idl
import special_cases as special

NOTICE = "// Generated from the IDL by tools/codegen."
STATEMENTS = {"": "Call", "propget": "PropGet", "propput": "PropPut"}


def wrapped_interfaces(text):
    declared = idl.interfaces(text + special.ENUM_VARIANT)
    return {name: methods for name, methods in declared.items() if name not in special.UNWRAPPED}


def signature(method):
    return ", ".join(f"{parameter.type} {parameter.name}" for parameter in method.parameters)


def classes(text):
    yield from (NOTICE, "#pragma once", '#include "wrappers/wrapper.h"')
    for name, methods in wrapped_interfaces(text).items():
        marshaling = "Proxy" if name in special.APARTMENT_BOUND else "FreeThreaded"
        yield f"\nclass IDispatchWrap_{name} final : public TWrapper<{name}>\n{{\npublic:"
        yield f"    IDispatchWrap_{name}(CGSNSDKComCoClass& object, {name}* impl)"
        yield f'        : TWrapper(object, impl, L"{name}", Marshaling::{marshaling}) {{}}'
        for method in methods:
            yield f"    STDMETHODIMP {method.name}({signature(method)}) override;"
            yield f"    HRESULT {method.name}Body({signature(method)});"
        yield f"}};\ntemplate <> struct WrapperOf<{name}> {{ using Type = IDispatchWrap_{name}; }};"


def dispatchers(text):
    yield from (NOTICE, '#include "execution/dispatcher.h"', '#include "wrapper_classes.h"')
    for name, methods in wrapped_interfaces(text).items():
        for method in methods:
            arguments = "".join(f", {p.direction}<{p.type}>{{{p.name}}}" for p in method.parameters)
            yield f"\nSTDMETHODIMP IDispatchWrap_{name}::{method.name}({signature(method)})\n{{"
            yield f"    return Dispatch(this, &IDispatchWrap_{name}::{method.name}Body, {name}_{method.name}{arguments});\n}}"


def described(parameter):
    name = special.DUMP_NAMES.get(parameter.name, parameter.name)
    masked = ", true" if parameter.name in special.MASKED else ""
    return f'{parameter.direction}<{parameter.type}>{{{parameter.name}, L"{parameter.type}", L"{name}"{masked}}}'


def bodies(text):
    yield from (NOTICE, '#include "wrapper_classes.h"', '#include "wrappers/body.h"')
    for name, methods in wrapped_interfaces(text).items():
        for method in methods:
            statement = special.STATEMENTS.get(f"{name}::{method.name}") or STATEMENTS[method.accessor]
            arguments = "".join(f", {described(parameter)}" for parameter in method.parameters)
            yield f"\nHRESULT IDispatchWrap_{name}::{method.name}Body({signature(method)})\n{{"
            yield f'    static constexpr MethodFacts facts{{L"{method.name}", L"{method.declared_name}", Statement::{statement}}};'
            yield f"    return RunBody(*this, &{name}::{method.name}, facts{arguments});\n}}"


def enum_tables(text):
    """A table for each enumeration that is the type of a parameter."""
    used = {parameter.type.rstrip("*") for methods in wrapped_interfaces(text).values()
            for method in methods for parameter in method.parameters}
    yield from (NOTICE, "#pragma once", '#include "diagnostics/enum_table.h"', "#include <TQ_OrvaneSDK.h>")
    for name, constants in idl.enumerations(text).items():
        if name in used:
            yield f"\ninline constexpr EnumTable::Constant k{name}[] = {{"
            yield from (f'    {{int({constant}), L"{constant}"}},' for constant in constants)
            yield f'}};\ntemplate <> inline constexpr EnumTable kEnumTable<{name}>{{L"{name}", k{name}}};'
