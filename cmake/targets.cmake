# The kinds of target that the folders declare.

set(PRODUCT_DIR ${CMAKE_BINARY_DIR}/bin)
set(GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${PRODUCT_DIR} ${GENERATED_DIR})

add_custom_target(product)
add_custom_target(benchmarks)

# Makes a DLL or program part of build/bin.
function(add_to_product target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${PRODUCT_DIR} RUNTIME_OUTPUT_DIRECTORY ${PRODUCT_DIR})
    target_link_options(${target} PRIVATE -s)
    add_dependencies(product ${target})
endfunction()

# An engine DLL. BUILDING_<name> turns that engine's declarations in src/engines into its exports.
function(add_engine name)
    add_library(${name} MODULE ${ARGN})
    target_compile_definitions(${name} PRIVATE BUILDING_${name})
    target_link_libraries(${name} PRIVATE engines)
    add_to_product(${name})
endfunction()
