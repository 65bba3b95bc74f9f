# Run as a build step (cmake -P) over ROOT/src: the one way past the layers' include folders
# (cmake/Layers.cmake) is a path relative to the including file ("../hoop/MoveRing.h"), which the compiler
# resolves beside that file before it looks at any include folder. Such an include stops the build with
# the file and line; every other include reaches a header only through the layers its target uses.
# Touches STAMP when all is well.
file(GLOB_RECURSE sources "${ROOT}/src/*.cpp" "${ROOT}/src/*.h")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\\\\]")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "An include climbs out of its folder past the layers; name the header by its layer "
                      "folder (\"hoop/MoveRing.h\") and let the build decide whether it may:${found}")
endif()

# Inside the platform layer two folders stay below the rest: the backend (what a new backend provides, so
# it may know only plain pixels, sound as data with the sound device's interface, typed ids and the log)
# and the renderer (which draws frames and never sees the scene or overlay components they were made from).
set(backend_may "^platform/(backend/|sound/|image/|core/TypedId\\.h$|Log\\.h$)")
set(render_may "^platform/(render/|backend/|image/|core/TypedId\\.h$|Log\\.h$)")
set(found "")
foreach(folder backend render)
  set(allowed "${${folder}_may}")
  file(GLOB_RECURSE folder_sources "${ROOT}/src/platform/${folder}/*.cpp" "${ROOT}/src/platform/${folder}/*.h")
  foreach(source IN LISTS folder_sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      if(NOT header MATCHES "${allowed}")
        file(RELATIVE_PATH name "${ROOT}" "${source}")
        string(APPEND found "\n  ${name}: ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "An include of what its platform folder may not use (the backend: only backend/, sound/, "
                      "image/, core/TypedId.h and Log.h; the renderer: only render/, backend/, image/, "
                      "core/TypedId.h and Log.h):${found}")
endif()
file(TOUCH "${STAMP}")
