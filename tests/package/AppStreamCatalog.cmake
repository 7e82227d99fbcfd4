# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# Test: a distribution's catalog, as `appstreamcli compose` makes it from the
# installed tree (as a build with a homepage installs it), lists the
# program's translations complete: German, French and Spanish at 100 %,
# beside the English it is written in, and compose reports no error or
# warning. (It may inform: AppStream 1.0 calls <developer_name> deprecated,
# for a <developer> that AppStream 0.16 does not know.) Software centres
# read a program's languages from there.
# Run as: cmake -DAPPSTREAMCLI=... -DGZIP=... -DTREE=<installed tree> -DFOLDER=<scratch> -P AppStreamCatalog.cmake
file(REMOVE_RECURSE ${FOLDER})
execute_process(
    COMMAND ${APPSTREAMCLI} compose --no-net --no-color --print-report=full --origin zaffle --result-root ${FOLDER} ${TREE}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
if(failed OR said MATCHES "(^|\n) *[EW]: ")
    message(FATAL_ERROR "appstreamcli compose reported on the installed tree:\n${said}")
endif()
file(GLOB_RECURSE catalogs ${FOLDER}/*.xml.gz)
if(NOT catalogs)
    message(FATAL_ERROR "appstreamcli compose made no catalog:\n${said}")
endif()
execute_process(COMMAND ${GZIP} -dc ${catalogs} OUTPUT_VARIABLE catalog COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "<languages>.*</languages>" languages "${catalog}")
string(REGEX MATCHALL "<lang percentage=\"[0-9]+\">[^<]*</lang>" listed "${languages}")
list(SORT listed)
set(expected)
foreach(language IN ITEMS de en_US es fr)
    list(APPEND expected "<lang percentage=\"100\">${language}</lang>")
endforeach()
if(NOT listed STREQUAL expected)
    message(FATAL_ERROR "the catalog lists these languages:\n${languages}\nnot de, en_US, es and fr at 100 %")
endif()
file(REMOVE_RECURSE ${FOLDER})
