# The one place that picks the platform backend, at link time. src/platform/backend/*.h is the contract
# (tests/platform/backend/README.md lists what each asks and which check covers it); its implementations sit
# in one folder per backend, with what two backends share in folders of its own:
#   desktop: backend/desktop (libcurl, the executable's folder, the steady clock) + backend/sdl + backend/posix
#   web:     backend/web (fetch, IndexedDB, performance.now, the page's packed files) + backend/sdl + backend/posix
# (the page's SDL2 is emscripten's build of the same library, and emscripten's C library is POSIX).
#
#   dunk_backend_sources(<out-var> desktop|web)  -> the backend's sources
#   dunk_platform_sources(<out-var>)              -> every other source of src/platform
set(DUNK_BACKEND_ROOT "${CMAKE_CURRENT_LIST_DIR}/../src/platform/backend")
get_filename_component(DUNK_BACKEND_ROOT "${DUNK_BACKEND_ROOT}" ABSOLUTE)

function(dunk_backend_sources out backend)
  if(NOT IS_DIRECTORY "${DUNK_BACKEND_ROOT}/${backend}")
    message(FATAL_ERROR "No platform backend named '${backend}' in ${DUNK_BACKEND_ROOT}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${DUNK_BACKEND_ROOT}/posix/*.cpp" "${DUNK_BACKEND_ROOT}/sdl/*.cpp"
       "${DUNK_BACKEND_ROOT}/${backend}/*.cpp")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(dunk_platform_sources out)
  get_filename_component(platform "${DUNK_BACKEND_ROOT}" DIRECTORY)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${platform}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "^${DUNK_BACKEND_ROOT}/")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
