# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# Run by cpack after `cpack -G DEB` has made the package (CPACK_POST_BUILD_SCRIPTS).
# CPack's own DEB writer gives the ar members the modes the builder's umask
# left on its temporary files, so the package's bytes change with the umask;
# it packs folders with the modes the umask gave them; and its Installed-Size
# counts each folder at the size the file system gives it (4 KiB on most).
# So the package is taken apart and put together again by dpkg-deb, Debian's
# own tool: every folder 0755, Installed-Size counted as dpkg-gencontrol counts
# it, the same bytes under any umask.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    # Other generators' archives (cpack -G TGZ) are left as they are.
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    find_program(DPKG_DEB dpkg-deb REQUIRED)
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND ${DPKG_DEB} --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)

    # dpkg-gencontrol's count: each file its size in KiB rounded up, every
    # other entry (the root, each folder, each link) 1 KiB; the control
    # files are no part of what is installed.
    set(kibibytes 1)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
    list(FILTER entries EXCLUDE REGEX "^${tree}/DEBIAN(/|$)")
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY ${entry} OR IS_SYMLINK ${entry})
            math(EXPR kibibytes "${kibibytes} + 1")
        else()
            file(SIZE ${entry} bytes)
            math(EXPR kibibytes "${kibibytes} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kibibytes}\n" control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")

    file(GLOB_RECURSE folders LIST_DIRECTORIES true ${tree}/*)
    foreach(folder IN LISTS tree folders)
        if(IS_DIRECTORY ${folder} AND NOT IS_SYMLINK ${folder})
            file(CHMOD ${folder} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                WORLD_READ WORLD_EXECUTE)
        endif()
    endforeach()
    file(CHMOD ${tree}/DEBIAN/control ${tree}/DEBIAN/md5sums PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

    # SOURCE_DATE_EPOCH (packaging/CMakeLists.txt) dates what dpkg-deb adds.
    execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${tree} ${deb}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
