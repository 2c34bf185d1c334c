# The build with emscripten: the Qt-free library, the CLI's segments and pixels and the test
# programs, all run under node. Configure with plain cmake and emscripten's toolchain file
# (scripts/setup.sh's build_web_project does), with NODE_PATH=/usr/share/nodejs for emcc.

option(VORNALIS_WASM_EXCEPTIONS "wasm's own exceptions; OFF gives JavaScript exceptions" ON)
set(VORNALIS_WASM_MPFR_DIR "${CMAKE_BINARY_DIR}/mpfr" CACHE PATH
    "MPFR built for wasm (scripts/build-mpfr-wasm.sh DIR)")

if(NOT EXISTS "${VORNALIS_WASM_MPFR_DIR}/lib/libmpfr.a")
  message(FATAL_ERROR "No MPFR for wasm in ${VORNALIS_WASM_MPFR_DIR}: "
                      "run scripts/build-mpfr-wasm.sh ${VORNALIS_WASM_MPFR_DIR}")
endif()
# Found here, not searched: the toolchain confines searches to emscripten's own root.
set(MPFR_INCLUDE_DIR "${VORNALIS_WASM_MPFR_DIR}/include" CACHE PATH "" FORCE)
set(MPFR_LIBRARY "${VORNALIS_WASM_MPFR_DIR}/lib/libmpfr.a" CACHE FILEPATH "" FORCE)
# mpfr.h then takes its integer types from the mini-gmp that MPFR was built with.
add_compile_definitions(MPFR_USE_MINI_GMP)

# Everything, GoogleTest included, throws the same kind of exception.
if(VORNALIS_WASM_EXCEPTIONS)
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
else()
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()

# Programs run by node from the command line, with the host's files. Node 20's fetch cannot
# read a file path, which the asynchronous start would use. A program that opens no file
# would otherwise be linked without the file system, whatever NODERAWFS says, and print
# through console.log: on a full pipe node queues that output, and the exit drops it.
add_library(vornalis_node_program INTERFACE)
target_link_options(vornalis_node_program INTERFACE
  -sENVIRONMENT=node -sNODERAWFS=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(VORNALIS_NODE node REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VORNALIS_NODE}" CACHE FILEPATH "" FORCE)
endif()

if(VORNALIS_BUILD_TESTS)
  # Listing a program's tests starts it under node; ctest does that, so a build runs nothing.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  # Debian's GoogleTest sources, built like the rest; there is no thread support here.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The page: its wasm module and the single file vornalis.html.
add_subdirectory(${PROJECT_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}/web)
