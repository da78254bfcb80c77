# Shared by ./run, ./check and .ci/run: installs the Debian packages that are missing and builds a preset.
# Sourced, not run: defines pictorix_setup PRESET.

pictorix_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

pictorix_missing_packages() {
    local package
    grep -v '^\s*#' "$pictorix_root/.ci/packages.txt" | while read -r package; do
        [ -n "$package" ] || continue
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
    done
}

pictorix_install_packages() {
    local missing
    missing="$(pictorix_missing_packages | tr '\n' ' ')"
    [ -n "${missing// }" ] || return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if ! command -v apt-get >/dev/null 2>&1 || { [ -n "$sudo" ] && ! command -v sudo >/dev/null 2>&1; }; then
        echo "pictorix: please install these packages: $missing" >&2
        return 1
    fi
    echo "pictorix: installing $missing" >&2
    $sudo apt-get update -qq && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >&2
}

# Configures once and builds incrementally, so a second start costs no noticeable time.
pictorix_build() {
    local preset="$1" folder="$2"
    if [ ! -f "$pictorix_root/$folder/build.ninja" ]; then
        cmake --preset "$preset" -S "$pictorix_root" >/dev/null || return 1
    fi
    cmake --build "$pictorix_root/$folder" -j3 | grep -v -e '^ninja: no work to do' -e 'Re-checking globbed directories' >&2
    return "${PIPESTATUS[0]}"
}
