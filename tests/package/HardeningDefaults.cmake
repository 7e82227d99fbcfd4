# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# The builder's flags win over the project's hardening, which stays the
# default where they say nothing: the project is configured (not built) with
# each row's CXXFLAGS and LDFLAGS, and its compile and link lines read.
# Run as: cmake -DSOURCE_DIR=... -DFOLDER=... -DGENERATOR=... -P HardeningDefaults.cmake
cmake_policy(SET CMP0007 NEW)
set(faults)
foreach(row IN ITEMS
        "none|||-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2|-Wl,-z,relro -Wl,-z,now"
        "Ubuntu's level|-D_FORTIFY_SOURCE=3||-D_FORTIFY_SOURCE=3|-Wl,-z,relro -Wl,-z,now"
        "Debian's level, its link options|-D_FORTIFY_SOURCE=2|-Wl,-z,relro -Wl,-z,now|-D_FORTIFY_SOURCE=2|-Wl,-z,relro -Wl,-z,now"
        "relro only|-D_FORTIFY_SOURCE=1|-Wl,-z,relro|-D_FORTIFY_SOURCE=1|-Wl,-z,relro -Wl,-z,now")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 cxxflags)
    list(GET row 2 ldflags)
    list(GET row 3 compile_wanted)
    list(GET row 4 link_wanted)
    set(build ${FOLDER}/build)
    file(REMOVE_RECURSE ${build})
    set(ENV{CXXFLAGS} "${cxxflags}")
    set(ENV{LDFLAGS} "${ldflags}")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
        OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${name}: the project does not configure:\n${errors}")
    endif()
    # The program's main(): built with every flag the project adds.
    file(READ ${build}/compile_commands.json commands)
    string(JSON last LENGTH "${commands}")
    math(EXPR last "${last} - 1")
    set(main "")
    foreach(i RANGE ${last})
        string(JSON file GET "${commands}" ${i} file)
        if(file MATCHES "/app/main\\.cpp$")
            string(JSON main GET "${commands}" ${i} command)
        endif()
    endforeach()
    string(REGEX MATCHALL "-[UD]_FORTIFY_SOURCE(=[0-9])?" fortify "${main}")
    list(JOIN fortify " " fortify)
    if(NOT fortify STREQUAL compile_wanted)
        list(APPEND faults "${name}: main.cpp compiled with \"${fortify}\" instead of \"${compile_wanted}\"")
    endif()
    # The program's link line, as the generator writes it.
    if(EXISTS ${build}/build.ninja)
        file(READ ${build}/build.ninja link)
        string(REGEX MATCH "\nbuild zaffle: [^\n]*(\n  [^\n]*)*" link "${link}")
    else()
        file(READ ${build}/CMakeFiles/zaffle.dir/link.txt link)
    endif()
    string(REGEX MATCHALL "-Wl,-z,(relro|now)" options "${link}")
    list(JOIN options " " options)
    if(NOT options STREQUAL link_wanted)
        list(APPEND faults "${name}: linked with \"${options}\" instead of \"${link_wanted}\"")
    endif()
endforeach()
file(REMOVE_RECURSE ${FOLDER})
if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "${faults}")
endif()
