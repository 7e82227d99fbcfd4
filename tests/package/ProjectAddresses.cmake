# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# Test: the project's addresses and the package's maintainer are settings.
# Configured with none of them, the metainfo, the copyright file, the
# changelog and the package's fields name no address at all (the maintainer
# one that cannot exist, under .invalid), and the metainfo is not installed
# (AppStream 1.0 wants a homepage); configured with all of them, each appears
# where it belongs, and the metainfo, translations merged in, must validate.
# The second is installed, all but the program, into FOLDER/all-tree for the
# AppStream tests (tests/package/CMakeLists.txt). No compiling but the small tool
# that writes the scene's facts, which give the screenshots' size.
# Run as: cmake -DSOURCE_DIR=... -DFOLDER=... -DGENERATOR=... -DAPPSTREAMCLI=... -P ProjectAddresses.cmake

set(homepage "https://example.org/zaffle")
set(bugs "https://example.org/zaffle/issues")
set(shots "https://example.org/zaffle/screenshots")
set(maintainer "Jo Example <jo@example.org>")
set(unset_maintainer "Maintainer not set <nobody@maintainer-not-set.invalid>")

function(configure_and_build folder)
    file(REMOVE_RECURSE ${folder} ${folder}-tree)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${folder} -G ${GENERATOR} -DBUILD_TESTING=OFF
            -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${ARGN}
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${folder} --target zaffle_desktop_files zaffle_translations
            zaffle_compressed_docs
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    # Installed as the package would be, but for the program.
    execute_process(
        COMMAND ${CMAKE_COMMAND} --install ${folder} --component Unspecified --prefix ${folder}-tree/usr
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# What the package would say: its fields as CPack writes them, and its texts.
function(read_package folder)
    include(${folder}/CPackConfig.cmake)
    set(homepage_field "${CPACK_DEBIAN_PACKAGE_HOMEPAGE}" PARENT_SCOPE)
    set(maintainer_field "${CPACK_PACKAGE_CONTACT}" PARENT_SCOPE)
    foreach(file IN ITEMS metainfo:org.zaffle.zaffle.metainfo.xml copyright:copyright changelog:changelog)
        string(REPLACE ":" ";" file ${file})
        list(GET file 0 name)
        list(GET file 1 path)
        file(READ ${folder}/packaging/${path} text)
        set(${name} "${text}" PARENT_SCOPE)
    endforeach()
endfunction()

function(expect_in text what)
    string(FIND "${${text}}" "${what}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the ${text} lacks: ${what}\n${${text}}")
    endif()
endfunction()

function(expect_no_address text)
    set(allowed "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "nobody@maintainer-not-set.invalid")
    string(REGEX MATCHALL "[a-z]+://[^ \n<\"]*|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+" found "${${text}}")
    list(REMOVE_ITEM found ${allowed})
    if(found)
        message(SEND_ERROR "the ${text} names addresses no setting gave: ${found}")
    endif()
endfunction()

configure_and_build(${FOLDER}/none -DZAFFLE_HOMEPAGE_URL= -DZAFFLE_BUG_TRACKER_URL= -DZAFFLE_SCREENSHOT_BASE_URL=
    -DZAFFLE_PACKAGE_MAINTAINER=)
read_package(${FOLDER}/none)
foreach(text IN ITEMS metainfo copyright changelog homepage_field maintainer_field)
    expect_no_address(${text})
endforeach()
if(NOT homepage_field STREQUAL "" OR NOT maintainer_field STREQUAL unset_maintainer)
    message(SEND_ERROR "package fields with nothing set: Homepage '${homepage_field}', Maintainer '${maintainer_field}'")
endif()
expect_in(changelog " -- ${unset_maintainer}  ")
if(EXISTS ${FOLDER}/none-tree/usr/share/metainfo)
    message(SEND_ERROR "with no homepage, the metainfo is installed")
endif()
foreach(absent IN ITEMS "<url" "<screenshots" "<update_contact" "Upstream-Contact:" "Source:")
    string(FIND "${metainfo}${copyright}" "${absent}" at)
    if(NOT at EQUAL -1)
        message(SEND_ERROR "with nothing set, found ${absent}")
    endif()
endforeach()

configure_and_build(${FOLDER}/all -DZAFFLE_HOMEPAGE_URL=${homepage} -DZAFFLE_BUG_TRACKER_URL=${bugs}
    -DZAFFLE_SCREENSHOT_BASE_URL=${shots} "-DZAFFLE_PACKAGE_MAINTAINER=${maintainer}")
read_package(${FOLDER}/all)
if(NOT homepage_field STREQUAL homepage OR NOT maintainer_field STREQUAL maintainer)
    message(SEND_ERROR "package fields with all set: Homepage '${homepage_field}', Maintainer '${maintainer_field}'")
endif()
expect_in(metainfo "<url type=\"homepage\">${homepage}</url>")
expect_in(metainfo "<url type=\"bugtracker\">${bugs}</url>")
expect_in(metainfo "<update_contact>jo@example.org</update_contact>")
# The screenshots are the window's size, as the rules have it.
file(READ ${FOLDER}/all/scene-facts.json facts)
string(JSON width GET "${facts}" width)
string(JSON height GET "${facts}" height)
foreach(shot IN ITEMS race win tired)
    expect_in(metainfo "<image type=\"source\" width=\"${width}\" height=\"${height}\">${shots}/zaffle-${shot}.png</image>")
endforeach()
execute_process(
    COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${FOLDER}/all-tree/usr/share/metainfo/org.zaffle.zaffle.metainfo.xml
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
if(failed OR NOT said MATCHES "Validation was successful")
    message(SEND_ERROR "the installed metainfo does not validate:\n${said}")
endif()
# A software centre in German, French or Spanish shows the description in
# that language; the name stays Zaffle.
file(READ ${FOLDER}/all-tree/usr/share/metainfo/org.zaffle.zaffle.metainfo.xml metainfo)
foreach(language IN ITEMS de fr es)
    foreach(element IN ITEMS summary p caption)
        expect_in(metainfo "<${element} xml:lang=\"${language}\">")
    endforeach()
endforeach()
string(FIND "${metainfo}" "<name xml:lang" at)
if(NOT at EQUAL -1)
    message(SEND_ERROR "the metainfo translates the name")
endif()
expect_in(copyright "Upstream-Contact: ${maintainer}\n")
expect_in(copyright "Source: ${homepage}\n")
expect_in(changelog " -- ${maintainer}  ")
file(REMOVE_RECURSE ${FOLDER}/none ${FOLDER}/none-tree ${FOLDER}/all)
