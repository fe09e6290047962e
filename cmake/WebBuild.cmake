# The WebAssembly program and the browser page, built by emscripten in a build folder of its
# own (wasm/ inside this one) every time this build runs, so that the tests here can run them.
#
#   BALLISTICS_WEB=AUTO  when emscripten and Node are found (the default)
#   BALLISTICS_WEB=ON    required: configuring fails without them (the test command sets this)
#   BALLISTICS_WEB=OFF   not built
set(BALLISTICS_WEB AUTO CACHE STRING "Build the WebAssembly program and the browser page: ON, OFF or AUTO")
set_property(CACHE BALLISTICS_WEB PROPERTY STRINGS AUTO ON OFF)

set(BALLISTICS_WEB_ENABLED OFF)
if(NOT BALLISTICS_WEB STREQUAL "OFF")
  find_program(BALLISTICS_EMCMAKE emcmake)
  find_program(BALLISTICS_NODE node)
  find_program(BALLISTICS_NPM npm)
  if(BALLISTICS_EMCMAKE AND BALLISTICS_NODE AND BALLISTICS_NPM)
    set(BALLISTICS_WEB_ENABLED ON)
  elseif(BALLISTICS_WEB STREQUAL "ON")
    message(FATAL_ERROR "BALLISTICS_WEB=ON needs emscripten (emcmake), node and npm: scripts/install-deps.sh --web")
  else()
    message(STATUS "emscripten, node or npm not found: the WebAssembly program and the page are not built")
  endif()
endif()

if(BALLISTICS_WEB_ENABLED)
  include(ExternalProject)
  set(BALLISTICS_WASM_DIR ${CMAKE_BINARY_DIR}/wasm)
  ExternalProject_Add(ballistics_wasm
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${BALLISTICS_WASM_DIR}
    CONFIGURE_COMMAND ${BALLISTICS_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
      -DCMAKE_BUILD_TYPE=Release -DBALLISTICS_WERROR=${BALLISTICS_WERROR}
      -DBALLISTICS_NPM=${BALLISTICS_NPM} -DBALLISTICS_NODE=${BALLISTICS_NODE}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_CONFIGURE ON
    USES_TERMINAL_BUILD ON)
  set(BALLISTICS_WASM_PROGRAM ${BALLISTICS_WASM_DIR}/ballistics.js)
  set(BALLISTICS_WEB_PAGE ${BALLISTICS_WASM_DIR}/web/ballistics.html)
endif()
