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

# The sanitizer build's programs are started hundreds of times a test run (each test is a
# process of its own, and many tests start the game): linked at a fixed address rather than as
# position-independent executables, they skip relocating the instrumented code at every start,
# which was about a third of a test process's start-up. Release builds stay position-independent.
if(CAB_RIDE_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
endif()
