# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT

# The rules of the show: the scene, its phases and its sprites, plain C++
# with no toolkit. Their one list of sources, included by the desktop's
# build (CMakeLists.txt) and by the web page's (web/CMakeLists.txt).
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH zaffle_rules_root)
add_library(zaffle_rules STATIC
    ${zaffle_rules_root}/scene/Form1.cpp
    ${zaffle_rules_root}/scene/SceneRects.cpp
    ${zaffle_rules_root}/scene/SceneChanges.cpp
    ${zaffle_rules_root}/scene/RandomSequence.cpp
    ${zaffle_rules_root}/assets/Sprites.cpp
    ${zaffle_rules_root}/phases/RaceTick.cpp
    ${zaffle_rules_root}/phases/CelebrationTick.cpp
    ${zaffle_rules_root}/phases/VictoryLapTick.cpp
    ${zaffle_rules_root}/phases/FinaleTick.cpp
    ${zaffle_rules_root}/phases/Phases.cpp
    ${zaffle_rules_root}/phases/SimulatedClock.cpp
    ${zaffle_rules_root}/phases/TimerChange.cpp
)
target_include_directories(zaffle_rules PUBLIC ${zaffle_rules_root})
# No Qt object class in them: no moc step to build first.
set_target_properties(zaffle_rules PROPERTIES AUTOMOC OFF)
