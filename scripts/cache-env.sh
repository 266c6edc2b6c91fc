# Sourced by the build scripts with $src (the source folder) and $build (the
# build folder) set: the compiler cache's settings, and in $cmake_src the
# path of the sources to configure with. ccache hits across clones in
# different folders because it hashes the paths below CCACHE_BASEDIR relative
# to the build folder. A build folder inside the clone sees the sources as
# ../x; one elsewhere would see them as ../../clone/x, naming the clone, so it
# takes them through a link of its own, <build>/s, and is itself the base:
# every clone's build folder then names them s/x (docs/performance.md). The
# test programs' precompiled header is made in the same build as the files
# that use it (hence the mtimes).
build="$(realpath -m -s "$build")"
case "$(realpath -m "$build")/" in
  "$(realpath "$src")"/*)
    cmake_src="$src"
    export CCACHE_BASEDIR="$src"
    ;;
  *)
    mkdir -p "$build"
    ln -sfn "$(realpath "$src")" "$build/s"
    cmake_src="$build/s"
    export CCACHE_BASEDIR="$build"
    ;;
esac
export CCACHE_NOHASHDIR=1
# The dependencies the compiler writes (-MD) key a result, so a miss is not
# preprocessed once more only to be hashed: half a second of each unit's
# compile, when the cache is cold.
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
