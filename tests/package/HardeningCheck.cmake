# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# Checks the program in the package for the hardening a Debian package has and
# for what a stripped release binary leaves out.
# Run as: cmake -DREADELF=... -DPROGRAM=... -P HardeningCheck.cmake
execute_process(COMMAND ${READELF} --wide --file-header --program-headers --section-headers --dynamic --dyn-syms
    ${PROGRAM} OUTPUT_VARIABLE elf RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "readelf cannot read ${PROGRAM}")
endif()

set(faults)
foreach(check IN ITEMS
        "Type: +DYN|a position-independent executable (PIE)"
        "GNU_RELRO|read-only relocations (RELRO)"
        "\\(FLAGS\\) +BIND_NOW|every symbol bound at start-up (BIND_NOW)"
        "__stack_chk_fail|the stack protector")
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 pattern)
    list(GET check 1 what)
    if(NOT elf MATCHES "${pattern}")
        list(APPEND faults "lacks ${what}")
    endif()
endforeach()
# The system's Qt is found where the system's libraries are (Debian Policy 10.2).
if(elf MATCHES "\\((RPATH|RUNPATH)\\)")
    list(APPEND faults "names a library search path of its own (${CMAKE_MATCH_1})")
endif()
foreach(section IN ITEMS .symtab .debug_info .comment .note)
    if(elf MATCHES "\\] ${section} ")
        list(APPEND faults "still has the ${section} section")
    endif()
endforeach()
if(faults)
    list(JOIN faults "\n  " faults)
    message(FATAL_ERROR "${PROGRAM}:\n  ${faults}")
endif()
