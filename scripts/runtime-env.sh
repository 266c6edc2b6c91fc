# Sourced by the scripts that run the programs off screen: Qt's offscreen
# platform and the private runtime folder Qt asks for, made when none is set.
# One made here is named in $runtime_made, for the script's EXIT trap to
# remove (rm -rf ${runtime_made:+"$runtime_made"}).
export QT_QPA_PLATFORM=offscreen
runtime_made=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime_made="$(mktemp -d)"
  export XDG_RUNTIME_DIR="$runtime_made"
fi
chmod 700 "$XDG_RUNTIME_DIR"
