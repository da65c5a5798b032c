# Cross-build for 64-bit Windows with Debian's MinGW-w64 compilers (posix thread model, so that
# std::thread and std::mutex work). Programs are linked statically: they need no DLL beside
# them and run under Wine as they are. Tests run under Wine through the cross-compiling
# emulator, which ctest and gtest_discover_tests put before each test program.
# Usage: cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#        -DBRUITEL_CORE_ONLY=ON -DBRUITEL_GTEST_SOURCE=/usr/src/googletest
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRUITEL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRUITEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRUITEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${BRUITEL_MINGW_PREFIX}-windres)

# Libraries and headers come from the MinGW tree only, never from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${BRUITEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(BRUITEL_WINE NAMES wine wine64)
if(BRUITEL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${BRUITEL_WINE})
endif()
