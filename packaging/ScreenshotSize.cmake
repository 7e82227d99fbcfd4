# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# Writes the metainfo with its screenshots' size, which is the window's, as
# the scene's facts give it (tools/SceneFacts.cpp): the rules say it once.
# Run as: cmake -DFACTS=scene-facts.json -DIN=<metainfo>.in -DOUT=<metainfo> -P ScreenshotSize.cmake
file(READ ${FACTS} facts)
string(JSON width GET "${facts}" width)
string(JSON height GET "${facts}" height)
file(READ ${IN} metainfo)
string(REPLACE "{window width}" "${width}" metainfo "${metainfo}")
string(REPLACE "{window height}" "${height}" metainfo "${metainfo}")
file(WRITE ${OUT} "${metainfo}")
