# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# Test fixture: makes the Debian package from the build folder as a user
# would (cpack -G DEB), into OUT/zaffle.deb, and unpacks it into OUT/root.
# Run as: cmake -DCPACK=... -DBUILD_DIR=... -DOUT=... -P MakePackage.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(
    COMMAND ${CPACK} -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
    RESULT_VARIABLE failed
)
if(failed)
    message(FATAL_ERROR "cpack -G DEB failed")
endif()
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package, found: ${packages}")
endif()
file(RENAME ${packages} ${OUT}/zaffle.deb)
execute_process(COMMAND dpkg-deb -x ${OUT}/zaffle.deb ${OUT}/root RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "dpkg-deb -x failed")
endif()
