# Voice lines spoken by espeak-ng at build time, written as WAV files into ${DUNK_VOICE_DIR}.
# The folder sits beside the executables, where the program looks for it (and `install` copies it to
# share/dunkstorm/voice). Include this from the top CMakeLists after the targets exist, then call
# dunk_use_voice_lines(<target>) for every target that should have the files made before it; tests also get
# the folder as DUNK_VOICE_DIR.
# Without espeak-ng nothing is generated and the game uses its synthesised stand-in tones.
# "Light applause" is an applause noise made in code, so it is not spoken here.

set(DUNK_VOICE_DIR "${CMAKE_BINARY_DIR}/voice" CACHE INTERNAL "Folder of the generated voice lines")
find_program(DUNK_ESPEAK_NG espeak-ng)

# stem|words, in the game's order (light_applause left out).
set(DUNK_VOICE_LINES
  "good_job|Good job!"
  "hey_look_at_that|Hey, look at that!"
  "nice|Nice!"
  "oh_yes|Oh yes!"
  "ok|OK!"
  "yeah_i_like_this_game|Yeah, I like this game!"
  "you_got_it|You got it!")

set(DUNK_VOICE_FILES "")
if(DUNK_ESPEAK_NG)
  message(STATUS "Voice lines: spoken by ${DUNK_ESPEAK_NG} into ${DUNK_VOICE_DIR}")
  foreach(line IN LISTS DUNK_VOICE_LINES)
    string(FIND "${line}" "|" bar)
    string(SUBSTRING "${line}" 0 ${bar} stem)
    math(EXPR textStart "${bar} + 1")
    string(SUBSTRING "${line}" ${textStart} -1 words)
    set(wav "${DUNK_VOICE_DIR}/${stem}.wav")
    add_custom_command(
      OUTPUT "${wav}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${DUNK_VOICE_DIR}"
      COMMAND ${DUNK_ESPEAK_NG} -v en-us -s 150 -p 55 -a 160 -w "${wav}" "${words}"
      COMMENT "Speaking voice line ${stem}"
      VERBATIM)
    list(APPEND DUNK_VOICE_FILES "${wav}")
  endforeach()
else()
  message(STATUS "Voice lines: espeak-ng not found, the game uses stand-in tones")
endif()
add_custom_target(dunk_voice_lines ALL DEPENDS ${DUNK_VOICE_FILES})

function(dunk_use_voice_lines target)
  add_dependencies(${target} dunk_voice_lines)
endfunction()
