# The layers of src/ as libraries. A layer is a static library dunk_<name> made of one or more source
# folders, and it sees the headers of the layers it uses and of nothing else:
#
#   dunk_layer(<name> FOLDERS <path>... [SOURCES <file>...] [USES <layer>...] [LINKS <target>...])
#
#   FOLDERS  paths under src/ that are the layer's own (a folder such as match or platform/core, or a single
#            header); their *.cpp files are its sources, unless SOURCES names them instead
#   USES     the layers this one builds on (their headers are in reach, their libraries linked)
#   LINKS    other libraries its headers need (linked publicly)
#
# A layer's headers are reached through a folder of its own in the build tree, layers/<name>, that holds
# only links to its paths, so "match/NextLvl.h" is found as layers/match/match/NextLvl.h. src/ itself is
# on no include path: a target reaches a header only through the layers it links, and an include of a
# layer it does not use fails to compile ("No such file or directory"). The spelling of every include
# stays "folder/Header.h".
#
# Every layer is listed in the global property DUNK_LAYERS, for settings a build gives them all.
set(DUNK_LAYER_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../src")
get_filename_component(DUNK_LAYER_SOURCE_ROOT "${DUNK_LAYER_SOURCE_ROOT}" ABSOLUTE)

function(dunk_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;SOURCES;USES;LINKS")
  if(NOT LAYER_FOLDERS)
    message(FATAL_ERROR "dunk_layer(${name}): no FOLDERS")
  endif()
  if(LAYER_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "dunk_layer(${name}): unknown arguments ${LAYER_UNPARSED_ARGUMENTS}")
  endif()
  set(include_dir "${CMAKE_BINARY_DIR}/layers/${name}")
  file(REMOVE_RECURSE "${include_dir}")
  set(sources ${LAYER_SOURCES})
  foreach(path IN LISTS LAYER_FOLDERS)
    set(source "${DUNK_LAYER_SOURCE_ROOT}/${path}")
    if(NOT EXISTS "${source}")
      message(FATAL_ERROR "dunk_layer(${name}): no ${path} in ${DUNK_LAYER_SOURCE_ROOT}")
    endif()
    get_filename_component(parent "${include_dir}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${source}" "${include_dir}/${path}" SYMBOLIC)
    if(NOT LAYER_SOURCES AND IS_DIRECTORY "${source}")
      file(GLOB folder_sources CONFIGURE_DEPENDS "${source}/*.cpp")
      list(APPEND sources ${folder_sources})
    endif()
  endforeach()
  set(target dunk_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} "${include_dir}")
  foreach(used IN LISTS LAYER_USES)
    if(NOT TARGET dunk_${used})
      message(FATAL_ERROR "dunk_layer(${name}) uses ${used}, which is declared after it or not at all")
    endif()
    target_link_libraries(${target} ${scope} dunk_${used})
  endforeach()
  if(LAYER_LINKS)
    target_link_libraries(${target} ${scope} ${LAYER_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY DUNK_LAYERS ${target})
endfunction()

# The game's layers above the platform, the same in every build (the window's and the page's; the
# leaderboard's server links the app layer).
# A layer may use only those declared before it, so the order is the layer picture from the bottom up.
macro(dunk_game_layers)
  dunk_layer(game         FOLDERS game         USES platform)
  # The localization layer's sources include its text tables, one file per language in texts/.
  file(GLOB DUNK_LOCALIZATION_SOURCES CONFIGURE_DEPENDS "${DUNK_LAYER_SOURCE_ROOT}/localization/*.cpp"
       "${DUNK_LAYER_SOURCE_ROOT}/localization/texts/*.cpp")
  dunk_layer(localization FOLDERS localization SOURCES ${DUNK_LOCALIZATION_SOURCES} USES platform)
  dunk_layer(assets       FOLDERS assets       USES platform)
  dunk_layer(ads          FOLDERS ads          USES platform game)
  dunk_layer(match        FOLDERS match        USES platform game localization ads)
  dunk_layer(shooting     FOLDERS shooting     USES platform match)
  dunk_layer(hoop         FOLDERS hoop         USES platform game match shooting)
  dunk_layer(menu         FOLDERS menu         USES platform game localization match)
  dunk_layer(tutorial     FOLDERS tutorial     USES platform localization match shooting)
  dunk_layer(flow         FOLDERS flow         USES platform game ads match shooting hoop tutorial)
  dunk_layer(scenes       FOLDERS scenes
             USES platform game localization assets ads match shooting hoop menu tutorial flow)
  # main() is each build's own (src/app/Main.cpp for the window, web/WebMain.cpp for the page).
  file(GLOB DUNK_APP_SOURCES CONFIGURE_DEPENDS "${DUNK_LAYER_SOURCE_ROOT}/app/*.cpp")
  list(FILTER DUNK_APP_SOURCES EXCLUDE REGEX ".*/Main\\.cpp$")
  dunk_layer(app          FOLDERS app          SOURCES ${DUNK_APP_SOURCES}
             USES platform game assets match shooting hoop menu scenes)
  # The menu's outside addresses are build settings its header reads.
  dunk_use_outside_addresses(dunk_menu)
endmacro()
