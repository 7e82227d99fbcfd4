# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# Test: the package is reproducible. Configures and builds the program a
# second time, in another folder and so at another time than the build the
# MakePackage fixture packed, makes the package from it the same way, and
# wants the two .debs byte for byte the same. Only what ships is built (no
# tests, no benchmarks), with the first build's compiler and settings.
# Run as: cmake -DSOURCE_DIR=... -DFOLDER=... -DFIRST=<first .deb> -DCPACK=...
#   -DGENERATOR=... -DSETTINGS=<first build's settings, | between them> -P ReproduciblePackage.cmake
file(REMOVE_RECURSE ${FOLDER})
string(REPLACE "|" ";" settings "${SETTINGS}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${FOLDER}/build -G ${GENERATOR} -DBUILD_TESTING=OFF
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${settings}
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${FOLDER}/build OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${CPACK} -G DEB -B ${FOLDER}/package --config ${FOLDER}/build/CPackConfig.cmake
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
file(GLOB second ${FOLDER}/package/*.deb)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIRST} ${second} RESULT_VARIABLE differ)
if(differ)
    # Says which files differ, to start the search.
    foreach(deb IN ITEMS ${FIRST} ${second})
        execute_process(COMMAND dpkg-deb --ctrl-tarfile ${deb} OUTPUT_VARIABLE control)
        execute_process(COMMAND dpkg-deb -I ${deb} md5sums OUTPUT_VARIABLE sums)
        execute_process(COMMAND dpkg-deb --fsys-tarfile ${deb} COMMAND tar -tv --full-time OUTPUT_VARIABLE listing)
        message("${deb}:\n${sums}${listing}")
    endforeach()
    message(FATAL_ERROR "two builds of the same sources made different packages: ${FIRST} and ${second}")
endif()
file(REMOVE_RECURSE ${FOLDER})
