# Running the IDL compiler and our own generator.

find_program(WIDL NAMES widl widl-stable REQUIRED)
find_program(PYTHON NAMES python3 REQUIRED)

set(IDL_DIR ${PROJECT_SOURCE_DIR}/src/module/idl)
file(GLOB IDL_FILES CONFIGURE_DEPENDS ${IDL_DIR}/*.idl ${PROJECT_SOURCE_DIR}/src/platform/*.idl)
file(GLOB CODEGEN_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/codegen/*.py ${PROJECT_SOURCE_DIR}/src/module/*.in)
set(WIDL_COMMAND ${WIDL} --win32 -I${IDL_DIR} -I${PROJECT_SOURCE_DIR}/src/platform
    -I/usr/include/wine/wine/windows -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows)

# widl(<output> <input> <option>...)
function(widl output input)
    add_custom_command(OUTPUT ${output} DEPENDS ${input} ${IDL_FILES} VERBATIM
        COMMAND ${WIDL_COMMAND} ${ARGN} -o ${output} ${input})
endfunction()

# generate(<target> <file>...): has tools/codegen make the files for a target.
function(generate target)
    list(TRANSFORM ARGN PREPEND ${GENERATED_DIR}/ OUTPUT_VARIABLE outputs)
    foreach(output IN LISTS outputs)
        add_custom_command(OUTPUT ${output} DEPENDS ${IDL_FILES} ${CODEGEN_FILES} VERBATIM
            COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/codegen ${output} ${WIDL_COMMAND})
    endforeach()
    target_sources(${target} PRIVATE ${outputs})
    target_include_directories(${target} PUBLIC ${GENERATED_DIR})
endfunction()

# What a client compiles against: the headers and identifiers in build/include.
set(CLIENT_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${CLIENT_INCLUDE_DIR})
widl(${CLIENT_INCLUDE_DIR}/dotnet.h ${PROJECT_SOURCE_DIR}/src/platform/dotnet.idl -h)
widl(${CLIENT_INCLUDE_DIR}/dotnet_i.c ${PROJECT_SOURCE_DIR}/src/platform/dotnet.idl -u)
widl(${CLIENT_INCLUDE_DIR}/TQ_OrvaneSDK.h ${IDL_DIR}/TQ_OrvaneSDK.idl -h)
widl(${CLIENT_INCLUDE_DIR}/TQ_OrvaneSDK_i.c ${IDL_DIR}/TQ_OrvaneSDK.idl -u)
add_library(api STATIC
    ${CLIENT_INCLUDE_DIR}/dotnet.h ${CLIENT_INCLUDE_DIR}/dotnet_i.c
    ${CLIENT_INCLUDE_DIR}/TQ_OrvaneSDK.h ${CLIENT_INCLUDE_DIR}/TQ_OrvaneSDK_i.c)
target_include_directories(api PUBLIC ${CLIENT_INCLUDE_DIR})
add_dependencies(product api)
