# bake_assets: re-bakes assets/ (and art/contact_sheet.png) from art/ when a
# source or the baker changes. The baked tree is committed, so building and
# playing never need the baking tools; whoever edits art/ configures with
# -DBRINEFALL_BAKE_ASSETS=ON and every build then re-bakes what changed.
option(BRINEFALL_BAKE_ASSETS "Re-bake assets/ from art/ as part of every build" OFF)
set(BRINEFALL_BAKE_DIR ${PROJECT_SOURCE_DIR}/tools/bake)
set(BRINEFALL_BAKE_NODE ${CMAKE_BINARY_DIR}/bake-node)

file(GLOB_RECURSE BRINEFALL_ART_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/art/*.svg ${PROJECT_SOURCE_DIR}/art/*.json)
file(GLOB BRINEFALL_BAKER_SOURCES CONFIGURE_DEPENDS
     ${BRINEFALL_BAKE_DIR}/*.py ${BRINEFALL_BAKE_DIR}/*.js)

add_custom_command(
  OUTPUT ${BRINEFALL_BAKE_NODE}/node_modules/.package-lock.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRINEFALL_BAKE_NODE}
  COMMAND ${CMAKE_COMMAND} -E copy ${BRINEFALL_BAKE_DIR}/package.json
          ${BRINEFALL_BAKE_DIR}/package-lock.json ${BRINEFALL_BAKE_NODE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${BRINEFALL_BAKE_NODE}
          npm ci --no-audit --no-fund --loglevel=error
  DEPENDS ${BRINEFALL_BAKE_DIR}/package.json ${BRINEFALL_BAKE_DIR}/package-lock.json
  COMMENT "Installing the locked sprite-sheet packer")

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assets.baked
  COMMAND /usr/bin/python3 -B ${BRINEFALL_BAKE_DIR}/bake.py
          --node-modules ${BRINEFALL_BAKE_NODE}/node_modules
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets.baked
  DEPENDS ${BRINEFALL_ART_SOURCES} ${BRINEFALL_BAKER_SOURCES}
          ${BRINEFALL_BAKE_NODE}/node_modules/.package-lock.json
  COMMENT "Baking art/ into assets/")

if(BRINEFALL_BAKE_ASSETS)
  set(BRINEFALL_BAKE_IN_ALL ALL)
endif()
add_custom_target(bake_assets ${BRINEFALL_BAKE_IN_ALL} DEPENDS ${CMAKE_BINARY_DIR}/assets.baked)
