# The game, the bridge, the hosts and the tests include their own headers by their folder's
# name ("Classes/startup/GameApplication.h"). Rather than the whole repository, each sees a
# folder in the build tree holding one link to the folder it names, so engine internals stay
# out of reach.
function(brinefall_source_root_path folder out)
  set(root ${CMAKE_BINARY_DIR}/source-roots/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(brinefall_source_root target scope folder)
  brinefall_source_root_path(${folder} root)
  target_include_directories(${target} ${scope} ${root})
endfunction()
