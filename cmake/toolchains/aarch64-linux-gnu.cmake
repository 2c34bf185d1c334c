# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 multiarch
# libraries (dpkg --add-architecture arm64); the test programs run under qemu-user.
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 packages live beside the amd64 ones under /usr, in aarch64-linux-gnu
# directories, which this makes find_package and find_library search instead of x86_64's.
# The cross compiler's own libc and libstdc++ are under /usr/aarch64-linux-gnu; programs
# (moc and the like) are the build machine's.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# moc, uic and rcc are the build machine's (amd64 qt6-base-dev-tools).
set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host Qt tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
    "Host Qt's CMake package directory")

# binfmt_misc may be missing (containers): every aarch64 program that the build or ctest
# starts goes through qemu explicitly. No -L /usr/aarch64-linux-gnu: the programs need the
# multiarch libc6:arm64 (Qt's) and must get its own loader, /lib/ld-linux-aarch64.so.1; the
# cross toolchain's loader with that libc hangs in the first pthread_create.
find_program(VORNALIS_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORNALIS_QEMU_AARCH64})
