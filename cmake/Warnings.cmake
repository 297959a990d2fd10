# Every target of ours calls brinefall_target_defaults() to get the project's flags.
function(brinefall_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(BRINEFALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(BRINEFALL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
