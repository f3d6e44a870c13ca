#!/usr/bin/env bash
# Sourced (after scripts/deps.sh) by ./scripts/web and ./scripts/test-web: the web build's side
# of scripts/deps.sh.
#
# cab_ride_install_web_deps  installs the game's packages and CAB_RIDE_WEB_PACKAGES (deps.sh).
# cab_ride_web_prefix        builds SDL2, Bullet, pugixml and SQLite for WebAssembly from
#                            Debian's own source packages, once, into a cache folder outside the
#                            build tree, and prints that folder (the install prefix). The folder
#                            is keyed by the recipe, emscripten's version and the four source
#                            versions, so a Debian update builds a fresh set and an unchanged
#                            machine reuses it.
set -euo pipefail

# Debian's emscripten finds its node modules (acorn, …) there; a node that is not Debian's does
# not look there by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

cab_ride_install_web_deps() {
  CAB_RIDE_PACKAGES+=("${CAB_RIDE_WEB_PACKAGES[@]}")
  cab_ride_install_deps
}

# The version apt would install of a binary package (the source packages share it).
cab_ride_candidate_version() {
  apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ { print $2; exit }'
}

cab_ride_web_cache_root() {
  echo "${CAB_RIDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cab-ride/web-deps}"
}

# The source packages with the binary package whose version keys them.
CAB_RIDE_WEB_SOURCES=(libsdl2:libsdl2-dev bullet:libbullet-dev pugixml:libpugixml-dev
  sqlite3:libsqlite3-dev)

