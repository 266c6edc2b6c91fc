# Sourced by the build scripts with $src (the source folder) set: the
# compiler cache's settings. ccache hits across clones in different folders
# because it hashes the paths below CCACHE_BASEDIR relative to the build
# folder, which lies inside the clone (a build folder elsewhere sees the
# sources as ../../clone/x, naming the clone: docs/performance.md). The test
# programs' precompiled header is made in the same build as the files that
# use it (hence the mtimes).
export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
