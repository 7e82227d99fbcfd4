# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# Test: the package is reproducible. Configures and builds the program a
# second time, in another folder and so at another time than the build the
# MakePackage fixture packed, under umask 077 (every file and folder it makes
# private to its owner), makes the package from it the same way under each
# umask of the table, and wants every .deb byte for byte the same as the
# first, with each folder in it 0755. Only what ships is built (no tests, no
# benchmarks), with the first build's compiler and settings.
# Run as: cmake -DSOURCE_DIR=... -DFOLDER=... -DFIRST=<first .deb> -DCPACK=...
#   -DGENERATOR=... -DSETTINGS=<first build's settings, | between them> -P ReproduciblePackage.cmake
set(umasks 022 002 077)
file(REMOVE_RECURSE ${FOLDER})
string(REPLACE "|" ";" settings "${SETTINGS}")
# Runs a command under a umask: CMake has no command of its own to set one.
function(run_under umask)
    execute_process(COMMAND sh -c "umask ${umask} && exec \"$@\"" sh ${ARGN} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()
run_under(077 ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${FOLDER}/build -G ${GENERATOR} -DBUILD_TESTING=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${settings})
run_under(077 ${CMAKE_COMMAND} --build ${FOLDER}/build)

# What tells two packages apart, to start the search.
function(describe deb)
    execute_process(COMMAND ar tv ${deb} OUTPUT_VARIABLE members)
    execute_process(COMMAND dpkg-deb -f ${deb} Installed-Size OUTPUT_VARIABLE size)
    execute_process(COMMAND dpkg-deb -I ${deb} md5sums OUTPUT_VARIABLE sums)
    execute_process(COMMAND dpkg-deb --fsys-tarfile ${deb} COMMAND tar -tv --full-time OUTPUT_VARIABLE listing)
    message("${deb}:\n${members}Installed-Size: ${size}${sums}${listing}")
endfunction()

set(failed)
foreach(umask IN LISTS umasks)
    run_under(${umask} ${CPACK} -G DEB -B ${FOLDER}/package-${umask} --config ${FOLDER}/build/CPackConfig.cmake)
    file(GLOB second ${FOLDER}/package-${umask}/*.deb)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIRST} ${second} RESULT_VARIABLE differ)
    if(differ)
        describe(${FIRST})
        describe(${second})
        list(APPEND failed "umask ${umask} made a different package: ${second}")
    endif()
    execute_process(COMMAND dpkg-deb --fsys-tarfile ${second} COMMAND tar -tv OUTPUT_VARIABLE listing
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "(^|\n)d[^\n]*" folders "${listing}")
    list(FILTER folders EXCLUDE REGEX "^\n?drwxr-xr-x ")
    if(folders OR NOT listing MATCHES "(^|\n)drwxr-xr-x [^\n]* \\./usr/share/zaffle/translations/\n")
        list(APPEND failed "umask ${umask}: folders not 0755, or none listed:${folders}")
    endif()
endforeach()
if(failed)
    list(JOIN failed "\n" failed)
    message(FATAL_ERROR "${failed}")
endif()
file(REMOVE_RECURSE ${FOLDER})
