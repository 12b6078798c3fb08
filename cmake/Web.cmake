# The browser build (emscripten): the C libraries come from the prefix that scripts/web.sh builds
# (RL_WEB_LIBS), the game is written as index.js + index.wasm + index.data (the preloaded font)
# into RL_WEB_OUTPUT_DIR beside our own page, web/index.html.

set(RL_WEB_LIBS "" CACHE PATH "Prefix holding SDL2, FreeType, libpng and zlib built for WebAssembly")
set(RL_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and the game's files are written")
set(RL_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf")
if(NOT EXISTS "${RL_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "RL_WEB_LIBS (${RL_WEB_LIBS}) holds no libraries built for WebAssembly: run scripts/web.sh")
endif()

# One target for everything the engine needs from the platform, as the pkg-config targets give it
# natively. The SDL include folder comes first: the game includes <SDL.h>.
add_library(rl_web_platform INTERFACE)
target_include_directories(rl_web_platform SYSTEM INTERFACE ${RL_WEB_LIBS}/include/SDL2 ${RL_WEB_LIBS}/include
                                                             ${RL_WEB_LIBS}/include/freetype2)
target_link_libraries(rl_web_platform INTERFACE ${RL_WEB_LIBS}/lib/libSDL2.a ${RL_WEB_LIBS}/lib/libfreetype.a
                                                ${RL_WEB_LIBS}/lib/libpng16.a ${RL_WEB_LIBS}/lib/libz.a)

# C++ exceptions are caught as natively (a throwing behaviour ends its own callback only).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(rl_web_program target)
  set(font_args)
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${RL_WEB_FONT_DIR}/${font}")
      message(FATAL_ERROR "${RL_WEB_FONT_DIR}/${font} is missing: install the Debian package fonts-dejavu-core")
    endif()
    # Preloaded at the path the game looks in first.
    list(APPEND font_args "SHELL:--preload-file ${RL_WEB_FONT_DIR}/${font}@/usr/share/fonts/truetype/dejavu/${font}")
  endforeach()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY
                                                                          ${RL_WEB_OUTPUT_DIR})
  target_link_options(
    ${target}
    PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # SDL's audio calls these from its JavaScript by name (read from a file: the names start with
    # a '$', which no quoting carries through both CMake and the shell).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json"
    # The data directory's persistent storage.
    -lidbfs.js
    ${font_args})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${RL_WEB_FONT_DIR}/DejaVuSans.ttf"
                                                             "${RL_WEB_FONT_DIR}/DejaVuSans-Bold.ttf")
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different
                     ${CMAKE_SOURCE_DIR}/web/index.html ${RL_WEB_OUTPUT_DIR}/index.html)
endfunction()
