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


def described(parameter):
    name = special.DUMP_NAMES.get(parameter.name, parameter.name)
    masked = ", true" if parameter.name in special.MASKED else ""
    return f'{parameter.direction}<{parameter.type}>{{{parameter.name}, L"{parameter.type}", L"{name}"{masked}}}'


def members(text, includes, head_and_call):
    """A member for each method that passes its facts and described arguments on, as head_and_call says."""
    yield from (NOTICE, *includes)
    for name, methods in wrapped_interfaces(text).items():
        for method in methods:
            head, call = head_and_call(name, method)
            statement = special.STATEMENTS.get(f"{name}::{method.name}") or STATEMENTS[method.accessor]
            arguments = "".join(f", {described(parameter)}" for parameter in method.parameters)
            yield f"\n{head}({signature(method)})\n{{"
            yield f'    static constexpr MethodFacts facts{{L"{method.name}", L"{method.declared_name}", Statement::{statement}}};'
            yield f"    return {call}, facts{arguments});\n}}"


def dispatchers(text):
    """A dispatcher describes its arguments too, for the trace of a call that cannot reach its body."""
    return members(text, ('#include "execution/dispatcher.h"', '#include "wrapper_classes.h"'), lambda name, method: (
        f"STDMETHODIMP IDispatchWrap_{name}::{method.name}",
        f"Dispatch(this, &IDispatchWrap_{name}::{method.name}Body, {name}_{method.name}"))


def bodies(text):
    return members(text, ('#include "wrapper_classes.h"', '#include "wrappers/body.h"'), lambda name, method: (
        f"HRESULT IDispatchWrap_{name}::{method.name}Body", f"RunBody(*this, &{name}::{method.name}"))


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


def dispatch_interfaces(text):
    """The interfaces that derive from IDispatch, and IDispatch itself: what a VT_DISPATCH may hold."""
    base_of = idl.bases(text)

    def is_dispatch(name):
        return name == "IDispatch" or (name in base_of and is_dispatch(base_of[name]))

    names = ["IDispatch"] + [name for name in base_of if is_dispatch(name)]
    yield from (NOTICE, "#pragma once", "#include <TQ_OrvaneSDK.h>", "#include <dotnet.h>")
    yield "\ninline constexpr const IID* kDispatchInterfaces[] = {"
    yield from (f"    &IID_{name}," for name in names)
    yield "};"
