# Sourced by the build scripts with $src (the source folder) and $build (the
# build folder) set: the compiler cache's settings, and in $tree the source
# folder as the build is to see it.
#
# ccache hits across clones in different folders because it hashes the paths
# below CCACHE_BASEDIR relative to the build folder. A build folder inside the
# clone sees the sources as ../x; one outside would see them as ../../clone/x,
# which names the clone: such a build reads the sources through a link of its
# own, $build/.source, so that every path it hashes lies below it.
# The test programs' precompiled header is made in the same build as the
# files that use it (hence the mtimes).
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
case "$(realpath -m "$build")/" in
"$(realpath "$src")"/*)
  tree="$src"
  export CCACHE_BASEDIR="$src"
  ;;
*)
  mkdir -p "$build"
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^CMAKE_HOME_DIRECTORY:INTERNAL=$build/.source$" "$build/CMakeCache.txt"; then
    # A build folder set up before with the sources' own path keeps it.
    tree="$src"
    export CCACHE_BASEDIR="$src"
  else
    ln -sfn "$src" "$build/.source"
    tree="$build/.source"
    export CCACHE_BASEDIR="$build"
  fi
  ;;
esac
