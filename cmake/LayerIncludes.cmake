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
file(TOUCH "${STAMP}")
