# Warning flags shared by every first-party target.
function(wanderlorn_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# One library per layer of the game: every .cpp under the layer's folder belongs to it, except the files
# named after EXCLUDE (a program's entry point, or files built into a library of their own).
# Usage: wanderlorn_layer(<name> <folder> PUBLIC_DEPS ... PRIVATE_DEPS ... EXCLUDE ...)
function(wanderlorn_layer name folder)
    cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${folder}/${excluded})
    endforeach()
    add_library(wanderlorn_${name} STATIC ${sources})
    add_library(wanderlorn::${name} ALIAS wanderlorn_${name})
    # A layer may still be headers only; name the language so the tree configures anyway.
    set_target_properties(wanderlorn_${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_include_directories(wanderlorn_${name} PUBLIC ${WANDERLORN_SOURCE_ROOT})
    target_link_libraries(wanderlorn_${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    # Nothing of a layer compiles before its includes are checked (src/CMakeLists.txt).
    add_dependencies(wanderlorn_${name} check_layers)
    wanderlorn_warnings(wanderlorn_${name})
endfunction()

# Test programs: compiled for a quick build rather than speed (no optimisation, line tables only; the
# libraries they test keep the tree's flags), with GoogleTest and the common standard headers parsed
# once per program through a precompiled header.
function(wanderlorn_test_target target)
    wanderlorn_warnings(${target})
    target_compile_options(${target} PRIVATE -O0 -g1)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
        target_precompile_headers(${target} PRIVATE
            <gtest/gtest.h> <algorithm> <filesystem> <fstream> <functional> <map> <memory> <sstream> <string>
            <vector>)
    endif()
endfunction()
