# The game's own trigonometry (src/platform/core/PortableMath.h) under the C library's names, the same in
# every build (the window's, the page's, the server's, the tests'):
#
#   dunk_use_portable_math(<platform layer target>)
#
# Called in the folder that declares the platform layer (source properties are per folder). Every program
# that links the layer takes the definitions (--undefined) before the C library is searched; on the desktop a
# program's definitions also stand in for libm's in the shared libraries it loads (Bullet). The source is
# compiled alone and as written: no builtins, no fused multiply-adds.
function(dunk_use_portable_math target)
  set_source_files_properties("${DUNK_LAYER_SOURCE_ROOT}/platform/core/PortableMath.cpp" PROPERTIES
                              SKIP_UNITY_BUILD_INCLUSION ON COMPILE_OPTIONS "-fno-builtin;-ffp-contract=off")
  target_link_options(${target} INTERFACE
    "LINKER:--undefined=sinf,--undefined=cosf,--undefined=sincosf,--undefined=tanf,--undefined=atanf,--undefined=atan2f,--undefined=asinf,--undefined=acosf")
endfunction()