cab_ride_web_key() {
  local key
  # The recipe's own version: a change to what cab_ride_build_web_sources builds or how it
  # builds it gets a fresh set.
  key="r2_emscripten-$(cab_ride_candidate_version emscripten)"
  local pair
  for pair in "${CAB_RIDE_WEB_SOURCES[@]}"; do
    key+="_${pair%%:*}-$(cab_ride_candidate_version "${pair#*:}")"
  done
  # Debian versions may hold ':' and '~'; keep the folder name plain.
  echo "$key" | tr ':~+' '---'
}

# Downloads and unpacks the four source packages into $1 through a private apt configuration
# with the deb-src lines of this machine's own Debian suites, so the system's sources stay as
# they are.
cab_ride_fetch_web_sources() {
  local work=$1
  local apt_dir="$work/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$work/src"
  local list="$apt_dir/sources.list"
  : >"$list"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in
    *.sources)
      # deb822: one stanza per blank-line block; emit a deb-src line per suite.
      awk '
        function flush() {
          if (types ~ /deb/ && uris != "" && suites != "") {
            n = split(suites, s, " ")
            for (i = 1; i <= n; i++)
              printf "deb-src %s%s %s %s\n", signed, uris, s[i], comps
          }
          types = uris = suites = comps = signed = ""
        }
        /^[[:space:]]*$/ { flush(); next }
        /^Types:/ { types = $0 }
        /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
        /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
        /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
        /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); signed = "[signed-by=" $0 "] " }
        END { flush() }' "$f" | grep -E 'debian' >>"$list" || true
      ;;
    *)
      sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f" >>"$list"
      ;;
    esac
  done
  if ! [ -s "$list" ]; then
    echo "cab-ride: found no Debian suite in /etc/apt to take the web dependencies' sources from" >&2
    return 1
  fi
  local apt_opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "Debug::NoLocking=1")
  apt-get "${apt_opts[@]}" update -qq
  local pair
  for pair in "${CAB_RIDE_WEB_SOURCES[@]}"; do
    (cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "${pair%%:*}=$(cab_ride_candidate_version "${pair#*:}")")
  done
}

# Prints "cab-ride: STEP took N s" to stderr once STEP (the command after it) has finished, so a
# slow cold build shows where its time went.
cab_ride_timed() {
  local step=$1 start=$SECONDS
  shift
  "$@"
  echo "cab-ride: $step took $((SECONDS - start)) s" >&2
}

# SQLite's single-file amalgamation is made by its own native build (it needs tclsh), then
# compiled for the web without threads.
cab_ride_build_web_sqlite() {
  local sqlite=$1 build=$2 prefix=$3
  mkdir -p "$build"
  (cd "$build" && "$sqlite/configure" --quiet >/dev/null && make -s sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

# Only the parts the game uses are built: SDL2's video, events, game controllers (joystick),
# timers and clipboard, without its audio (the game plays through OpenAL), renderer, haptics,
# sensors, power, locale and file-system helpers; Bullet's collision, dynamics and maths
# libraries, without soft bodies, inverse dynamics and the Bullet 3 parts.
cab_ride_build_web_sources() {
  local work=$1 prefix=$2
  local jobs=${CAB_RIDE_JOBS:-2}
  local src="$work/src"
  local flags="-O2"
  local cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_C_FLAGS_RELEASE="$flags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$flags -DNDEBUG"
    -DBUILD_SHARED_LIBS=OFF)

  local sdl bullet pugi sqlite
  sdl=$(find "$src" -maxdepth 1 -type d -name 'libsdl2-*' | head -1)
  bullet=$(find "$src" -maxdepth 1 -type d -name 'bullet-*' | head -1)
  pugi=$(find "$src" -maxdepth 1 -type d -name 'pugixml-*' | head -1)
  sqlite=$(find "$src" -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
  mkdir -p "$prefix/include/bullet" "$prefix/lib/pkgconfig"

  # SDL2's configuration probes the C library one emcc compile and link at a time (about three
  # minutes on one core), so it runs beside SQLite, Bullet and pugixml rather than before them.
  # The probes must link: compiled only, they find an iconv library emscripten does not have.
  (
    cab_ride_timed "SDL2 configure" emcmake cmake -S "$sdl" -B "$work/build/sdl2" "${cmake_common[@]}" \
      -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
      -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
      -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF
    cab_ride_timed "SDL2 build" cmake --build "$work/build/sdl2" -j "$jobs" --target install
  ) &
  local sdl_job=$!

  # SQLite, Bullet and pugixml, one after the other beside SDL2. A failure in either chain fails
  # the build once both have ended.
  (
    cab_ride_timed sqlite cab_ride_build_web_sqlite "$sqlite" "$work/build/sqlite" "$prefix"

    cab_ride_timed "Bullet configure" emcmake cmake -S "$bullet" -B "$work/build/bullet" "${cmake_common[@]}" \
      -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET2_DEMOS=OFF \
      -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
      -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF
    cab_ride_timed "Bullet build" cmake --build "$work/build/bullet" -j "$jobs" \
      --target BulletDynamics BulletCollision LinearMath
    # Installed by hand: Bullet's install rule wants every library built.
    local part
    for part in BulletDynamics BulletCollision LinearMath; do
      cp "$work/build/bullet/src/$part/lib$part.a" "$prefix/lib/"
      (cd "$bullet/src" && find "$part" -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
    done
    cp "$bullet/src/btBulletCollisionCommon.h" "$bullet/src/btBulletDynamicsCommon.h" "$prefix/include/bullet/"

    cab_ride_timed "pugixml configure" emcmake cmake -S "$pugi" -B "$work/build/pugixml" "${cmake_common[@]}" \
      -DPUGIXML_BUILD_TESTS=OFF
    cab_ride_timed "pugixml build" cmake --build "$work/build/pugixml" -j "$jobs" --target install
  ) &
  local others_job=$! status=0
  wait "$others_job" || status=1
  wait "$sdl_job" || status=1
  return "$status"
}

cab_ride_web_prefix() {
  local root key prefix work
  root=$(cab_ride_web_cache_root)
  key=$(cab_ride_web_key)
  prefix="$root/$key"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return 0
  fi
  echo "cab-ride: building the web dependencies from Debian's sources into $prefix" >&2
  work="$root/work-$key"
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  {
    cab_ride_fetch_web_sources "$work"
    cab_ride_build_web_sources "$work" "$prefix"
  } >&2
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix"
}
