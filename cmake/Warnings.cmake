# Warnings for our own targets; the test build turns them into errors.
function(cab_ride_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CAB_RIDE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(CAB_RIDE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
