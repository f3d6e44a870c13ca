# Precompiled headers: the standard library, glm and the engine's core headers that nearly every
# source includes (through GameObject.h and World.h) are parsed once per target instead of once
# per file; the test binary adds GoogleTest. The headers listed are included ahead of every
# source of the target, so a source must still include what it uses itself: a build with
# -DCAB_RIDE_PCH=OFF checks that.
option(CAB_RIDE_PCH "Precompile the widely included headers" ON)

# ccache caches nothing built against a precompiled header unless told that the header's macros
# and time stamps may be trusted; a ccache launcher is run with that setting.
if(CAB_RIDE_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CAB_RIDE_CCACHE_SLOPPINESS "pch_defines,time_macros")
  if(DEFINED ENV{CCACHE_SLOPPINESS})
    string(PREPEND CAB_RIDE_CCACHE_SLOPPINESS "$ENV{CCACHE_SLOPPINESS},")
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_SLOPPINESS=${CAB_RIDE_CCACHE_SLOPPINESS}" ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(CAB_RIDE_PCH_STANDARD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <functional> <limits> <map>
  <memory> <optional> <string> <string_view> <type_traits> <utility> <vector>)
set(CAB_RIDE_PCH_ENGINE
  [["platform/core/World.h"]] [["platform/core/Log.h"]] [["platform/core/Math.h"]]
  [["platform/core/Time.h"]])

# Precompiles the standard headers, the engine's core ones and `ARGN` for `target`.
function(cab_ride_precompile target)
  if(CAB_RIDE_PCH)
    target_precompile_headers(${target} PRIVATE ${CAB_RIDE_PCH_STANDARD} ${CAB_RIDE_PCH_ENGINE} ${ARGN})
  endif()
endfunction()
